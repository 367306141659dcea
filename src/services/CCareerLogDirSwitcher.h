#pragma once

#include "services/CDirSwitcher.h"

// Switches the current folder to the career-log database's folder while it lives.
class CCareerLogDirSwitcher : public CDirSwitcher {
public:
    CCareerLogDirSwitcher();
};
