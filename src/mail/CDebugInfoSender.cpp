#include "mail/CDebugInfoSender.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/CSystemInfo.h"
#include "services/GPlainBox.h"

namespace {
GDebugInfoSender::UserSource& userSource()
{
    static GDebugInfoSender::UserSource s;
    return s;
}
GDebugInfoSender::Mailer& mailer()
{
    static GDebugInfoSender::Mailer m;
    return m;
}
} // namespace

namespace GDebugInfoSender {

void setUserSource(UserSource source) { userSource() = std::move(source); }
void setMailer(Mailer m) { mailer() = std::move(m); }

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

} // namespace GDebugInfoSender

void CDebugInfoSender::Create(const QVariant& vInitArgs)
{
    guarded("CDebugInfoSender", "IAction_Create", [&] {
        m_askFirst = vInitArgs.typeId() == QMetaType::Bool && vInitArgs.toBool();
    });
}

void CDebugInfoSender::exe()
{
    guarded("CDebugInfoSender", "IAction_exe", [&] {
        if (m_askFirst
            && GPlainBox::askYesNo(QStringLiteral("CDebugInfoSender"), GPlainBox::Icon::Question, GString::rcString(8960), GString::rcString(8961)) != 6)
            return;
        const CDebugReport report = GDebugInfoSender::makeReport();
        if (!mailer())
            raiseError(vbObjectError + 1, QStringLiteral("CDebugInfoSender"),
                       QStringLiteral("No mail route for the support report"));
        mailer()(report);
    });
}
