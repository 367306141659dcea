#pragma once

#include "shell/IVersion.h"

// The default edition that every edition wraps.
class CBaseVersion : public IVersion {
public:
    qint32 QualityAssuranceReportLocale() override { return 0; }
};
