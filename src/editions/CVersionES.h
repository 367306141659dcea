#pragma once

#include "careerdata/IVersion.h"

#include <memory>

// The Spanish edition: wraps the default edition and answers what differs.
class CVersionES : public IVersion {
public:
    CVersionES();
    ~CVersionES() override;

    qint32 QualityAssuranceReportLocale() override { return 10000; }
    std::shared_ptr<INameRules> NameRules() override;
    std::shared_ptr<INameTitle> NameTitle() override;
    std::shared_ptr<IAddressRules> AddressRules() override;
    std::shared_ptr<IAddressDisplayer> AddressDisplayer() override;

private:
    std::shared_ptr<IVersion> m_inner;
    std::shared_ptr<IAddressDisplayer> m_addressDisplayer;
};
