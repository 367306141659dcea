#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The SMTP server of the mail tests (smtp_server.py) in its own process on a free
// loopback port: STARTTLS with a certificate made at start, AUTH for "user" /
// "secret", 550 for recipients whose name starts with "refuse".
class SmtpTestServer {
public:
    explicit SmtpTestServer(const QStringList& options = {});
    ~SmtpTestServer();

    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // The server's certificate, for the sender's CA file.
    QString certificate() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    // Messages received so far.
    int count() const;
    // What a mail reader made of message n (from 1), its raw text and its attachments.
    QJsonObject described(int n) const;
    QByteArray raw(int n) const;
    QByteArray attachment(int n, int index) const;
    QString errors() const { return m_errors; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_errors;
};
