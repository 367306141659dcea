/*
 * Runs one formatting command on a given control. Create unpacks the control and the mode from an
 * array, and exe switches on the mode: view settings are toggled, dialogs are opened by the
 * control, and case and colour changes go through the two helpers here.
 */
#include "editor/CTextFormatter.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/GVariant.h"
#include "editor/CColorPicker.h"
#include "wordproc/TxTextControl.h"
#include "services/GUtil.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

void CTextFormatter::Create(const QVariant& vArgs)
{
    guarded("CTextFormatter", "IAction_Create", [&] {
        const QVariantList values = GVariant::elements(vArgs);
        // A missing item or an object of another type gives null, and exe then does nothing.
        m_control = qobject_cast<TxTextControl*>(values.value(0).value<QObject*>());
        m_mode = values.value(1).toInt();
    });
}

void CTextFormatter::exe()
{
    guarded("CTextFormatter", "IAction_exe", [&] {
        // The QPointer turns null when the control is destroyed, so a late call finds nothing to
        // work on.
        TxTextControl* control = m_control;
        if (!control)
            return;
        switch (m_mode) {
        case ControlChars: control->setControlChars(!control->controlChars()); break;
        case GridLines: control->setTableGridLines(!control->tableGridLines()); break;
        case UpperCase:
        case LowerCase: changeCase(control, m_mode == UpperCase); break;
        case Font: control->fontDialog(); break;
        case Paragraph: control->paragraphDialog(); break;
        case Highlight: changeColor(control, true); break;
        case TextColor: changeColor(control, false); break;
        case Table: control->tableAttributeDialog(); break;
        default: break;
        }
    });
}

void CTextFormatter::changeCase(TxTextControl* control, bool upper)
{
    // Piece by piece, so every run keeps its own format.
    const QTextCursor selection = control->textCursor();
    if (!selection.hasSelection())
        return;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QTextCursor c(control->document());
    // One edit block makes all the replaced pieces a single undo step.
    c.beginEditBlock();
    // Starts in the block that holds the selection's start and stops at the first block beginning
    // at or after its end.
    for (QTextBlock block = control->document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the fragment down to the selection. With a selection from 5 to 12 and a
            // fragment from 8 to 18, from is 8 and to is 12, so its first 4 characters are
            // changed.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            const QString text = fragment.text().mid(from - fragment.position(), to - from);
            const QString changed = upper ? text.toUpper() : text.toLower();
            // A piece whose length would change is left alone, as with "ß", which becomes "SS" in
            // upper case. Otherwise start, end and the later positions would no longer fit the
            // text.
            if (changed == text || changed.size() != text.size())
                continue;
            c.setPosition(from);
            c.setPosition(to, QTextCursor::KeepAnchor);
            c.insertText(changed, fragment.charFormat());
        }
    }
    c.endEditBlock();
    // The edits kept the length, so the old positions still mark the same text. The caret ends up
    // at the selection's end.
    QTextCursor restored(control->document());
    restored.setPosition(start);
    restored.setPosition(end, QTextCursor::KeepAnchor);
    control->setTextCursor(restored);
}

void CTextFormatter::changeColor(TxTextControl* control, bool background)
{
    CColorPicker picker(control->window());
    picker.Create(background ? control->backColor() : control->foreColor(), GString::rcString(background ? 8308 : 8307));
    // Over the editor, where the person looks: the text's upper-right corner is
    // the screen's edge when the window is maximised.
    GUtil::centerOnWindow(&picker, control->window(), false);
    qint32 colour = 0;
    // Any result but 1 means no colour was chosen, and the text stays as it is.
    if (picker.getColor(colour) != 1)
        return;
    if (background) {
        control->setFocus();
        control->setTextBackgroundColor(colour);
    } else {
        control->setForeColor(colour);
    }
}
