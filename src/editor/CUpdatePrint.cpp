/*
 * Enables a print item; a second argument of 1 skips the printer test, while a missing or
 * different one requires a printer.
 */
#include "editor/CUpdatePrint.h"

#include "core/ErrorGuard.h"
#include "services/GApp.h"

void CUpdatePrint::Create(const QVariant& vArgs)
{
    guarded("CUpdatePrint", "IAction_Create", [&] {
        const QVariantList v = values(vArgs);
        setItem(objectAt(v, 0));
        m_fileStandsIn = v.size() > 1 && intAt(v, 1) == 1;
    });
}

void CUpdatePrint::exe()
{
    guarded("CUpdatePrint", "IAction_exe", [&] { setEnabled(m_fileStandsIn || GApp::HasPrinter()); });
}
