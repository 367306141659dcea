/*
 * Hands the base a lambda giving the labels path's parent folder.
 */
#include "services/CLabelDirSwitcher.h"

#include "services/GApp.h"
#include "services/GFileSystem.h"

CLabelDirSwitcher::CLabelDirSwitcher()
    : CDirSwitcher("CLabelDirSwitcher", [] { return GFileSystem::GetParentDir(GApp::LabelsPath()); }) {}
