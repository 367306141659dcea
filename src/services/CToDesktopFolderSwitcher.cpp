/*
 * Hands CDirSwitcher a callable that looks up the desktop folder.
 */
#include "services/CToDesktopFolderSwitcher.h"

#include "services/GFileSystem.h"

CToDesktopFolderSwitcher::CToDesktopFolderSwitcher()
    : CDirSwitcher("CToDesktopFolderSwitcher", [] { return GFileSystem::DesktopFolder(); }) {}
