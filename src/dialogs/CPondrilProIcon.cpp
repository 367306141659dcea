/*
 * Sets the object name and takes the window icon from GDialogLook, all under the error guard.
 */
#include "dialogs/CPondrilProIcon.h"

#include "core/ErrorGuard.h"
#include "dialogs/GDialogLook.h"

CPondrilProIcon::CPondrilProIcon(QWidget* parent)
    : QWidget(parent)
{
    guarded("CPondrilProIcon", "Form_Initialize", [&] {
        setObjectName(QStringLiteral("CPondrilProIcon"));
        setWindowIcon(GDialogLook::productIcon());
    });
}
