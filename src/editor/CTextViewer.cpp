/*
 * Stores a view mode in Create and applies it in exe to whichever control m_source returns then,
 * if any.
 */
#include "editor/CTextViewer.h"

#include "core/ErrorGuard.h"
#include "wordproc/TxTextControl.h"

void CTextViewer::Create(const QVariant& vArgs)
{
    guarded("CTextViewer", "IAction_Create", [&] { m_viewMode = vArgs.toInt(); });
}

void CTextViewer::exe()
{
    guarded("CTextViewer", "IAction_exe", [&] {
        if (TxTextControl* control = m_source ? m_source() : nullptr)
            control->setViewMode(m_viewMode);
    });
}
