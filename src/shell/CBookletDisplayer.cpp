#include "shell/CBookletDisplayer.h"

#include "controls/CHourGlass.h"
#include "dialogs/CMissingComponent.h"
#include "services/GApp.h"
#include "core/GString.h"
#include "services/GUrl.h"

void CBookletDisplayer::exe()
{
    // Each step ignores its own failure and the next one runs.
    CHourGlass hourGlass;
    try {
        if (!GApp::hasPdfEditor()) {
            CMissingComponent missing;
            missing.Create(GString::rcString(8700), GString::rcString(8155), GString::rcString(8156),
                           GString::rcString(8157), GString::rcString(8158), 1);
            missing.showModal();
            return;
        }
    } catch (...) {
    }
    try {
        // The desktop opens the file with the PDF reader registered for it; no
        // command line is built from the registered command.
        GUrl::RunUrl(GApp::BookPath());
    } catch (...) {
    }
}
