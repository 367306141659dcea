#pragma once

#include "core/GVariant.h"

// The running edition. Each edition answers what differs in it and forwards the
// rest to the edition it wraps; CBaseVersion gives the default answers.
class IVersion : public virtual IObject {
public:
    // The report locale handed to the error-report component.
    virtual qint32 QualityAssuranceReportLocale() = 0;
};
