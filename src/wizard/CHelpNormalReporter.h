#pragma once

#include "wizard/CHelpReporter.h"

// The reporter told when a text passes; it owns the no-error page and deletes
// it when released.
class CHelpNormalReporter : public CHelpReporter {
public:
    ~CHelpNormalReporter() override;
};
