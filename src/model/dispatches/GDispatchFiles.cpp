#include "model/dispatches/GDispatchFiles.h"

#include "core/ErrorGuard.h"
#include "core/GFileSystemCore.h"
#include "model/careerdata/GCareerLogFiles.h"
#include "model/dispatches/CDispatchIniPersister.h"
#include "model/dispatches/CDispatchRecord.h"

#include <QFileInfo>

namespace GDispatchFiles {

QString folder(const QString& root, const QString& name)
{
    return GFileSystem::isValidFileOrFolderName(name) ? root + name : QString();
}

QString filePath(const QString& root, const QString& name, const QString& suffix)
{
    const QString dir = folder(root, name);
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + name + suffix;
}

QString iniPath(const QString& root, const QString& name) { return filePath(root, name, QStringLiteral(".ini")); }

QString resumePath(const QString& root, const QString& name)
{
    return filePath(root, name, QStringLiteral("_cv.rtf"));
}

QString coverPath(const QString& root, const QString& name)
{
    return filePath(root, name, QStringLiteral("_cover.rtf"));
}

QString asidePath(const QString& path)
{
    const QFileInfo file(path);
    const QString base = file.path() + QLatin1Char('/') + file.completeBaseName();
    const QString suffix = QLatin1Char('.') + file.suffix();
    const QString stamped = GCareerLogFiles::asideName(base);
    QString aside = stamped + suffix;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stamped + QLatin1Char('-') + QString::number(n) + suffix;
    return aside;
}

bool read(const QString& root, const QString& name, CDispatchRecord& record)
{
    return guarded("GDispatchFiles", "read", false, [&] {
        const QString path = iniPath(root, name);
        if (path.isEmpty() || !GFileSystem::FileExists(path))
            return false;
        CDispatchIniPersister().load(record, name, path);
        return true;
    });
}

bool write(const QString& root, const CDispatchRecord& record, const QStringList& sections)
{
    return guarded("GDispatchFiles", "write", false, [&] {
        const QString path = iniPath(root, record.name);
        if (path.isEmpty())
            return false;
        return CDispatchIniPersister::write(record, path, sections);
    });
}

} // namespace GDispatchFiles
