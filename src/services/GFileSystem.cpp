#include "services/GFileSystem.h"

#include "core/CDateEx.h"
#include "core/CException.h"
#include "core/CNever.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "services/GError.h"
#include "services/GHyperMessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cerrno>

namespace {

using GFileSystem::isSeparator;
using GFileSystem::withSeparator;

[[noreturn]] void invalidCall(const char* source)
{
    raiseError(5, QString::fromLatin1(source), QStringLiteral("Invalid procedure call or argument"));
}

QString standardFolder(QStandardPaths::StandardLocation location)
{
    return withSeparator(QStandardPaths::writableLocation(location));
}

QDateTime fileTime(const QString& path, qint32 kind)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    switch (kind) {
    case 0: {
        const QDateTime born = info.birthTime();
        return born.isValid() ? born : info.lastModified();
    }
    case 1:
        return info.lastRead();
    default:
        return info.lastModified();
    }
}

qint64 stamp(const QDateTime& t) { return t.isValid() ? t.toMSecsSinceEpoch() : 0; }

// Removes a tree without following symbolic links; false when something stayed.
bool removeTree(const QString& folder)
{
    const QFileInfo info(QDir::cleanPath(folder));
    if (info.isSymLink())
        return QFile::remove(info.filePath());
    if (!info.isDir())
        return true;
    return QDir(info.filePath()).removeRecursively();
}

bool copyTree(const QString& source, const QString& destination)
{
    if (!QDir().mkpath(destination))
        return false;
    bool ok = true;
    const QDir from(source);
    for (const QFileInfo& entry :
         from.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QDir(destination).filePath(entry.fileName());
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            ok = copyTree(entry.filePath(), target) && ok;
        else
            ok = GFileSystem::copyFile(entry.filePath(), target, true) && ok;
    }
    return ok;
}

} // namespace

namespace GFileSystem {

QString GetSpecialFolder(qint32 id)
{
    return guarded("GFileSystem", "GetSpecialFolder", QString(), [&] {
        switch (id) {
        case 26:
            return standardFolder(QStandardPaths::GenericDataLocation);
        case 5:
            return standardFolder(QStandardPaths::DocumentsLocation);
        case 16:
            return standardFolder(QStandardPaths::DesktopLocation);
        case 20:
            return standardFolder(QStandardPaths::FontsLocation);
        default:
            return QString();
        }
    });
}

QString CommonAppDataFolder() { return GetSpecialFolder(35); }
QString ProgramFilesFolder() { return GetSpecialFolder(38); }
QString MyDocumentsFolder() { return GetSpecialFolder(5); }
QString AppDataFolder() { return GetSpecialFolder(26); }
QString DesktopFolder() { return GetSpecialFolder(16); }
QString FontsFolder() { return GetSpecialFolder(20); }
QString WindowsFolder() { return {}; }
QString SystemFolder() { return {}; }


QString CurrentFolder()
{
    return guarded("GFileSystem", "CurrentFolder", QString(), [] { return QDir::currentPath(); });
}

QString getShortPath(const QString& path)
{
    return guarded("GFileSystem", "getShortPath", QString(),
                   [&] { return QFileInfo::exists(path) ? path : QString(); });
}

bool cdd(const QString& path)
{
    return guarded("GFileSystem", "cdd", false, [&] {
        errno = 0;
        if (!QDir::setCurrent(path))
            raiseError(vbObjectError, QStringLiteral("cdd"), GError::LastDllError());
        return true;
    });
}

bool createDir(const QString& path)
{
    return guarded("GFileSystem", "createDir", false, [&] {
        errno = 0;
        if (!QDir().mkdir(path)) {
            if (errno == 0 && QFileInfo(path).exists())
                errno = EEXIST;
            raiseError(vbObjectError, QStringLiteral("createDir"),
                       path + QStringLiteral("\r\n") + GError::LastDllError());
        }
        return true;
    });
}


QString urlifyPath(const QString& path)
{
    return guarded("GFileSystem", "urlifyPath", QString(), [&] {
        QString p = path;
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        p.replace(QLatin1Char(' '), QStringLiteral("%20"));
        // An absolute Linux path brings its own leading "/".
        return (p.startsWith(QLatin1Char('/')) ? QStringLiteral("file://") : QStringLiteral("file:///")) + p;
    });
}

QString deUrlifyPath(const QString& text)
{
    return guarded("GFileSystem", "deUrlifyPath", QString(), [&] {
        if (!text.startsWith(QLatin1String("file:///")))
            return text;
        QString p = text.mid(8);
        p.replace(QStringLiteral("%20"), QStringLiteral(" "));
        const bool windowsDrive = p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter();
        if (windowsDrive)
            return p.replace(QLatin1Char('/'), QLatin1Char('\\'));
        return QLatin1Char('/') + p;
    });
}


bool directoryExists(const QString& path)
{
    return guarded("GFileSystem", "directoryExists", false, [&] {
        if (path.isEmpty())
            invalidCall("GFileSystem.directoryExists");
        QString p = path;
        if (p.size() > 1 && isSeparator(p.back()))
            p.chop(1);
        return QFileInfo(p).isDir();
    });
}

bool isFileSystemError(qint32 number)
{
    static constexpr qint32 numbers[] = {52, 53, 54, 55, 57, 58, 75, 70, 71, 76};
    return std::find(std::begin(numbers), std::end(numbers), number) != std::end(numbers);
}



void reportWrongFileName(const QString& name)
{
    guarded("GFileSystem", "reportWrongFileName", [&] {
        QString header = GString::rcString(43000);
        // The name as the user typed it: cutting it at a separator would name a part of it.
        header.replace(QStringLiteral("%1"), name);
        const QString body = GString::rcString(43001);
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            GHyperMessageBox::ShowMsg(header, body);
    });
}

bool isFileEarlier(const QString& first, const QString& second, qint32 kind)
{
    return guarded("GFileSystem", "isFileEarlier", false,
                   [&] { return stamp(fileTime(first, kind)) > stamp(fileTime(second, kind)); });
}




bool copyFolder(const QString& source, const QString& destination)
{
    return guarded("GFileSystem", "copyFolder", false, [&] {
        if (!QFileInfo(source).isDir())
            return false;
        return copyTree(source, destination);
    });
}



void DelTree(const QString& folder)
{
    guarded("GFileSystem", "DelTree", [&] {
        if (folder.isEmpty())
            return;
        const QFileInfo info(QDir::cleanPath(folder));
        if (!info.exists() && !info.isSymLink())
            return;
        if (!removeTree(folder))
            raiseError(75, QStringLiteral("GFileSystem.DelTree"),
                       QStringLiteral("Path/File access error: ") + folder);
    });
}

bool killDir(const QString& folder)
{
    try {
        if (!folder.isEmpty())
            removeTree(folder);
    } catch (...) {
    }
    return false;
}

bool removeChildFolder(const QString& parent, const QString& name)
{
    try {
        if (!isValidFileOrFolderName(name))
            return false;
        const QString root = QFileInfo(parent).canonicalFilePath();
        const QFileInfo child(withSeparator(parent) + name);
        if (root.isEmpty() || child.isSymLink() || !child.isDir())
            return false;
        const QString real = child.canonicalFilePath();
        if (real.isEmpty() || QFileInfo(real).path() != root || QFileInfo(real).fileName() != name)
            return false;
        return removeTree(real) && !QFileInfo::exists(real);
    } catch (...) {
        return false;
    }
}

qint32 recycleFiles(const QString& pattern)
{
    return guarded("GFileSystem", "recycleFiles", 253, [&] {
        if (pattern.isEmpty())
            return 255;
        const QString parent = GetParentDir(pattern);
        const QDir dir(parent.isEmpty() ? QStringLiteral(".") : parent);
        const QFileInfoList matches = dir.entryInfoList({GetFilename(pattern)},
                                                        QDir::Files | QDir::Hidden | QDir::System);
        if (matches.isEmpty())
            return 254;
        bool ok = true;
        for (const QFileInfo& f : matches)
            ok = QFile::moveToTrash(f.filePath()) && ok;
        return ok ? 0 : 253;
    });
}

std::shared_ptr<IDateEx> getDate(const QString& path, qint32 kind)
{
    return guarded("GFileSystem", "getDate", std::shared_ptr<IDateEx>(std::make_shared<CNever>()),
                   [&]() -> std::shared_ptr<IDateEx> {
                       const QDateTime t = fileTime(path, kind);
                       if (!t.isValid())
                           return std::make_shared<CNever>();
                       auto day = std::make_shared<CDateEx>();
                       day->fromDate(t.toUTC().date());
                       return day;
                   });
}

std::shared_ptr<IDateEx> CreationDate(const QString& path) { return getDate(path, 0); }
std::shared_ptr<IDateEx> LastAccessDate(const QString& path) { return getDate(path, 1); }
std::shared_ptr<IDateEx> LastWriteDate(const QString& path) { return getDate(path, 2); }

} // namespace GFileSystem
