#pragma once

#include "dispatch/CNewDispatchRecipientPage.h"

// The recipient page as the Spanish editions have it: the contact's first name
// and surnames in two boxes, the salutation worked out when either box is left
// (and again on leaving the page after any change), and the contact name stored
// with a Spanish form of address.
class CNewDispatchPage0NoParser : public CNewDispatchRecipientPage {
public:
    QLineEdit* firstNameBox() const { return m_firstName; }
    QLineEdit* lastNameBox() const { return m_lastName; }

protected:
    void addContactRows(QWidget* form, QGridLayout* grid, const RowAdder& addRow, int helpTopic) override;
    void prepareGreeting() override;
    QString contactNameForLetter() const override;
    bool hasContactName() const override;

private:
    QString generateGreeting();

    QLineEdit* m_firstName = nullptr;
    QLineEdit* m_lastName = nullptr;
};
