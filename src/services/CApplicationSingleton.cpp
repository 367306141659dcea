#include "services/CApplicationSingleton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

namespace {
const QByteArray kActivate = "activate\n";

// Beside the lock, unless the path is too long for a local socket's address: then
// in the user's runtime folder.
QString socketPath(const QString& folder, const QString& name)
{
    const QString beside = QDir(folder).filePath(name + QStringLiteral(".socket"));
    if (QFile::encodeName(beside).size() < 100)
        return beside;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? beside : QDir(runtime).filePath(name + QStringLiteral(".socket"));
}
} // namespace

CApplicationSingleton::CApplicationSingleton(const QString& folder, const QString& name)
    : m_socketPath(socketPath(folder, name)),
      m_lock(std::make_unique<QLockFile>(QDir(folder).filePath(name + QStringLiteral(".lock"))))
{
    QDir().mkpath(folder);
    // No stale time: a lock is stale only when its process is gone.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        listen();
    else
        m_anotherRunning = m_lock->error() == QLockFile::LockFailedError;
}

CApplicationSingleton::~CApplicationSingleton()
{
    if (m_server)
        m_server->close();
}

void CApplicationSingleton::listen()
{
    // We hold the lock, so a socket file left there belongs to a dead instance.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CApplicationSingleton::onConnection);
    m_server->listen(m_socketPath);
}

void CApplicationSingleton::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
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
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(3000))
        return false;
    socket.write(kActivate);
    const bool sent = socket.waitForBytesWritten(3000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return sent;
}
