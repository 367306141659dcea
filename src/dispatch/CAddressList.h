#pragma once

#include "dispatch/IAddressList.h"

#include <memory>

class ICompanies;
class ICompanyDB;

// The recipients of a database dispatch: the companies of a list, each read from
// the companies database (name from field 10, address from print format 605).
// It moves forward only.
class CAddressList : public IAddressList {
public:
    // Loads the first company when there is one, or the one of startMfn when the list holds it.
    void Create(const std::shared_ptr<ICompanies>& rCompanies, const std::shared_ptr<ICompanyDB>& rCompanyDb,
                qint32 startMfn = 0);

    bool More() override;
    void NextOne() override;
    QString CompanyName() override { return m_name; }
    QString CompanyAddress() override { return m_address; }

private:
    void getCurrent();

    std::shared_ptr<ICompanies> m_companies;
    std::shared_ptr<ICompanyDB> m_companyDb;
    qint32 m_position = 1;
    QString m_name;
    QString m_address;
};
