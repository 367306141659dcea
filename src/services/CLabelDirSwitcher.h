#pragma once

#include "services/CDirSwitcher.h"

// Switches the current folder to the label-sheet database's folder while it lives.
class CLabelDirSwitcher : public CDirSwitcher {
public:
    CLabelDirSwitcher();
};
