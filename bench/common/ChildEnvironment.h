#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

// The environment of a benchmark's child run of the program: a fresh user
// whose home, data, settings and runtime folders are in `home`, on the given
// window platform.
inline QProcessEnvironment childEnvironment(const QTemporaryDir& home, const QString& platform)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return env;
}
