/*
 * Sends one test mail from an address to itself and reports its progress in a dialog. start
 * creates a sender and a message, connects the signals and begins the send; test calls start and
 * then runs the window modally. statusChanged appends the progress lines, and sendCompleted ends
 * the run by setting the caption and the flags and emitting TestFinished. A send that cannot start
 * is passed to sendCompleted as well, so listeners learn of either outcome in the same way.
 */
#include "mail/CTestEmail.h"

#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "mail/GEmail.h"
#include "platform/mailer/CMailError.h"
#include "platform/mailer/IMailSender.h"
#include "services/GApp.h"
#include "services/GSound.h"
#include "services/GOwnerWindow.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kCTestEmailModule = "CTestEmail";
} // namespace

CTestEmail::CTestEmail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CTestEmail"));
    m_hblMessage = new HyperLabel(this);
    m_hblMessage->setObjectName(QStringLiteral("hblMessage"));
    // Room for the error and its detail line.
    m_hblMessage->setMinimumSize(440, 160);
    m_lstEvents = new QListWidget(this);
    m_lstEvents->setObjectName(QStringLiteral("lstEvents"));
    QFont bold = m_lstEvents->font();
    bold.setBold(true);
    m_lstEvents->setFont(bold);
    m_cmdClose = new QPushButton(this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Closing only hides the window. The object and its sender live on, so the caller can still
    // read TestPassed after the modal run.
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hblMessage);
    layout->addWidget(m_lstEvents, 1);
    layout->addLayout(buttons);
    resize(520, 440);
}

// The sender goes first, while all members still exist. m_message and m_statusTexts are declared
// after it and would otherwise be destroyed before it, so a late signal would reach slots that
// read dead members.
CTestEmail::~CTestEmail()
{
    // A send still running is abandoned with its sender.
    m_rSender.reset();
    // This clears the password of the shared current account, not a member of this dialog. Code
    // that needs the password after a test has to load or set it again.
    GEmail::forgetPassword();
}

void CTestEmail::start(const QString& sFrom, bool fRequiresAuth, const QString& sSMTPServer,
                       const QString& sUserName, const QString& sPassword)
{
    guarded(kCTestEmailModule, "test", [&] {
        m_rSender = GEmail::makeDefaultSender();
        // Both signals are connected before send is called, so a status reported during that call
        // is not lost. Assigning a new sender above has already destroyed one left from an earlier
        // start.
        connect(m_rSender.get(), &IMailSender::EmailStatusChanged, this,
                [this](int status, const CMailMessage&) { statusChanged(status); });
        connect(m_rSender.get(), &IMailSender::SendCompleted, this, &CTestEmail::sendCompleted);
        // One resource text holds all the step names, separated by "#" and indexed by the status
        // number: status 2 shows the third piece. An index outside the list gives an empty string.
        m_statusTexts = GString::rcString(40056).split(QLatin1Char('#'));
        m_from = sFrom;
        setWindowTitle(GString::rcString(40147));
        m_cmdClose->setText(GString::rcString(5012));
        m_hblMessage->setBorderColor(CColor().newNamedColor(144)->asOleColor());
        m_hblMessage->setCaption(GString::rcString(40148));

        m_message = CMailMessage();
        m_message.setOption(false);
        m_message.setNumericOption(1);
        m_message.setFrom(sFrom);
        m_message.setTo(sFrom);
        m_message.setSubject(GString::rcString(40038));
        m_message.setContentType(CMailMessage::Text);
        m_message.setTextBody(GString::rcString(40039));
        // The time, to the second, sets the id text of one test apart from that of the next, as
        // the subject is the same each time.
        m_message.setIdText(m_message.Subject() + QDateTime::currentDateTime().toString(Qt::ISODate));
        m_message.setMailer(GApp::AppName());
        m_rSender->setTimeout(15);
        // A server that is set is the route being configured, with or without a login;
        // without one the mail goes directly, as a send would.
        m_sendMode = sSMTPServer.trimmed().isEmpty() ? 0 : 1;
        m_rSender->setHost(sSMTPServer);
        // Without authentication, user and password are passed as empty strings even when the form
        // still holds values, so leftovers take no part in the test.
        m_rSender->setUser(fRequiresAuth ? sUserName : QString());
        m_rSender->setPassword(fRequiresAuth ? sPassword : QString());
        // A refused start completes the run at once with a NotConfigured error. Under test this
        // happens before the window is shown, so it opens with the failure already listed.
        if (!m_rSender->send(m_message))
            sendCompleted(CMailError(CMailError::NotConfigured, GString::rcString(48107)));
    });
}

void CTestEmail::test(const QString& sFrom, bool fRequiresAuth, const QString& sSMTPServer,
                      const QString& sUserName, const QString& sPassword)
{
    start(sFrom, fRequiresAuth, sSMTPServer, sUserName, sPassword);
    guarded(kCTestEmailModule, "test", [&] { GOwnerWindow::exec(*this); });
}

void CTestEmail::statusChanged(int status)
{
    guarded(kCTestEmailModule, "m_rSender_EmailStatusChanged", [&] {
        // The last step says how the send ended, once it is known.
        if (status == IMailSender::Finished)
            return;
        m_lstEvents->addItem(QStringLiteral("  · ") + m_statusTexts.value(status));
        // Starting adds two lines, the step's own text and one that names the recipient.
        if (status == IMailSender::Started)
            m_lstEvents->addItem(QStringLiteral("  · ") +
                                 GString::rcString(40154).replace(QLatin1String("%1"), m_message.To()));
        m_lstEvents->setCurrentRow(m_lstEvents->count() - 1);
    });
}

void CTestEmail::sendCompleted(const CMailError& error)
{
    guarded(kCTestEmailModule, "m_rSender_SendCompleted", [&] {
        // The password is dropped from the sender as soon as the outcome is known, as the window
        // may stay open long after.
        if (m_rSender)
            m_rSender->setPassword(QString());
        // Set for both outcomes. It lets a caller tell a failed test from one still running, since
        // TestPassed is false in either case.
        m_finished = true;
        if (!error.isSuccess()) {
            // "The server answered" only when one did: a refusal carries its reply code.
            const bool serverAnswered = error.Number() >= 400 && error.Number() < 600;
            // A refused address is the one the test goes to, which this window names.
            CMailError shown = error;
            if (!error.RefusedRecipient().isEmpty()) {
                // The replacement error keeps the number and the chain of earlier errors and
                // changes only the description. The detail is no constructor argument and has to
                // be copied separately.
                shown = CMailError(error.Number(),
                                   GString::rcString(48154).replace(QLatin1String("%1"), error.RefusedRecipient()),
                                   error.Previous());
                shown.setDetail(error.Detail());
            }
            // The server's words are shown as they are, never as markup.
            m_hblMessage->setCaption(GString::rcString(serverAnswered ? 40150 : 48190) + QStringLiteral("[][color=red]") +
                                     GString::escapeLabelMarkup(GEmail::getFullError(shown)) +
                                     QStringLiteral("[/color]"));
            m_lstEvents->addItem(QStringLiteral("  · ") + GString::rcString(48191));
            m_lstEvents->setCurrentRow(m_lstEvents->count() - 1);
            m_testPassed = false;
        } else {
            // This is the line statusChanged held back. It is added only on success; a failure
            // gets its own closing line instead.
            m_lstEvents->addItem(QStringLiteral("  · ") + m_statusTexts.value(IMailSender::Finished));
            m_lstEvents->setCurrentRow(m_lstEvents->count() - 1);
            m_hblMessage->setCaption(GString::rcString(40149));
            GSound::PlayResSound(208, true);
            m_testPassed = true;
        }
        // Emitted last, so a handler that reads the flags or the window finds them in their final
        // state.
        emit TestFinished(m_testPassed);
    });
}
