/*
 * Carries out one editing command on a text control. Create stores the command's number, and exe
 * asks the source for the control each time it runs, so one action follows whichever document the
 * source returns.
 */
#include "editor/CTextEditor.h"

#include "core/ErrorGuard.h"
#include "editor/CFindReplace.h"
#include "editor/CTxTextFormat.h"
#include "editor/GFormatPainter.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

CTextEditor::CTextEditor(TxTextSource source, PainterSource painter)
    : m_source(std::move(source)), m_painter(std::move(painter)) {}

void CTextEditor::Create(const QVariant& vArgs)
{
    // A value that is not a number turns into 0, which is Undo.
    guarded("CTextEditor", "IAction_Create", [&] { m_mode = vArgs.toInt(); });
}

void CTextEditor::exe()
{
    guarded("CTextEditor", "IAction_exe", [&] {
        TxTextControl* control = m_source ? m_source() : nullptr;
        if (!control)
            return;
        switch (m_mode) {
        case Undo: control->undo(); break;
        case Redo: control->redo(); break;
        case Cut:
        case Copy:
        case Paste:
        case Delete:
            control->setFocus();
            // Shifts the mode into the control's own clip codes: Paste is 4 and Cut is 2, so it
            // becomes ClipCut + 2. Cut, Copy, Paste and Delete must keep the same order in both
            // enums.
            control->clip(m_mode - Cut + TxTextControl::ClipCut);
            break;
        case SelectAll:
            control->setFocus();
            // The start is set first because the length counts from it; -1 reaches to the end.
            control->setSelStart(0);
            control->setSelLength(-1);
            break;
        case CopyFormat:
            if (CTxTextFormat* painter = m_painter ? m_painter(control) : nullptr) {
                GFormatPainter::showPainting(control);
                painter->copy(control);
            }
            break;
        case Larger: GTxText::changeFontSize(control, true); break;
        case Smaller: GTxText::changeFontSize(control, false); break;
        case Find:
        case Replace:
            control->setFocus();
            CFindReplace::open(control, m_mode == Replace);
            break;
        // A mode of -1, as before Create, ends here and does nothing.
        default: break;
        }
    });
}
