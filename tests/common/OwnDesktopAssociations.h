#pragma once

#include "core/registry/FileAssociations.h"

#include <QByteArray>
#include <QTemporaryDir>

// While it lives, only the test's own folders (its XDG data and config homes)
// say what the desktop opens a file or an address with: no association of the
// machine answers, and xdg-mime is not asked.
class OwnDesktopAssociations {
public:
    OwnDesktopAssociations()
    {
        FileAssociationsTesting::allowXdgMime(false);
        qputenv("XDG_DATA_DIRS", m_system.path().toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_system.path().toUtf8());
    }
    ~OwnDesktopAssociations()
    {
        FileAssociationsTesting::allowXdgMime(true);
        qputenv("XDG_DATA_DIRS", m_dataDirs);
        qputenv("XDG_CONFIG_DIRS", m_configDirs);
    }
    OwnDesktopAssociations(const OwnDesktopAssociations&) = delete;
    OwnDesktopAssociations& operator=(const OwnDesktopAssociations&) = delete;

private:
    QByteArray m_dataDirs = qgetenv("XDG_DATA_DIRS");
    QByteArray m_configDirs = qgetenv("XDG_CONFIG_DIRS");
    QTemporaryDir m_system;
};
