#pragma once

#include "services/CDirSwitcher.h"

// Switches the current folder to the program's own folder while it lives.
class CToAppSwitcher : public CDirSwitcher {
public:
    CToAppSwitcher();
};
