#include "mail/CDefaultEmailSender.h"

#include "core/ErrorGuard.h"
#include "services/GUrl.h"

void CDefaultEmailSender::Create(const QVariant& vInitArgs)
{
    guarded("CDefaultEmailSender", "IAction_Create", [&] { m_address = vInitArgs.toString(); });
}

void CDefaultEmailSender::exe()
{
    guarded("CDefaultEmailSender", "IAction_exe", [&] { GUrl::RunUrl(Url()); });
}
