// The deployment file "mail.ini" (the relay's host, account and password, the
// name servers of direct delivery), as a person or an installer may leave it:
// read into the senders of both routes and the relay's message.
#include "FuzzSupport.h"

#include "mail/GEmail.h"
#include "platform/mailer/CMailMessage.h"
#include "platform/mailer/IMailSender.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::application<QCoreApplication>("fuzz_mail_ini");

    const QString file = FuzzSupport::path(QStringLiteral("mail.ini"));
    if (!FuzzSupport::writeFile(file, FuzzSupport::bytes(data, size)))
        return 0;
    GEmail::setDeploymentFile(file);

    const auto direct = GEmail::makeDefaultSender();
    for (const QString& resolver : direct->Resolvers())
        FUZZ_CHECK(!resolver.isEmpty() && resolver == resolver.trimmed());
    const bool relay = GEmail::FallBackServerConfigured();
    const QString account = GEmail::FallBackAccount();
    const auto sender = GEmail::makeFallBackSender();
    if (relay) {
        FUZZ_CHECK(!sender->Host().isEmpty());
        FUZZ_CHECK(sender->User() == account);
        FUZZ_CHECK(sender->Port() > 0);
    }
    CMailMessage message;
    message.setFrom(QStringLiteral("ana@example.org"));
    GEmail::makeEmailForFallBackServer(message);
    FUZZ_CHECK(message.ReplyTo() == QStringLiteral("ana@example.org"));
    FUZZ_CHECK(message.From() == account);
    GEmail::setDeploymentFile(QString());
    return 0;
}
