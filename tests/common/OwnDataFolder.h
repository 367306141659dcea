#pragma once

#include "services/GApp.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

// While alive, the data folder (and so the career-log paths) lies in a fresh
// folder of its own, so each test meets a data folder no other test touched.
class OwnDataFolder {
public:
    OwnDataFolder() : m_previous(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_root.path().toUtf8());
        GAppTesting::resetState();
        GApp::initPaths();
    }
    ~OwnDataFolder()
    {
        qputenv("XDG_DATA_HOME", m_previous);
        GAppTesting::resetState();
    }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

private:
    QTemporaryDir m_root;
    QByteArray m_previous;
};
