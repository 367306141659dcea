/*
 * Opens the spelling dialog for the control the source supplies, or does nothing without one;
 * Create runs before the dialog is placed and shown, so its languages are loaded.
 */
#include "editor/CSpellCheckerAction.h"

#include "core/ErrorGuard.h"
#include "editor/CSpellChecker.h"
#include "wordproc/TxTextControl.h"
#include "services/GUtil.h"
#include "services/GOwnerWindow.h"

void CSpellCheckerAction::exe()
{
    guarded("CSpellCheckerAction", "IAction_exe", [&] {
        TxTextControl* control = m_source ? m_source() : nullptr;
        if (!control)
            return;
        CSpellChecker dialog(control->window());
        dialog.Create(control);
        GUtil::toLowerRightCorner(&dialog, control, false);
        GOwnerWindow::exec(dialog);
    });
}
