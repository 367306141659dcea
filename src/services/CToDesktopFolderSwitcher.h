#pragma once

#include "services/CDirSwitcher.h"

// Switches the current folder to the user's desktop folder while it lives.
class CToDesktopFolderSwitcher : public CDirSwitcher {
public:
    CToDesktopFolderSwitcher();
};
