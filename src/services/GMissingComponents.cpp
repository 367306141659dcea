#include "services/GMissingComponents.h"

#include "core/ErrorGuard.h"
#include "services/CMissingComponent.h"
#include "services/GApp.h"
#include "services/GString.h"

namespace GMissingComponents {

void checkForMissingComponents() { checkIE55(); }

void checkIE55() {}

void checkAcrobat()
{
    guarded("GMissingComponents", "checkAcrobat", [] {
        if (GApp::neverAgain(1) || !GApp::getPdfEditor().isEmpty())
            return;
        CMissingComponent dialog;
        dialog.Create(GString::rcString(8700), GString::rcString(8155), GString::rcString(8156),
                      GString::rcString(8157), GString::rcString(8158), 1);
        dialog.showModal();
    });
}

} // namespace GMissingComponents
