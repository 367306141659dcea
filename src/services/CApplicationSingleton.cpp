#include "services/CApplicationSingleton.h"

#include "platform/system/SystemFacts.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

namespace {
const QByteArray kActivate = "activate\n";

#ifdef Q_OS_LINUX
constexpr bool kAbstractNames = true;
#else
constexpr bool kAbstractNames = false;
#endif

QLocalSocket::SocketOptions socketOptions()
{
    return kAbstractNames ? QLocalSocket::AbstractNamespaceOption : QLocalSocket::NoOptions;
}

// In the abstract namespace, a name made of the program's and the folder's;
// else a socket file beside the lock, unless the path is too long for a local
// socket's address: then in the user's runtime folder.
QString serverName(const QString& folder, const QString& name)
{
    if (kAbstractNames) {
        const QByteArray key = QDir::cleanPath(QDir(folder).absolutePath()).toUtf8();
        return name + QLatin1Char('-')
            + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    }
    const QString beside = QDir(folder).filePath(name + QStringLiteral(".socket"));
    if (QFile::encodeName(beside).size() < 100)
        return beside;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? beside : QDir(runtime).filePath(name + QStringLiteral(".socket"));
}
} // namespace

CApplicationSingleton::CApplicationSingleton(const QString& folder, const QString& name)
    : m_serverName(serverName(folder, name)),
      m_lock(std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock"))))
{
    QDir().mkpath(folder);
    // No stale time: a lock is stale only when its process is gone.
    m_lock->setStaleLockTime(0);
    const bool locked = m_lock->tryLock(0);
    if (!locked && m_lock->error() == QLockFile::LockFailedError) {
        m_anotherRunning = true;
        return;
    }
    // This program holds the lock, or no lock could be made: the socket's name
    // decides (a program started without a lock holds it alone).
    if (!listen(locked)) {
        m_anotherRunning = true;
        if (locked)
            m_lock->unlock();
    }
}

CApplicationSingleton::~CApplicationSingleton()
{
    if (m_server)
        m_server->close();
}

bool CApplicationSingleton::listen(bool locked)
{
    // With the lock held, a socket file left there belongs to a dead instance.
    if (!kAbstractNames && locked)
        QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(kAbstractNames ? QLocalServer::AbstractNamespaceOption
                                              : QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CApplicationSingleton::onConnection);
    if (m_server->listen(m_serverName) || m_server->serverError() != QAbstractSocket::AddressInUseError)
        return true;
    // Taken: by one of this user's programs (one that does not answer counts),
    // or, as a name anyone may take, by another user's, which guards nothing of ours.
    QLocalSocket probe;
    probe.setSocketOptions(socketOptions());
    probe.connectToServer(m_serverName);
    return probe.waitForConnected(3000) && !SystemFacts::peerIsThisUser(probe.socketDescriptor());
}

bool CApplicationSingleton::connectTo(QLocalSocket& socket) const
{
    socket.setSocketOptions(socketOptions());
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(3000))
        return false;
    if (SystemFacts::peerIsThisUser(socket.socketDescriptor()))
        return true;
    socket.abort();
    return false;
}

void CApplicationSingleton::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!SystemFacts::peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine(64) == kActivate) {
                    raiseMainWindow();
                    emit activationRequested();
                }
            }
            if (socket->bytesAvailable() > 64)
                socket->abort();
        });
    }
}

void CApplicationSingleton::raiseMainWindow()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QWidget* target = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() && !w->isMinimized())
            continue;
        if (w->inherits("QMainWindow")) {
            target = w;
            break;
        }
        if (!target && w->windowType() == Qt::Window)
            target = w;
    }
    if (!target)
        return;
    if (target->isMinimized())
        target->showNormal();
    target->raise();
    target->activateWindow();
}

bool CApplicationSingleton::handOver() const
{
    QLocalSocket socket;
    if (!connectTo(socket))
        return false;
    socket.write(kActivate);
    const bool sent = socket.waitForBytesWritten(3000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return sent;
}
