#pragma once

#include "platform/mailer/CMailError.h"
#include "platform/mailer/CMailMessage.h"

#include <QObject>
#include <QStringList>

// Sends one message at a time without blocking: send returns at once, then
// status and progress follow and exactly one SendCompleted ends the send, all on
// the thread that owns the sender (the interface thread).
//
// An empty Host means direct delivery to the recipient's mail server (looked
// up in DNS, port 25, TLS when offered). A Host ("name" or "name:port") means
// that server; with a User the login is required and so is an encrypted
// connection (port 465, or STARTTLS on any other port).
class IMailSender : public QObject {
    Q_OBJECT
public:
    enum EStatus {
        Waiting = 0,
        Started = 1,
        DnsLookup = 2,
        Connecting = 3,
        Authorising = 4,
        Sending = 5,
        Disconnecting = 6,
        Finished = 7,
        Retrying = 8,
    };

    using QObject::QObject;

    QString Host() const { return m_host; }
    void setHost(const QString& value) { m_host = value.trimmed(); }
    // 0: from Host, else 25 (587 with a login).
    qint32 Port() const { return m_port; }
    void setPort(qint32 value) { m_port = value; }
    QString User() const { return m_user; }
    void setUser(const QString& value) { m_user = value; }
    QString Password() const { return m_password; }
    void setPassword(const QString& value) { m_password = value; }
    // Seconds to wait for a connection or a reply before giving up; 0 = 60.
    qint32 Timeout() const { return m_timeout; }
    void setTimeout(qint32 value) { m_timeout = value; }
    // Name servers asked for the recipient's mail server, in order; none = the system's.
    QStringList Resolvers() const { return m_resolvers; }
    void addResolver(const QString& address) { m_resolvers.append(address.trimmed()); }
    // The callers' three sender options; kept, no effect on the delivery.
    bool Option(int index) const { return index >= 0 && index < 3 && m_options[index]; }
    void setOption(int index, bool value)
    {
        if (index >= 0 && index < 3)
            m_options[index] = value;
    }
    // A file of certificate authorities to trust besides the system's (a
    // private server's own certificate); the server is always verified.
    QString CaFile() const { return m_caFile; }
    void setCaFile(const QString& path) { m_caFile = path; }

    // Starts sending a copy of the message; False (and no events) while a send runs.
    virtual bool send(const CMailMessage& message) = 0;
    virtual bool isBusy() const = 0;

signals:
    void EmailStatusChanged(int status, const CMailMessage& message);
    void ProgressChanged(qint64 bytesSent, qint64 bytesTotal, int percent);
    void SendCompleted(const CMailError& error);

private:
    QString m_host;
    qint32 m_port = 0;
    QString m_user;
    QString m_password;
    qint32 m_timeout = 0;
    QStringList m_resolvers;
    bool m_options[3] = {false, false, false};
    QString m_caFile;
};
