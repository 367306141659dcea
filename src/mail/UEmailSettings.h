#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QWidget>

class HyperLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Edits the SMTP account of one sender address (the server and an optional
// login) and tests it; a passed test stores it. The options' mail page and the
// provider alert each hold one.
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

    QCheckBox* chkAuthentication() const { return m_chkAuthentication; }
    QPushButton* cmdTestEmail() const { return m_cmdTestEmail; }
    QLineEdit* txtSMTP() const { return m_txtSMTP; }
    QLineEdit* txtUserName() const { return m_txtUserName; }
    QLineEdit* txtPassword() const { return m_txtPassword; }

signals:
    void TestPassed();

private:
    void loadAccount();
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
    QString m_emailAddress;
};
