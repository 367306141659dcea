#pragma once

#include "shell/IVersion.h"

#include <memory>

// The Spanish edition: wraps the default edition and answers what differs.
class CVersionES : public IVersion {
public:
    CVersionES();
    qint32 QualityAssuranceReportLocale() override { return 10000; }

private:
    std::shared_ptr<IVersion> m_inner;
};
