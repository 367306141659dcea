/*
 * Names the folder through a lambda that the base constructor runs once.
 */
#include "services/CCareerLogDirSwitcher.h"

#include "services/GApp.h"
#include "services/GFileSystem.h"

CCareerLogDirSwitcher::CCareerLogDirSwitcher()
    : CDirSwitcher("CCareerLogDirSwitcher", [] { return GFileSystem::GetParentDir(GApp::CareerLogPath()); }) {}
