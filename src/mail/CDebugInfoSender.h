#pragma once

#include "controls/IAction.h"

#include <QString>
#include <functional>

// The support report: who sends it, to whom, and what it says.
struct CDebugReport {
    QString fromName;
    QString from;
    QString to;
    QString subject;
    QString body;
};

// Mails the support report (the user's name and address and a report on the system)
// to the support address. Nothing leaves the computer before the user said yes, when
// it was made to ask first.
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
// The mail route of the report; without one the report is not sent and that is reported.
using Mailer = std::function<bool(const CDebugReport&)>;
void setMailer(Mailer mailer);
// The report as it would be sent now.
CDebugReport makeReport();
} // namespace GDebugInfoSender
