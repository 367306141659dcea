/*
 * Sets an item's enabled state from a test chosen by mode; Create unpacks control, item and mode
 * in that order.
 */
#include "editor/CUpdateCopyPaste.h"

#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"
#include "wordproc/TxTextControl.h"
#include "services/GUtil.h"

void CUpdateCopyPaste::Create(const QVariant& vArgs)
{
    guarded("CUpdateCopyPaste", "IAction_Create", [&] {
        const QVariantList v = values(vArgs);
        m_txText = qobject_cast<TxTextControl*>(objectAt(v, 0));
        setItem(objectAt(v, 1));
        m_mode = intAt(v, 2);
    });
}

void CUpdateCopyPaste::exe()
{
    try {
        // Once the control is destroyed the item keeps its last state.
        if (!m_txText)
            return;
        switch (m_mode) {
        case 2: // cut
        case 3: // copy
        case 5: // delete
        case 7: // copy format
            // One test serves four modes, as each needs a selection.
            setEnabled(m_txText->selLength() != 0);
            break;
        case 4: // paste
            setEnabled(GUtil::bIsClipboardAvailable());
            break;
        case 6: // select all
            setEnabled(!QXUTIL::TrimEx(m_txText->wholeText()).isEmpty());
            break;
        // Other modes leave the item untouched.
        default:
            break;
        }
    } catch (...) {
    }
}
