/*
 * Sends a report about the user's system by mail after the user agrees to it. exe builds the
 * report, asks, and then gives it to a registered mailer or to sendEmail. sendEmail hands the
 * message to a CDebugInfoMail, which shows the progress and deletes itself once the sender reports
 * completion. After a failed send the user can have the report put on the clipboard instead. The
 * user, iso and mailer sources are shared by the whole program and must be set before a report
 * needs them.
 */
#include "mail/CDebugInfoSender.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "mail/CEmailProgress.h"
#include "mail/GEmail.h"
#include "platform/mailer/CMailError.h"
#include "platform/mailer/CMailMessage.h"
#include "platform/mailer/IMailSender.h"
#include "services/CSystemInfo.h"
#include "services/GApp.h"
#include "services/GHyperMessageBox.h"
#include "services/GPlainBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QHash>
#include <QPointer>

namespace {
const char* const kCDebugInfoSenderModule = "CDebugInfoSender";

// The sources are statics inside functions, built on first use, so a setter can be called early
// without depending on the order in which global objects are initialised.
GDebugInfoSender::UserSource& userSource()
{
    static GDebugInfoSender::UserSource s;
    return s;
}
GDebugInfoSender::IsoSource& isoSource()
{
    static GDebugInfoSender::IsoSource s;
    return s;
}
GDebugInfoSender::Mailer& mailer()
{
    static GDebugInfoSender::Mailer m;
    return m;
}

// One report on its way: the relay sender and the progress window, gone once the send ends.
class CDebugInfoMail : public QObject {
public:
    CDebugInfoMail(std::unique_ptr<IMailSender> sender, CMailMessage message)
        : m_sender(std::move(sender)), m_message(std::move(message))
    {
        m_progress = new CEmailProgress(QApplication::activeWindow());
        // The window deletes itself when closed, which the user may do before the send ends.
        // m_progress is a QPointer, so it then turns null, and the handlers test it.
        m_progress->setAttribute(Qt::WA_DeleteOnClose);
        m_progress->setWindowTitle(GString::rcString(8172));
        connect(m_progress, &CEmailProgress::OnClose, m_progress, &QWidget::close);
        connect(m_progress, &CEmailProgress::OnCancel, m_progress, &QWidget::close);
        connect(m_sender.get(), &IMailSender::EmailStatusChanged, this, [this](int status, const CMailMessage&) {
            if (m_progress)
                m_progress->showSenderStatus(status);
        });
        connect(m_sender.get(), &IMailSender::ProgressChanged, this, [this](qint64 sent, qint64 total, int percent) {
            if (m_progress)
                m_progress->showSenderProgress(sent, total, percent, false);
        });
        connect(m_sender.get(), &IMailSender::SendCompleted, this, &CDebugInfoMail::completed);
    }

    bool start()
    {
        m_progress->show();
        // Draws the window now instead of waiting for the event loop, so it is visible before send
        // begins.
        m_progress->repaint();
        return m_sender->send(m_message);
    }

private:
    void completed(const CMailError& error)
    {
        guarded(kCDebugInfoSenderModule, "m_rSender_SendCompleted", [&] {
            // The password is not needed after the send, so it is cleared before any dialog can
            // hold this object up.
            m_sender->setPassword(QString());
            if (m_progress) {
                m_progress->setCloseEnabled(true);
                m_progress->setProgressToMaximum();
                m_progress->setStatus(error.isSuccess() ? GString::rcString(8829) : GEmail::getFullError(error));
                if (!error.isSuccess())
                    m_progress->showFailed();
            }
            if (!error.isSuccess()
                && GPlainBox::askYesNo(QStringLiteral("CDebugInfoSender.clipboard"), GPlainBox::Icon::Question,
                                       GString::rcString(43641), GString::rcString(43642), m_progress) == 6) {
                QApplication::clipboard()->setText(GDebugInfoSender::clipboardText(
                    error.Number(), GEmail::getFullError(error), m_message.TextBody(),
                    isoSource() ? isoSource()() : QString()));
                GHyperMessageBox::ShowMsg(GString::rcString(43641),
                                          GString::rcFile(802, QStringLiteral("HYPERLABEL_CAPTIONS")));
            }
        });
        // Deletion is deferred because the sender, which this object owns, is still emitting the
        // signal that led here.
        deleteLater();
    }

    std::unique_ptr<IMailSender> m_sender;
    CMailMessage m_message;
    QPointer<CEmailProgress> m_progress;
};

} // namespace

namespace GDebugInfoSender {

void setUserSource(UserSource source) { userSource() = std::move(source); }
void setIsoSource(IsoSource source) { isoSource() = std::move(source); }
void setMailer(Mailer m) { mailer() = std::move(m); }

// Without a user source the name and address stay empty and the report is still made. The source
// gives a pair in the order name, address. The body is the name, a blank line and the system
// report.
CDebugReport makeReport()
{
    CDebugReport report;
    if (userSource())
        std::tie(report.fromName, report.from) = userSource()();
    report.to = GString::rcString(8055);
    report.subject = GString::rcString(8172) + QStringLiteral("  ") + report.fromName + QStringLiteral("  ") + report.from;
    report.body = report.fromName + QStringLiteral("\r\n\r\n") + CSystemInfo().Report() + QStringLiteral("\r\n");
    return report;
}

// The result is only what send returned when it was started, or false as the fallback; the outcome
// itself arrives in completed.
bool sendEmail(const CDebugReport& report, const QStringList& attachments)
{
    return guarded(kCDebugInfoSenderModule, "sendEmail", false, [&] {
        CMailMessage message;
        message.setSenderName(report.fromName);
        message.setReplyTo(report.from);
        message.setFrom(report.from);
        GEmail::makeEmailForFallBackServer(message);
        // Set again because makeEmailForFallBackServer works on the message itself; this way a
        // reply goes to the user whatever that call has put there.
        message.setReplyTo(report.from);
        // The time to the second is part of the text, so the same report sent again later gets a
        // different one.
        message.setIdText(report.subject + report.from + QDateTime::currentDateTime().toString(Qt::ISODate));
        message.setContentType(CMailMessage::Text);
        message.setSubject(report.subject);
        message.setTextBody(report.body);
        message.setTo(report.to);
        message.setMailer(GApp::AppName());
        for (const QString& path : attachments)
            message.addAttachment(path);
        // Not owned here: the object must outlive this call while the send runs. Its deferred
        // deletion also keeps the pointer valid if completion comes during start.
        auto* mail = new CDebugInfoMail(GEmail::makeFallBackSender(), message);
        return mail->start();
    });
}

// Puts the error number and its text under a rule of 20 dashes. The body follows directly on the
// line of 16 dashes, and a line of 17 separates it from iso, which may be empty.
QString clipboardText(qint32 errorNumber, const QString& fullError, const QString& body, const QString& iso)
{
    const QString crlf = QStringLiteral("\r\n");
    return QString(20, QLatin1Char('-')) + crlf + GString::rcString(48942) + QLatin1Char(' ')
           + QString::number(errorNumber) + crlf + GString::rcString(48943) + QLatin1Char(' ') + fullError + crlf + QString(16, QLatin1Char('-')) + body + crlf +
           QString(17, QLatin1Char('-')) + crlf + iso;
}

} // namespace GDebugInfoSender

void CDebugInfoSender::Create(const QVariant& vInitArgs)
{
    guarded(kCDebugInfoSenderModule, "IAction_Create", [&] {
        m_askFirst = vInitArgs.typeId() == QMetaType::Bool && vInitArgs.toBool();
    });
}

void CDebugInfoSender::exe()
{
    guarded(kCDebugInfoSenderModule, "IAction_exe", [&] {
        // Made once, so the body shown in the question is the same one that is passed on.
        const CDebugReport report = GDebugInfoSender::makeReport();
        // Nothing leaves the computer before the user has seen it and said yes.
        if (GPlainBox::askYesNo(QStringLiteral("CDebugInfoSender"), GPlainBox::Icon::Question, GString::rcString(8960),
                                GString::rcString(43640).replace(QLatin1String("%1"), report.body)) != 6)
            return;
        // A registered mailer takes the place of the whole sending step: it receives the report
        // alone, and the debug files are not copied.
        if (mailer()) {
            mailer()(report);
            return;
        }
        GDebugInfoSender::sendEmail(report, GApp::copyDebugFiles({}));
    });
}
