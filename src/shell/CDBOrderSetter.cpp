#include "shell/CDBOrderSetter.h"

#include "core/ErrorGuard.h"
#include "services/GApp.h"

void CDBOrderSetter::Create(const QVariant& vArgs)
{
    guarded("CDBOrderSetter", "IAction_Create", [&] { m_order = GVariant::elements(vArgs).value(1).toInt(); });
}

void CDBOrderSetter::exe()
{
    guarded("CDBOrderSetter", "IAction_exe", [&] { GApp::setOrder(m_order); });
}
