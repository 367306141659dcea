#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QPointer>
#include <QWidget>

class HyperLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Edits the SMTP account of one sender address (the server and an optional
// login) and tests it; a passed test stores it. The options' mail page and the
// provider alert each hold one. Changes not yet tested are never dropped unasked:
// leaving the page or closing its window asks to test and save them or discard them.
class UEmailSettings : public QWidget {
    Q_OBJECT
public:
    explicit UEmailSettings(QWidget* parent = nullptr);

    void Create();
    QString EmailAddress() const { return m_emailAddress; }
    // Loads that address's account into the boxes.
    void setEmailAddress(const QString& value);
    QString SMTPServer() const;
    void setSMTPServer(const QString& value);
    QString user() const;
    void setUser(const QString& value);
    QString Password() const;
    void setPassword(const QString& value);
    void enableStateAuthentication(bool fEnabled);
    // Stores the boxes as the address's account (without the tick, no login).
    void saveEmailAccount();
    // The page's colour, used as its tab's colour.
    qint32 Color() const;
    void setColor(qint32 value);

    void cmdTestEmail_Click();

    // The boxes differ from the stored account (a test would store them).
    bool hasUntestedChanges() const;
    // Asks about untested changes: test and save them, discard them, or stay. False
    // when they are still there (the person stayed, or the test failed).
    bool settleChanges();
    // On by default; off where the owner asks itself (the provider alert).
    void setAskBeforeLeaving(bool value) { m_askBeforeLeaving = value; }

    QCheckBox* chkAuthentication() const { return m_chkAuthentication; }
    QPushButton* cmdTestEmail() const { return m_cmdTestEmail; }
    QLineEdit* txtSMTP() const { return m_txtSMTP; }
    QLineEdit* txtUserName() const { return m_txtUserName; }
    QLineEdit* txtPassword() const { return m_txtPassword; }

signals:
    void TestPassed();
    // The person left the page with untested changes and chose to go on editing
    // them: whoever holds the page brings it back into sight.
    void KeptToEdit();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Account {
        QString server;
        bool login = false;
        QString user;
        QString password;
        bool operator==(const Account&) const = default;
    };
    Account shown() const;
    void loadAccount();
    void leftPage();
    void updateTestButton();
    void chkAuthentication_Click();

    CVisualStylesEnabler m_styles;
    bool m_clickHandling = false;
    HyperLabel* m_hblEmail;
    QLabel* m_lblServer;
    QLineEdit* m_txtSMTP;
    QCheckBox* m_chkAuthentication;
    QWidget* m_picContainer;
    QLabel* m_lblUserName;
    QLineEdit* m_txtUserName;
    QLabel* m_lblPassword;
    QLineEdit* m_txtPassword;
    QPushButton* m_cmdTestEmail;
    QLabel* m_lblSaveNote;
    QLabel* m_lblKeyring;
    QString m_emailAddress;
    // What is stored, as the boxes showed it when loaded or saved.
    Account m_stored;
    bool m_askBeforeLeaving = true;
    bool m_settling = false;
    QPointer<QWidget> m_watchedWindow;
};
