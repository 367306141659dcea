#pragma once

#include "controls/CVisualStylesEnabler.h"
#include "platform/mailer/CMailMessage.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class CMailError;
class HyperLabel;
class IMailSender;
class QListWidget;
class QPushButton;

// Sends a test message from an address to itself on exactly the route being
// configured (no relay) and shows how it goes.
class CTestEmail : public QDialog {
    Q_OBJECT
public:
    explicit CTestEmail(QWidget* parent = nullptr);
    ~CTestEmail() override;

    // Starts the send and shows the window modally until the user closes it.
    void test(const QString& sFrom, bool fRequiresAuth, const QString& sSMTPServer, const QString& sUserName,
              const QString& sPassword);
    // Only starts the send (the window is shown by test).
    void start(const QString& sFrom, bool fRequiresAuth, const QString& sSMTPServer, const QString& sUserName,
               const QString& sPassword);
    bool TestPassed() const { return m_testPassed; }
    bool Finished() const { return m_finished; }
    const CMailMessage& Message() const { return m_message; }

    QListWidget* lstEvents() const { return m_lstEvents; }
    HyperLabel* hblMessage() const { return m_hblMessage; }
    QPushButton* cmdClose() const { return m_cmdClose; }

signals:
    void TestFinished(bool passed);

private:
    void statusChanged(int status);
    void sendCompleted(const CMailError& error);

    CVisualStylesEnabler m_styles;
    std::unique_ptr<IMailSender> m_rSender;
    CMailMessage m_message;
    QStringList m_statusTexts;
    QString m_from;
    int m_sendMode = 0;
    bool m_testPassed = false;
    bool m_finished = false;
    HyperLabel* m_hblMessage;
    QListWidget* m_lstEvents;
    QPushButton* m_cmdClose;
};
