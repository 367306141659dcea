#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// The one-instance guard: a lock file held for the life of the process, and a
// local socket on which the running instance hears "activate" from a second start.
// Both live in the folder given (the data folder: one program per data folder),
// the socket in the user's runtime folder when its path would be too long.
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
    void listen();
    void onConnection();
    static void raiseMainWindow();

    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    bool m_anotherRunning = false;
};
