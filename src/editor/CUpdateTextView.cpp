/*
 * Checks a view item when its mode equals the active document's, and unchecks it otherwise.
 */
#include "editor/CUpdateTextView.h"

#include "editor/GEditorHost.h"
#include "editor/IEditorPanel.h"
#include "wordproc/TxTextControl.h"

void CUpdateTextView::Create(const QVariant& vArgs)
{
    const QVariantList v = values(vArgs);
    setItem(objectAt(v, 0));
    m_mode = intAt(v, 1);
}

void CUpdateTextView::exe()
{
    try {
        if (!m_panel)
            m_panel = GEditorHost::EditorPanel();
        // With the panel missing or hidden, the check mark stays as it was.
        if (!m_panel || !m_panel->isShown())
            return;
        if (TxTextControl* txText = m_panel->ActiveTxText())
            setChecked(txText->viewMode() == m_mode);
    } catch (...) {
    }
}
