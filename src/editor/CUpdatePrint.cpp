#include "editor/CUpdatePrint.h"

#include "core/ErrorGuard.h"
#include "services/GApp.h"

void CUpdatePrint::Create(const QVariant& vArgs)
{
    guarded("CUpdatePrint", "IAction_Create", [&] { setItem(objectAt(values(vArgs), 0)); });
}

void CUpdatePrint::exe()
{
    guarded("CUpdatePrint", "IAction_exe", [&] { setEnabled(GApp::HasPrinter()); });
}
