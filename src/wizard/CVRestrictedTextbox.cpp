/*
 * Ties the restricted input to Qt's three text editors. Create attaches the box and leads its
 * textChanged signal to the inherited onChange, and the overrides read, write and find the
 * insertion position for whichever editor m_control points at. A control that is gone or of
 * another type reads as empty text at position 0.
 */
#include "wizard/CVRestrictedTextbox.h"

#include "core/ErrorGuard.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void CVRestrictedTextbox::Create(QWidget* rTextBox, std::shared_ptr<ITextRestriction> rRestriction,
                                 std::shared_ptr<ISemanticMistake> rSemanticMistake)
{
    guarded("CVRestrictedTextbox", "Create", [&] {
        attach(rTextBox, rTextBox, std::move(rRestriction), std::move(rSemanticMistake));
        // Each editor class declares its own textChanged, so the type must be found before
        // connecting. A widget of another type is attached but reports no change.
        if (auto* line = qobject_cast<QLineEdit*>(rTextBox))
            connect(line, &QLineEdit::textChanged, this, [this] { onChange(); });
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(rTextBox))
            connect(plain, &QPlainTextEdit::textChanged, this, [this] { onChange(); });
        else if (auto* rich = qobject_cast<QTextEdit*>(rTextBox))
            connect(rich, &QTextEdit::textChanged, this, [this] { onChange(); });
    });
}

void CVRestrictedTextbox::setText(const QString& text)
{
    guarded("CVRestrictedTextbox", "Text", [&] {
        if (!m_control)
            return;
        // The window's own text is not put to the key rule, only to the change handling.
        m_ownText = true;
        setControlText(text);
        // The change signal has already run inside the call above. The flag is cleared here
        // because QLineEdit sends none when the text stays the same.
        m_ownText = false;
    });
}

void CVRestrictedTextbox::afterFailedCheck()
{
    if (!m_control)
        return;
    if (QWidget* window = m_control->window()) {
        window->raise();
        window->activateWindow();
    }
    m_control->raise();
    m_control->setFocus();
}

QString CVRestrictedTextbox::controlText() const
{
    if (auto* line = qobject_cast<QLineEdit*>(m_control))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(m_control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(m_control))
        return rich->toPlainText();
    return {};
}

void CVRestrictedTextbox::setControlText(const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(m_control))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(m_control))
        rich->setPlainText(text);
}

int CVRestrictedTextbox::selectionStart() const
{
    // QLineEdit gives -1 as the selection start when nothing is selected, hence the caret: in 1998
    // with 98 selected the result is 2, with just the caret at the end it is 4.
    if (auto* line = qobject_cast<QLineEdit*>(m_control))
        return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(m_control))
        return plain->textCursor().selectionStart();
    if (auto* rich = qobject_cast<QTextEdit*>(m_control))
        return rich->textCursor().selectionStart();
    return 0;
}
