#pragma once

#include "services/CDirSwitcher.h"

// Switches the current folder to the active dispatch's folder (the dispatches
// folder + the dispatch's name) while it lives.
class CCurrentResumePathSwitcher : public CDirSwitcher {
public:
    CCurrentResumePathSwitcher();
};
