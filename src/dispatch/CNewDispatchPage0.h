#pragma once

#include "dispatch/CNewDispatchRecipientPage.h"

// The recipient page of the default edition: the contact's name typed in one
// box, split by the edition's name rules when the box is left, and the
// salutation worked out from the parsed name.
class CNewDispatchPage0 : public CNewDispatchRecipientPage {
public:
    QLineEdit* contactNameBox() const { return m_contactName; }

protected:
    void addContactRows(QWidget* form, QGridLayout* grid, const RowAdder& addRow, int helpTopic) override;
    void prepareGreeting() override;
    QString contactNameForLetter() const override;
    bool hasContactName() const override;

private:
    void validateName();

    QLineEdit* m_contactName = nullptr;
};
