#include "mail/CDefaultEmailSender.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/registry/FileAssociations.h"
#include "services/GPlainBox.h"
#include "services/GUrl.h"

#include <QClipboard>
#include <QGuiApplication>

void CDefaultEmailSender::Create(const QVariant& vInitArgs)
{
    guarded("CDefaultEmailSender", "IAction_Create", [&] { m_address = vInitArgs.toString(); });
}

void CDefaultEmailSender::exe()
{
    guarded("CDefaultEmailSender", "IAction_exe", [&] {
        // Without a mail program the desktop takes the address and nothing comes
        // of it: the person gets the address instead, to copy.
        if (FileAssociations::forUrlScheme(QStringLiteral("mailto"))) {
            GUrl::RunUrl(Url());
            return;
        }
        if (GPlainBox::askYesNo(QStringLiteral("CDefaultEmailSender.noMailProgram"), GPlainBox::Icon::Information,
                                GString::rcString(8459), GString::rcString(48121).arg(m_address))
            == 6)
            QGuiApplication::clipboard()->setText(m_address);
    });
}
