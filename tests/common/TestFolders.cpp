#include "TestFolders.h"

#include <QDir>
#include <QFile>

namespace TestSupport {

void pointUserFoldersAt(const QString& root)
{
    const QString r = QDir(root).absolutePath();
    for (const char* sub : {"data", "config", "cache", "state", "runtime"})
        QDir().mkpath(r + QLatin1Char('/') + QLatin1String(sub));
    QFile::setPermissions(r + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", r.toUtf8());
    qputenv("XDG_DATA_HOME", (r + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (r + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (r + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_STATE_HOME", (r + QStringLiteral("/state")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (r + QStringLiteral("/runtime")).toUtf8());
}

} // namespace TestSupport
