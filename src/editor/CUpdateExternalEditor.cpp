/*
 * Asks GApp again at each exe whether an external editor is defined, so the item follows a change
 * at the next run.
 */
#include "editor/CUpdateExternalEditor.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GApp.h"

void CUpdateExternalEditor::Create(const QVariant& vArgs)
{
    guarded("CUpdateExternalEditor", "IAction_Create", [&] { setItem(objectAt(values(vArgs), 0)); });
}

void CUpdateExternalEditor::exe()
{
    guarded("CUpdateExternalEditor", "IAction_exe", [&] { setEnabled(GApp::IsExternalEditorDefined(), GString::rcString(46211)); });
}
