#pragma once

#include "dispatch/IAddressList.h"

// One recipient, delivered once: More is True on its first call only.
class CSingleAddressList : public IAddressList {
public:
    // The address's CR LF and stored "\par " line breaks become a lone CR.
    void Create(const QString& sCompanyName, const QString& sCompanyAddress);

    bool More() override;
    void NextOne() override {}
    QString CompanyName() override { return m_name; }
    QString CompanyAddress() override { return m_address; }

private:
    QString m_name;
    QString m_address;
    bool m_pending = false;
};
