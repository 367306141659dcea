#include "services/GApp.h"

#include "AppVersion.h"
#include "core/ErrorGuard.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace GApp {

QString DataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral(BM_PRODUCT_TITLE) + QLatin1Char('/');
}

QString CareerLogPath() { return DataFolder() + QStringLiteral("CLog.mst"); }

int versionMajor() { return BM_VERSION_MAJOR; }
int versionMinor() { return BM_VERSION_MINOR; }
int versionRevision() { return BM_VERSION_REVISION; }

QString exeBaseName()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        return QStringLiteral("brandelmosquin");
    return QFileInfo(path).completeBaseName();
}

QStringList copyDebugFiles(const QStringList& paths)
{
    return guarded("GApp", "copyDebugFiles", QStringList(), [&] {
        QStringList files;
        for (const QString& p : paths)
            if (QFileInfo::exists(p))
                files << p;
        return files;
    });
}

} // namespace GApp
