#pragma once

#include "dispatch/CNewDispatchPage.h"

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// What both recipient pages share (an answer to a job offer or a direct
// solicitation): the offer, the company, the contact's position, gender and
// address, the required fields and the hand-over to the controller. The two
// variants differ in how the contact's name is typed and when the salutation
// line is worked out.
class CNewDispatchRecipientPage : public CNewDispatchPage {
public:
    QString Title() const override;
    bool beforePageHide(CWizard* rWizard, int lNextStep) override;

    QLineEdit* companyNameBox() const { return m_companyName; }
    QLineEdit* jobTitleBox() const { return m_jobTitle; }
    QLineEdit* refCodeBox() const { return m_refCode; }
    QLineEdit* postedBox() const { return m_posted; }
    QLineEdit* contactPositionBox() const { return m_contactPosition; }
    QComboBox* genderList() const { return m_gender; }
    QPlainTextEdit* addressBox() const { return m_address; }

protected:
    // Adds a labelled row: caption, control, help topic (0: none).
    using RowAdder = std::function<QLabel*(const QString& caption, QWidget* box, int helpTopic)>;

    void initGUI(QWidget* form) override;
    // The variant's contact-name controls, then the gender list (or beside it).
    virtual void addContactRows(QWidget* form, QGridLayout* grid, const RowAdder& addRow, int helpTopic) = 0;
    // Before the hand-over: the salutation line worked out when the variant wants it.
    virtual void prepareGreeting() = 0;
    virtual QString contactNameForLetter() const = 0;
    // The user typed a contact's name.
    virtual bool hasContactName() const = 0;
    // The salutation for the name through the edition's generator, with the page's gender.
    QString greetingFor(class CName name) const;
    void markDirty();
    QComboBox* makeGenderList(QWidget* form);

    // The list's choice: 0 man, 1 woman, 2 unknown; -1 while nothing is chosen.
    int m_genderCode = -1;
    QString m_greeting;

private:
    QLabel* m_title = nullptr;
    QLineEdit* m_jobTitle = nullptr;
    QLineEdit* m_refCode = nullptr;
    QLineEdit* m_posted = nullptr;
    QLineEdit* m_companyName = nullptr;
    QLineEdit* m_contactPosition = nullptr;
    QComboBox* m_gender = nullptr;
    QPlainTextEdit* m_address = nullptr;
};

// Reports losing the focus, as a name control's validation does.
class CFocusOutWatcher : public QObject {
public:
    CFocusOutWatcher(QObject* parent, std::function<void()> onFocusOut);
    bool eventFilter(QObject*, QEvent* event) override;

private:
    std::function<void()> m_onFocusOut;
};
