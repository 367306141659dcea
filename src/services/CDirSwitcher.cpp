/*
 * Runs the folder function once, at construction, and keeps only the folder to return to.
 */
#include "services/CDirSwitcher.h"

#include "core/ErrorGuard.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"

CDirSwitcher::CDirSwitcher(const char* guardName, const std::function<QString()>& folder)
{
    // Read first, because the switch below replaces it.
    m_previous = GFileSystem::CurrentFolder();
    guarded(guardName, "Class_Initialize", [&] { GFileSystem::cdd(folder()); });
}

CDirSwitcher::~CDirSwitcher()
{
    try {
        GFileSystem::cdd(m_previous.isEmpty() ? GApp::Path() : m_previous);
    } catch (...) {
        // Release never fails; cdd reports its own failure.
    }
}
