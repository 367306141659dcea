#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// The one-instance guard, for the folder given (the data folder: one program per
// data folder): a lock file in that folder, held for the life of the process,
// and a local socket named after the folder, on which the running instance hears
// "activate" from a second start. Where the system has them the socket lives in
// the abstract namespace: it needs no room on any disk and goes with its process,
// so it guards the folder when the lock file cannot be made (a full disk, a
// read-only folder). Elsewhere it is a socket file beside the lock, or in the
// user's runtime folder when that path would be too long. Only programs of this
// user count as another instance, and only they are heard.
class CApplicationSingleton : public QObject {
    Q_OBJECT
public:
    explicit CApplicationSingleton(const QString& folder, const QString& name);
    ~CApplicationSingleton() override;

    bool IsAnotherInstanceRunning() const { return m_anotherRunning; }
    // Tells the running instance to come to the front; True when it was told.
    bool handOver() const;

signals:
    // The running instance was asked to come to the front (its main window is
    // raised already).
    void activationRequested();

private:
    // False when a program of this user holds the socket's name already.
    bool listen(bool locked);
    // Connected to a program of this user that holds the name.
    bool connectTo(QLocalSocket& socket) const;
    void onConnection();
    static void raiseMainWindow();

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    bool m_anotherRunning = false;
};
