/*
 * Hands the base spelling action a lambda that reads m_control when called, so Create may set it
 * later.
 */
#include "editor/CTextSpeller.h"

#include "core/ErrorGuard.h"
#include "wordproc/TxTextControl.h"

CTextSpeller::CTextSpeller() : CSpellCheckerAction([this]() -> TxTextControl* { return m_control; }) {}

void CTextSpeller::Create(const QVariant& vArgs)
{
    guarded("CTextSpeller", "IAction_Create", [&] { m_control = qobject_cast<TxTextControl*>(vArgs.value<QObject*>()); });
}
