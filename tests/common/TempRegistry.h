#pragma once

#include "core/registry/RegistryStore.h"

#include <QTemporaryDir>
#include <optional>

// A registry file of the test's own, dropped at the end of the test.
class TempRegistry {
public:
    TempRegistry() { RegistryStoreTesting::useFile(path()); }
    ~TempRegistry()
    {
        RegistryStoreTesting::useFile(QString());
        RegistryStoreTesting::setAssociations(nullptr);
    }
    QString path() const { return m_dir.filePath(QStringLiteral("registry.json")); }
    // Forget what is in memory, so the next access reads the file.
    void reload() const { RegistryStoreTesting::useFile(path()); }

private:
    QTemporaryDir m_dir;
};
