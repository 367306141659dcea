/*
 * Hands CDirSwitcher a callable that looks up the program's folder.
 */
#include "services/CToAppSwitcher.h"

#include "services/GApp.h"

CToAppSwitcher::CToAppSwitcher()
    : CDirSwitcher("CToAppSwitcher", [] { return GApp::Path(); }) {}
