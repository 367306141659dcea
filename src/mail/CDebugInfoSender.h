#pragma once

#include "controls/IAction.h"

#include <QString>
#include <QStringList>
#include <functional>

// The support report: who sends it, to whom, and what it says.
struct CDebugReport {
    QString fromName;
    QString from;
    QString to;
    QString subject;
    QString body;
};

// Mails the support report (the user's name and address and a report on the
// system) to the support address through the relay, showing the progress.
// The user always sees the report and says yes first; when the mail fails, the
// report (with the career log) goes to the clipboard only after a second yes.
class CDebugInfoSender : public IAction {
public:
    // The ask-first flag; a value that is no Boolean counts as False.
    void Create(const QVariant& vInitArgs) override;
    void exe() override;

    bool AsksFirst() const { return m_askFirst; }

private:
    bool m_askFirst = false;
};

namespace GDebugInfoSender {
// The user's name and e-mail address, from the career log of whoever provides it.
using UserSource = std::function<std::pair<QString, QString>()>;
void setUserSource(UserSource source);
// The career log as ISO 2709 text, for the clipboard fall-back.
using IsoSource = std::function<QString()>;
void setIsoSource(IsoSource source);
// The mail route of the report; by default the relay with a progress window.
using Mailer = std::function<bool(const CDebugReport&)>;
void setMailer(Mailer mailer);
// The report as it would be sent now.
CDebugReport makeReport();
// Sends the report through the relay with a progress window; the clipboard
// fall-back when it fails. False when the send could not start.
bool sendEmail(const CDebugReport& report, const QStringList& attachments);
// What the clipboard receives after a failed send.
QString clipboardText(qint32 errorNumber, const QString& fullError, const QString& body, const QString& iso);
} // namespace GDebugInfoSender
