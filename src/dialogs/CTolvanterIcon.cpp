/*
 * Sets the object name and loads icon resource 201 as the window icon, under the error guard.
 */
#include "dialogs/CTolvanterIcon.h"

#include "core/ErrorGuard.h"
#include "dialogs/GDialogLook.h"

CTolvanterIcon::CTolvanterIcon(QWidget* parent)
    : QWidget(parent)
{
    guarded("CTolvanterIcon", "Form_Initialize", [&] {
        setObjectName(QStringLiteral("CTolvanterIcon"));
        setWindowIcon(GDialogLook::resourceIcon(201));
    });
}
