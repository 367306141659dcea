/*
 * Answers the command by showing string 40990 in a message box.
 */
#include "shell/CPendingAction.h"

#include "core/ErrorGuard.h"
#include "dialogs/GMessageBox.h"
#include "core/GString.h"

void CPendingAction::exe()
{
    guarded("CPendingAction", "IAction_exe", [&] { GMessageBox::ShowMessage(GString::rcString(40990)); });
}
