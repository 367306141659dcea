/*
 * Looks for a program for PDF files and, when there is none, builds the missing-component dialog
 * from string resources and shows it.
 */
#include "dialogs/GMissingComponents.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/CMissingComponent.h"
#include "services/GApp.h"

namespace GMissingComponents {

void checkForMissingComponents() { checkIE55(); }

void checkIE55() {}

void checkAcrobat()
{
    guarded("GMissingComponents", "checkAcrobat", [] {
        // The user's refusal is tested first, which spares the search for a PDF program.
        if (GApp::neverAgain(1) || !GApp::getPdfEditor().isEmpty())
            return;
        CMissingComponent dialog;
        dialog.Create(GString::rcString(8700), GString::rcString(8155), GString::rcString(8156),
                      GString::rcString(8157), GString::rcString(8158), 1);
        dialog.showModal();
    });
}

} // namespace GMissingComponents
