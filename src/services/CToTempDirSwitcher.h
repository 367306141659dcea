#pragma once

#include "services/CDirSwitcher.h"

// Switches the current folder to the run's temporary folder while it lives.
class CToTempDirSwitcher : public CDirSwitcher {
public:
    CToTempDirSwitcher();
};
