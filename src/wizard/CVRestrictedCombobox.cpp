/*
 * Fits a combo box, editable or not, to the restriction and checking logic of CVRestrictedInput.
 * Create() attaches the box and routes its text changes to onChange(); the overrides read and
 * write the text and tell where a typed character would go.
 */
#include "wizard/CVRestrictedCombobox.h"

#include "core/ErrorGuard.h"

#include <QComboBox>
#include <QLineEdit>

QComboBox* CVRestrictedCombobox::combo() const
{
    return qobject_cast<QComboBox*>(m_control);
}

void CVRestrictedCombobox::Create(QComboBox* rCombo, std::shared_ptr<ITextRestriction> rRestriction,
                                  std::shared_ptr<ISemanticMistake> rSemanticMistake)
{
    guarded("CVRestrictedCombobox", "Create", [&] {
        // An editable box receives its keys in its line edit, so the event filter has to sit
        // there.
        QWidget* keyTarget = rCombo && rCombo->lineEdit() ? static_cast<QWidget*>(rCombo->lineEdit())
                                                          : static_cast<QWidget*>(rCombo);
        attach(rCombo, keyTarget, std::move(rRestriction), std::move(rSemanticMistake));
        if (!rCombo)
            return;
        // The signal is chosen once, so the box needs its editable mode before Create().
        if (rCombo->isEditable())
            connect(rCombo, &QComboBox::editTextChanged, this, [this] { onChange(); });
        else
            connect(rCombo, &QComboBox::currentTextChanged, this, [this] { onChange(); });
    });
}

void CVRestrictedCombobox::setText(const QString& text)
{
    guarded("CVRestrictedCombobox", "Text", [&] {
        if (!combo() || controlText() == text)
            return;
        m_armed = false;
        setControlText(text);
        // Armed again here because a box that is not editable ignores a text missing from its
        // list, and then no onChange() does it.
        m_armed = true;
    });
}

QString CVRestrictedCombobox::controlText() const
{
    return combo() ? combo()->currentText() : QString();
}

void CVRestrictedCombobox::setControlText(const QString& text)
{
    QComboBox* box = combo();
    if (!box)
        return;
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentText(text);
}

int CVRestrictedCombobox::selectionStart() const
{
    QComboBox* box = combo();
    if (!box || !box->lineEdit())
        return 0;
    QLineEdit* line = box->lineEdit();
    // Without a selection, selectionStart() of a line edit is -1, so the cursor position is used.
    return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}
