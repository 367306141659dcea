#pragma once

#include "wizard/CHelpReporter.h"

// The reporter told when a text passes: the help window shows the box's normal
// help again. It owns the no-error page and deletes it when released.
class CHelpNormalReporter : public CHelpReporter {
public:
    ~CHelpNormalReporter() override;
    void Report(const QString& Something = QString()) override;
};
