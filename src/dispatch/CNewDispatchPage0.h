#pragma once

#include "dispatch/CNewDispatchRecipientPage.h"
#include "model/careerdata/CName.h"

// The recipient page of the default edition: the contact's name typed in one
// box, split by the edition's name rules when the box is left (quietly: a window
// opened as the focus moves on would take what is typed next), and the
// salutation worked out from the split name and the gender chosen when the page
// is left.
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
    // The name as split when the box was last left.
    CName m_contact;
};
