#pragma once

#include "careerdata/IVersion.h"

// The default edition that every edition wraps.
class CBaseVersion : public IVersion {
public:
    CBaseVersion();
    ~CBaseVersion() override;

    qint32 QualityAssuranceReportLocale() override { return 0; }
    std::shared_ptr<INameRules> NameRules() override;
    std::shared_ptr<INameTitle> NameTitle() override;
    std::shared_ptr<IAddressRules> AddressRules() override;
    std::shared_ptr<IAddressDisplayer> AddressDisplayer() override;

private:
    std::shared_ptr<IAddressDisplayer> m_addressDisplayer;
};
