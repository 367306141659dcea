/*
 * Sets the checked or enabled state of one item from the state of a text control. Create takes the
 * control, the item and the mode in that order, and exe reads the control afresh on each call. The
 * mode numbers are those of CTextFormatter::Mode and must stay in step with them.
 */
#include "editor/CTextFormatterUpdate.h"

#include "core/ErrorGuard.h"
#include "wordproc/TxTextControl.h"

void CTextFormatterUpdate::Create(const QVariant& vArgs)
{
    guarded("CTextFormatterUpdate", "IAction_Create", [&] {
        const QVariantList v = values(vArgs);
        m_txText = qobject_cast<TxTextControl*>(objectAt(v, 0));
        setItem(objectAt(v, 1));
        m_mode = intAt(v, 2);
    });
}

void CTextFormatterUpdate::exe()
{
    guarded("CTextFormatterUpdate", "IAction_exe", [&] {
        // Null when no control was given or it has since been destroyed; the item then keeps its
        // state.
        if (!m_txText)
            return;
        switch (m_mode) {
        case 0: // control characters
            setChecked(m_txText->controlChars());
            break;
        case 1: // table grid lines
            setChecked(m_txText->tableGridLines());
            break;
        case 2: // upper case
        case 3: // lower case
        case 4: // font
        case 6: // highlight
        case 7: // text colour
            // These commands work on selected text, so an empty selection disables the item.
            setEnabled(m_txText->selLength() > 0);
            break;
        case 8: // table attributes
            setEnabled(m_txText->tableAtInputPos() != 0);
            break;
        default: // 5, paragraph: always enabled
            break;
        }
    });
}
