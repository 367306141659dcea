/*
 * Decides which folder the batch generator may empty, and empties or builds it. A marker file
 * identifies a folder as the generator's own; refusal checks for it, remove acts only after that
 * check, and prepare calls remove before making everything anew. The functions return an empty
 * string on success and otherwise a message for the user.
 */
#include "devtools/GPuntaPalaOutput.h"

#include "core/GString.h"
#include "services/GFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace GPuntaPalaOutput {

namespace {

QString message(int id, const QString& folder) { return GString::rcString(id).arg(folder); }

// The absolute form with links resolved where the folder exists.
QString resolved(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The root, the home folder or a folder above it.
bool holdsUserData(const QString& path)
{
    if (path == QDir::rootPath() || QDir(path).isRoot())
        return true;
    QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (home.isEmpty())
        home = QDir::cleanPath(QDir::homePath());
    // The added slash compares whole folder names: for the home "/home/ana", "/home" is caught but
    // "/home/an" is not.
    return path == home || home.startsWith(path + QLatin1Char('/'));
}

} // namespace

QString markerName() { return QStringLiteral(".brandelmosquin-puntapala"); }

QStringList subfolders()
{
    return {QStringLiteral("pdf"), QStringLiteral("rtf"), QStringLiteral("doc"), QStringLiteral("html"),
            QStringLiteral("images")};
}

QString refusal(const QString& folder)
{
    const QString trimmed = folder.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('~')))
        return message(44040, folder);
    const QString path = resolved(trimmed);
    if (holdsUserData(path))
        return message(44040, folder);
    const QFileInfo info(path);
    // A folder that does not exist yet holds nothing to lose, so it is accepted.
    if (!info.exists())
        return {};
    if (!info.isDir())
        return message(44042, folder);
    const QDir dir(path);
    // Hidden entries count as content; the marker itself starts with a dot.
    const bool empty = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    if (!empty && !QFileInfo(dir.filePath(markerName())).isFile())
        return message(44041, folder);
    return {};
}

QString remove(const QString& folder)
{
    const QString refused = refusal(folder);
    if (!refused.isEmpty())
        return refused;
    const QString path = resolved(folder.trimmed());
    if (!QFileInfo::exists(path))
        return {};
    for (const QString& name : subfolders())
        GFileSystem::removeChildFolder(path, name);
    QDir dir(path);
    const QStringList left = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // With other files left, the marker stays too; without it the next call would refuse the
    // folder.
    if (left == QStringList{markerName()} || left.isEmpty()) {
        QFile::remove(dir.filePath(markerName()));
        QDir().rmdir(path);
    }
    return {};
}

QString prepare(const QString& folder)
{
    const QString removed = remove(folder);
    if (!removed.isEmpty())
        return removed;
    const QString path = resolved(folder.trimmed());
    QDir dir(path);
    bool made = dir.mkpath(QStringLiteral("."));
    // Written before the subfolders, so that a folder only partly built is still recognised next
    // time.
    QFile marker(dir.filePath(markerName()));
    made = made && marker.open(QIODevice::WriteOnly | QIODevice::Truncate);
    marker.close();
    for (const QString& name : subfolders())
        made = made && dir.mkpath(name);
    made = made && dir.mkpath(QStringLiteral("images/thumbnails"));
    return made ? QString() : message(44043, folder);
}

} // namespace GPuntaPalaOutput
