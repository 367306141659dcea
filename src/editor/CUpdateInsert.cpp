/*
 * Sets an item's state by the caret's place in the active document, for kind 3 alone.
 */
#include "editor/CUpdateInsert.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "editor/GEditorHost.h"
#include "editor/IEditorPanel.h"
#include "wordproc/TxTextControl.h"

void CUpdateInsert::Create(const QVariant& vArgs)
{
    guarded("CUpdateInsert", "IAction_Create", [&] {
        const QVariantList v = values(vArgs);
        setItem(objectAt(v, 0));
        m_kind = intAt(v, 1);
    });
}

void CUpdateInsert::exe()
{
    guarded("CUpdateInsert", "IAction_exe", [&] {
        if (m_kind != 3) // only the page break depends on where the caret is
            return;
        // Looked up until a panel is found, then kept, so that panel must outlive this rule.
        if (!m_panel)
            m_panel = GEditorHost::EditorPanel();
        TxTextControl* txText = m_panel ? m_panel->ActiveTxText() : nullptr;
        // Without an active document the item's state stays as it was.
        if (txText)
            setEnabled(txText->tableAtInputPos() == 0, GString::rcString(46210));
    });
}
