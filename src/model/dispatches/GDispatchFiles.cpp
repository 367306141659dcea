#include "model/dispatches/GDispatchFiles.h"

#include "core/ErrorGuard.h"
#include "core/GFileSystemCore.h"
#include "model/careerdata/GCareerLogFiles.h"
#include "model/dispatches/CDispatchIniPersister.h"
#include "model/dispatches/CDispatchRecord.h"

#include "core/GSafeFile.h"
#include "core/GString.h"
#include "platform/ini/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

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

QStringList names(const QString& root)
{
    return guarded("GDispatchFiles", "names", QStringList(), [&] {
        QStringList found;
        if (root.isEmpty())
            return found;
        for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            if (!folder(root, name).isEmpty())
                found << name;
        return found;
    });
}

Problem problem(const QString& root, const QString& name)
{
    return guarded("GDispatchFiles", "problem", Problem::Damaged, [&] {
        const QString path = iniPath(root, name);
        const QFileInfo ini(path);
        if (path.isEmpty() || (!ini.exists() && !ini.isSymLink()))
            return Problem::Missing;
        QFile file(path);
        if (!ini.isFile() || !file.open(QIODevice::ReadOnly))
            return ini.isFile() || !ini.exists() ? Problem::Unreadable : Problem::Damaged;
        file.close();
        // Every ini the program writes names its kind; without one it holds no dispatch.
        bool number = false;
        const int type = ProfileFile::read(path, QStringLiteral("main"), QStringLiteral("type"))
                             .value_or(QString())
                             .trimmed()
                             .toInt(&number);
        const bool known = number && type >= dtDatabase && type <= dtTolvanter && type != dtNone;
        return known ? Problem::None : Problem::Damaged;
    });
}

QString problemWords(Problem problem, const QString& name)
{
    const int id = problem == Problem::Missing ? 48650 : problem == Problem::Unreadable ? 48651 : 48652;
    return problem == Problem::None ? QString() : GString::rcString(id).arg(name + QStringLiteral(".ini"));
}

bool read(const QString& root, const QString& name, CDispatchRecord& record)
{
    return guarded("GDispatchFiles", "read", false, [&] {
        const QString path = iniPath(root, name);
        if (problem(root, name) != Problem::None)
            return false;
        CDispatchIniPersister().load(record, name, path);
        return true;
    });
}

namespace {

const QString kNewPrefix = QStringLiteral(".~bm-new-");

// The dispatch's own files in its folder, and the new files their writes left.
bool ownFile(const QString& fileName, const QString& name)
{
    for (const char* suffix : {".ini", "_cv.rtf", "_cover.rtf"}) {
        const QString own = name + QLatin1String(suffix);
        if (fileName == own || fileName.startsWith(own + QStringLiteral(".~bm-")))
            return true;
    }
    return false;
}

} // namespace

QString beginNew(const QString& root, const QString& name)
{
    return guarded("GDispatchFiles", "beginNew", QString(), [&] {
        if (folder(root, name).isEmpty())
            return QString();
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        for (int tries = 0; tries < 16; ++tries) {
            QString hidden = root + kNewPrefix;
            for (int i = 0; i < 6; ++i)
                hidden += QLatin1Char(letters[QRandomGenerator::global()->bounded(52)]);
            if (QFileInfo::exists(hidden) || QFileInfo(hidden).isSymLink())
                continue;
            if (!QDir().mkdir(hidden))
                break;
            if (QDir().mkdir(hidden + QLatin1Char('/') + name))
                return hidden + QLatin1Char('/');
            QDir().rmdir(hidden);
            break;
        }
        GSafeFile::setLastReason(GSafeFile::reasonAt(root + name));
        return QString();
    });
}

bool finishNew(const QString& root, const QString& newRoot, const QString& name)
{
    return guarded("GDispatchFiles", "finishNew", false, [&] {
        const QString from = folder(newRoot, name), to = folder(root, name);
        if (from.isEmpty() || to.isEmpty() || QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
            GSafeFile::setLastReason(GSafeFile::reasonAt(to));
            return false;
        }
        if (!GSafeFile::replace(from, to))
            return false;
        QDir().rmdir(newRoot);
        return true;
    });
}

void dropNew(const QString& newRoot, const QString& name)
{
    guarded("GDispatchFiles", "dropNew", [&] {
        const QString dir = folder(newRoot, name);
        if (dir.isEmpty() || QFileInfo(dir).isSymLink())
            return;
        for (const QFileInfo& file : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (ownFile(file.fileName(), name))
                QFile::remove(file.absoluteFilePath());
        QDir().rmdir(dir);
        QDir().rmdir(newRoot);
    });
}

Unfinished finishLeftovers(const QString& root)
{
    Unfinished found;
    guarded("GDispatchFiles", "finishLeftovers", [&] {
        static const QRegularExpression hiddenName(QStringLiteral("^\\.~bm-new-[A-Za-z]{6}$"));
        const QFileInfoList hidden =
            QDir(root).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        for (const QFileInfo& entry : hidden) {
            if (!hiddenName.match(entry.fileName()).hasMatch())
                continue;
            const QString newRoot = entry.absoluteFilePath() + QLatin1Char('/');
            for (const QString& name : QDir(newRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
                if (folder(newRoot, name).isEmpty())
                    continue;
                // A file whose write stopped at its rename is finished first (each is written once here).
                GSafeFile::clearLeftovers({folder(newRoot, name)});
                const bool whole = problem(newRoot, name) == Problem::None
                    && QFileInfo(resumePath(newRoot, name)).isFile() && QFileInfo(coverPath(newRoot, name)).isFile();
                if (!whole) {
                    dropNew(newRoot, name);
                    found.dropped << name;
                } else if (finishNew(root, newRoot, name)) {
                    found.completed << name;
                }
            }
            QDir().rmdir(newRoot);
        }
    });
    return found;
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
