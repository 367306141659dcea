/*
 * Runs the mail tests' Python server as a child process and reads back what it received. The
 * constructor starts it and blocks until it prints a line "READY <port>"; that port alone decides
 * whether the server counts as running. The temporary directory is the link between the two sides:
 * the child gets its path as first argument, and the readers look there for files numbered per
 * message.
 */
#include "SmtpTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include "TestPaths.h"

namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

SmtpTestServer::SmtpTestServer(const QStringList& options)
{
    // The system's Python has the server package; a user's own Python may not.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    m_process.start(python, QStringList{QStringLiteral(BM_SOURCE_DIR "/tests/mailer/smtp_server.py"), m_dir.path()} +
                                options);
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    // Gives up after 20 seconds or once the process has ended, so a server that can't start
    // doesn't hang the tests.
    while (clock.elapsed() < 20000 && !out.contains('\n') && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(200);
        out += m_process.readAllStandardOutput();
    }
    // "READY 40123" gives 40123; text that is no port number gives 0, which means not running.
    if (out.startsWith("READY "))
        m_port = static_cast<quint16>(out.mid(6).trimmed().toUInt());
    if (!m_port)
        m_errors = QString::fromUtf8(out + m_process.readAllStandardError());
}

SmtpTestServer::~SmtpTestServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The end of its input gives the child 5 seconds to leave by itself before it is killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

int SmtpTestServer::count() const
{
    return static_cast<int>(QDir(m_dir.path()).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
}

QJsonObject SmtpTestServer::described(int n) const
{
    return QJsonDocument::fromJson(readAll(m_dir.filePath(QStringLiteral("%1.json").arg(n)))).object();
}

QByteArray SmtpTestServer::raw(int n) const
{
    return readAll(m_dir.filePath(QStringLiteral("%1.eml").arg(n)));
}

QByteArray SmtpTestServer::attachment(int n, int index) const
{
    return readAll(m_dir.filePath(QStringLiteral("%1.att%2").arg(n).arg(index)));
}
