// What a mail server says: a whole SMTP dialogue through the sender's public
// entry point. A server on 127.0.0.1 answers the greeting and then every piece
// the client sends with the next reply of the input (replies are separated by
// an empty line) and hangs up when it has none left; the send must end, with
// success or with an error that says something.
#include "FuzzSupport.h"

#include "platform/mailer/CMailError.h"
#include "platform/mailer/CMailMessage.h"
#include "platform/mailer/CMailSender.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace {

QList<QByteArray> repliesOf(const QByteArray& input)
{
    QByteArray text = input;
    text.replace("\r\n", "\n");
    QList<QByteArray> replies;
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype at = text.indexOf("\n\n", from);
        if (at < 0)
            at = text.size();
        replies << text.mid(from, at - from).replace("\n", "\r\n") + "\r\n";
        from = at + 2;
    }
    return replies;
}

// Serves the replies to one connection on the listening socket.
void serve(int listener, const QList<QByteArray> replies)
{
    const int client = ::accept(listener, nullptr, nullptr);
    if (client < 0)
        return;
    // A client that waits for more of a reply the input left open is not
    // waited for long: the hang-up answers it.
    timeval wait{0, 100000};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[4096];
    for (qsizetype i = 0; i < replies.size(); ++i) {
        if (i > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0)
            break;
        if (::send(client, replies.at(i).constData(), size_t(replies.at(i).size()), MSG_NOSIGNAL) < 0)
            break;
    }
    ::close(client);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool direct = [] {
        for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(proxy);
        FuzzSupport::application<QCoreApplication>("fuzz_smtp_replies");
        return true;
    }();
    Q_UNUSED(direct);
    if (size > 16384)
        return 0;

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0)
            ::close(listener);
        return 0;
    }
    std::thread server(serve, listener, repliesOf(FuzzSupport::bytes(data, size)));

    CMailError result(-1, QString());
    bool completed = false;
    {
        CMailSender sender;
        sender.setHost(QStringLiteral("127.0.0.1"));
        sender.setPort(ntohs(address.sin_port));
        sender.setTimeout(3);
        CMailMessage message;
        message.setFrom(QStringLiteral("ana@example.org"));
        message.setTo(QStringLiteral("rrhh@example.com"));
        message.setSubject(QStringLiteral("Candidatura"));
        message.setTextBody(QStringLiteral("Hola."));
        QEventLoop loop;
        QObject::connect(&sender, &IMailSender::SendCompleted, &loop, [&](const CMailError& error) {
            result = error;
            completed = true;
            loop.quit();
        });
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        if (sender.send(message))
            loop.exec();
    }
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    server.join();
    FUZZ_CHECK(completed);
    FUZZ_CHECK(result.isSuccess() || !result.Description().isEmpty());
    return 0;
}
