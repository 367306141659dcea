/*
 * Ties an item's enabled state to whether the active dispatch can undo an outside edit of one
 * document type.
 */
#include "editor/CUpdateExternalEditUndoer.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"

// (item, document type, dispatches model): the model is the one the editor's bars observe.
void CUpdateExternalEditUndoer::Create(const QVariant& vArgs)
{
    guarded("CUpdateExternalEditUndoer", "IAction_Create", [&] {
        const QVariantList v = values(vArgs);
        setItem(objectAt(v, 0));
        m_docType = intAt(v, 1);
        m_dispatches = qobject_cast<CDispatchesModel*>(objectAt(v, 2));
    });
}

void CUpdateExternalEditUndoer::exe()
{
    guarded("CUpdateExternalEditUndoer", "IAction_exe", [&] {
        // Without a model or an active dispatch this is null, which disables the item.
        CDispatch* active = m_dispatches ? m_dispatches->Active() : nullptr;
        // dtCoverLetter takes string 46213, any other type 46212.
        setEnabled(active && active->CanUndoExternalEdit(EDocType(m_docType)),
                   GString::rcString(m_docType == dtCoverLetter ? 46213 : 46212));
    });
}
