/*
 * Splits paths, makes temporary files, lists folders, checks names and saves text. Path splitting
 * runs through Modify, whose wrappers choose the separator and the side to return; listings run
 * through getDirectoryContents, whose wrappers set its two flags. newTempName builds on TempDir,
 * and saveStringToFile on saveString. An error raised inside a guarded body ends as the default
 * value handed to guarded, so callers see "" or false.
 */
#include "core/GFileSystemCore.h"

#include "core/CException.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/QXUTIL.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

[[noreturn]] void invalidCall(const char* source)
{
    raiseError(5, QString::fromLatin1(source), QStringLiteral("Invalid procedure call or argument"));
}

} // namespace

namespace GFileSystem {

bool isSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

QString withSeparator(const QString& folder)
{
    // An empty folder has to stay empty: a slash added to it would name the root.
    if (folder.isEmpty() || isSeparator(folder.back()))
        return folder;
    return folder + QLatin1Char('/');
}

QString TempDir()
{
    return guarded("GFileSystem", "TempDir", QString(), [] {
        // Being static, the folder is made by the first call and shared by the later ones, and its
        // destructor removes it with its contents at a normal exit. If it could not be made, it is
        // not tried again: later calls find the same invalid object and raise 75 too.
        static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/brandelmosquin-XXXXXX"));
        if (!dir.isValid())
            raiseError(75, QStringLiteral("GFileSystem.TempDir"), dir.errorString());
        return withSeparator(dir.path());
    });
}

QString Modify(const QString& text, const QString& sep, bool after)
{
    return guarded("GFileSystem", "Modify", QString(), [&] {
        QString t = QXUTIL::TrimEx(text);
        if (t.isEmpty())
            invalidCall("GFileSystem.Modify");
        // Dropping the trailing separator lets a folder path yield its own last part: "a/b/" gives
        // "b" as its name and "a/" as its parent.
        if (isSeparator(t.back()))
            t.chop(1);
        const bool pathSep = sep == QLatin1String("\\") || sep == QLatin1String("/");
        int at = -1;
        // Runs from the end and stops as soon as at is set, so the last occurrence counts.
        for (int i = t.size() - 1; i >= 0 && at < 0; --i)
            if (pathSep ? isSeparator(t.at(i)) : t.mid(i, sep.size()) == sep)
                at = i;
        if (at < 0)
            return QString();
        // Both sides cut just behind the separator: "C:\a\b.txt" split at "\" gives "b.txt" or
        // "C:\a\".
        return after ? t.mid(at + sep.size()) : t.left(at + sep.size());
    });
}

QString GetFilename(const QString& path) { return Modify(path, QStringLiteral("\\"), true); }
QString GetParentDir(const QString& path) { return Modify(path, QStringLiteral("\\"), false); }
QString GetFileExtension(const QString& path) { return Modify(path, QStringLiteral("."), true); }

QString GetFileTitle(const QString& path)
{
    return guarded("GFileSystem", "GetFileTitle", QString(), [&] {
        QString name = path;
        // GetFilename gives "" for a name without a separator, so it is asked only when there is
        // one.
        if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')))
            name = GetFilename(name);
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // Only the last dot ends the title: "a.tar.gz" gives "a.tar", and ".profile" gives "".
        return dot < 0 ? name : name.left(dot);
    });
}

bool copyFile(const QString& source, const QString& destination, bool overwrite)
{
    return guarded("GFileSystem", "copyFile", false, [&] {
        // An existing destination is answered with a plain false; no error is raised for it.
        if (!overwrite && QFileInfo::exists(destination))
            return false;
        return GSafeFile::copy(source, destination);
    });
}

QString newTempName(const QString& extension)
{
    return guarded("GFileSystem", "newTempName", QString(), [&] {
        QString pattern = TempDir() + QStringLiteral("XXXXXXX");
        if (!extension.isEmpty())
            pattern += QLatin1Char('.') + extension;
        QTemporaryFile file(pattern);
        // Otherwise the file would be deleted as soon as this object goes out of scope, and the
        // returned name would no longer be reserved. The file now stays until the caller or the
        // clean-up of the temporary folder removes it.
        file.setAutoRemove(false);
        if (!file.open())
            raiseError(75, QStringLiteral("GFileSystem.newTempName"), file.errorString());
        return file.fileName();
    });
}

std::shared_ptr<CSet> getFiles(const QString& folder, const QString& pattern)
{
    return getDirectoryContents(folder, pattern, false, false);
}

std::shared_ptr<CSet> getFolders(const QString& folder, const QString& pattern)
{
    return getDirectoryContents(folder, pattern, true, false);
}

std::shared_ptr<CSet> getFullPathFolders(const QString& folder, const QString& pattern)
{
    return getDirectoryContents(folder, pattern, true, true);
}

std::shared_ptr<CSet> getDirectoryContents(const QString& folder, const QString& pattern,
                                           bool foldersWanted, bool fullPaths)
{
    // Made outside the guarded body, so a failure still returns a set, holding whatever was added
    // before it, and never null.
    auto set = std::make_shared<CSet>();
    guarded("GFileSystem", "getDirectoryContents", [&] {
        // The trailing separator is needed below, where full paths are formed as base + name.
        const QString base = withSeparator(folder);
        // "*.*" is every name on Windows; here it would want a dot.
        const QString filter = pattern.isEmpty() || pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
        const QDir dir(base);
        const QDir::Filters kind = foldersWanted ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files;
        for (const QString& name : dir.entryList({filter}, kind | QDir::System)) {
            // Qt treats dot names as hidden on Unix but goes by the file attribute on Windows, so
            // they are left out here by name.
            if (name.startsWith(QLatin1Char('.')))
                continue;
            set->Add(fullPaths ? base + name : name);
        }
    });
    return set;
}

bool FileExists(const QString& path)
{
    return guarded("GFileSystem", "FileExists", false, [&] {
        if (path.isEmpty())
            return false;
        // Without a wildcard any existing entry counts, a folder included.
        if (!path.contains(QLatin1Char('*')) && !path.contains(QLatin1Char('?')))
            return QFileInfo::exists(path);
        const QString parent = GetParentDir(path);
        const QDir dir(parent.isEmpty() ? QStringLiteral(".") : parent);
        return !dir.entryList({GetFilename(path)}, QDir::AllEntries | QDir::Hidden | QDir::System
                                                      | QDir::NoDotAndDotDot).isEmpty();
    });
}

// Looks for forbidden characters only, so "" passes; isValidFileOrFolderName adds the other rules.
bool IsValidName(const QString& name)
{
    return guarded("GFileSystem", "IsValidName", false, [&] {
        for (QChar c : QStringLiteral("\\/:*?<>|\""))
            if (name.contains(c))
                return false;
        return true;
    });
}

bool isValidFileOrFolderName(const QString& name)
{
    return guarded("GFileSystem", "isValidFileOrFolderName", false, [&] {
        // The empty name must be refused here, because front() and back() below need at least one
        // character.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || !IsValidName(name))
            return false;
        for (QChar c : name)
            if (c.unicode() < 32 || c.unicode() == 127)
                return false;
        const QChar first = name.front(), last = name.back();
        if (first == QLatin1Char(' ') || first == QLatin1Char('.') || last == QLatin1Char(' ')
            || last == QLatin1Char('.'))
            return false;
        static const QStringList reserved{
            QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
            QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
            QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
            QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
            QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
            QStringLiteral("LPT8"), QStringLiteral("LPT9")};
        // Windows takes a device name with an extension for the device itself, so only the part
        // before the first dot counts: "nul.txt" becomes "NUL" and is refused, while "console"
        // passes. Upper case is needed to match the list, and trimming catches "con .txt".
        const QString device = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
        return !reserved.contains(device);
    });
}

bool saveString(const QString& path, const QString& text)
{
    return guarded("GFileSystem", "saveString", false, [&] {
        if (!GSafeFile::write(path, text.toUtf8()))
            raiseError(75, QStringLiteral("GFileSystem.saveString"), path + QStringLiteral(": ") + GSafeFile::lastReason());
        return true;
    });
}

bool saveStringToFile(const QString& path, const QString& text, bool keepExisting)
{
    return guarded("GFileSystem", "saveStringToFile", false, [&] {
        // The existing file is not read, so its contents may differ from text and the answer is
        // still True.
        if (keepExisting && QFileInfo::exists(path))
            return true;
        // saveString has its own guard, so a failed write arrives here as false, not as an error.
        return saveString(path, text);
    });
}

} // namespace GFileSystem
