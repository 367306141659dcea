/*
 * Hands CDirSwitcher a callable giving the temporary folder's short path.
 */
#include "services/CToTempDirSwitcher.h"

#include "services/GFileSystem.h"

CToTempDirSwitcher::CToTempDirSwitcher()
    : CDirSwitcher("CToTempDirSwitcher", [] { return GFileSystem::getShortPath(GFileSystem::TempDir()); }) {}
