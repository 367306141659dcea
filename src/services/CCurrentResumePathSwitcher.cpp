/*
 * Joins the two parts without adding a separator, so DispatchPath() has to end in one.
 */
#include "services/CCurrentResumePathSwitcher.h"

#include "services/GActiveDispatch.h"
#include "services/GApp.h"

CCurrentResumePathSwitcher::CCurrentResumePathSwitcher()
    : CDirSwitcher("CCurrentResumePathSwitcher", [] { return GApp::DispatchPath() + GActiveDispatch::Name(); }) {}
