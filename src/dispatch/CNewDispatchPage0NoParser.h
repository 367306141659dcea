#pragma once

#include "dispatch/CNewDispatchPage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The recipient page of an answer to a job offer or a direct solicitation, as
// the Spanish editions have it: the contact's first name and surnames in two
// boxes, and the contact name stored for the letter with a Spanish form of
// address. It checks the required fields and works out the salutation line.
class CNewDispatchPage0NoParser : public CNewDispatchPage {
public:
    QString Title() const override;
    bool beforePageHide(CWizard* rWizard, int lNextStep) override;

    // The page's controls, for the wizard's tests and screenshots.
    QLineEdit* companyNameBox() const { return m_companyName; }
    QLineEdit* jobTitleBox() const { return m_jobTitle; }
    QLineEdit* refCodeBox() const { return m_refCode; }
    QLineEdit* postedBox() const { return m_posted; }
    QLineEdit* contactPositionBox() const { return m_contactPosition; }
    QLineEdit* firstNameBox() const { return m_firstName; }
    QLineEdit* lastNameBox() const { return m_lastName; }
    QComboBox* genderList() const { return m_gender; }
    QPlainTextEdit* addressBox() const { return m_address; }

protected:
    void initGUI(QWidget* form) override;

private:
    QString generateGreeting();
    void markDirty();

    int m_genderCode = 0;
    QString m_greeting;
    QLabel* m_title = nullptr;
    QLineEdit* m_jobTitle = nullptr;
    QLineEdit* m_refCode = nullptr;
    QLineEdit* m_posted = nullptr;
    QLineEdit* m_companyName = nullptr;
    QLineEdit* m_contactPosition = nullptr;
    QLineEdit* m_firstName = nullptr;
    QLineEdit* m_lastName = nullptr;
    QComboBox* m_gender = nullptr;
    QPlainTextEdit* m_address = nullptr;
};
