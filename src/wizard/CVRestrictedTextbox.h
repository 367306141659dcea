#pragma once

#include "wizard/CVRestrictedInput.h"

// A restricted single-line (QLineEdit) or multi-line (QPlainTextEdit, QTextEdit) text box.
// A failing writing check also brings the box's window forward and focuses the box.
class CVRestrictedTextbox : public CVRestrictedInput {
    Q_OBJECT
public:
    CVRestrictedTextbox() = default;
    // With no writing check, every text passes.
    void Create(QWidget* rTextBox, std::shared_ptr<ITextRestriction> rRestriction,
                std::shared_ptr<ISemanticMistake> rSemanticMistake);
    // The text goes through the full change handling.
    void setText(const QString& text);
    using CVRestrictedInput::Text;

protected:
    const char* moduleName() const override { return "CVRestrictedTextbox"; }
    const char* keyPressName() const override { return "m_rTextBox_KeyPress"; }
    const char* changeName() const override { return "m_rTextBox_Change"; }
    void afterFailedCheck() override;
    QString controlText() const override;
    void setControlText(const QString& text) override;
    int selectionStart() const override;
};
