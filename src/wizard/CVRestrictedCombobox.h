/*
 * Declares the combo box form of the restricted input, which supplies the text access and the
 * names that the base class needs for its shared key and change handling.
 */
#pragma once

#include "wizard/CVRestrictedInput.h"

class QComboBox;

// A restricted combo box. Text set through the wrapper skips the change handling.
class CVRestrictedCombobox : public CVRestrictedInput {
    Q_OBJECT
public:
    CVRestrictedCombobox() = default;
    void Create(QComboBox* rCombo, std::shared_ptr<ITextRestriction> rRestriction,
                std::shared_ptr<ISemanticMistake> rSemanticMistake);
    void setText(const QString& text);
    using CVRestrictedInput::Text;

protected:
    // These three names are what the base class passes to guarded() for its handlers.
    const char* moduleName() const override { return "CVRestrictedCombobox"; }
    const char* keyPressName() const override { return "m_rCombo_KeyPress"; }
    const char* changeName() const override { return "m_rCombo_Change"; }
    QString controlText() const override;
    void setControlText(const QString& text) override;
    int selectionStart() const override;

private:
    QComboBox* combo() const;
};
