#include "core/registry/FileAssociations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

bool g_allowXdgMime = true;

// The lines of one "[section]" of a desktop-style file, as key -> raw value.
QList<std::pair<QString, QString>> sectionEntries(const QString& path, const QString& section)
{
    QList<std::pair<QString, QString>> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    bool inSection = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        if (!inSection || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return entries;
}

QStringList applicationDirs()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

// A desktop-file id names "a-b.desktop" as "a/b.desktop" below an applications folder too.
QString locateDesktopFile(const QString& id)
{
    if (id.isEmpty() || id.contains(QLatin1String("..")))
        return {};
    for (const QString& dir : applicationDirs()) {
        const QString direct = dir + QLatin1Char('/') + id;
        if (QFileInfo(direct).isFile())
            return direct;
        QString nested = id;
        nested.replace(QLatin1Char('-'), QLatin1Char('/'));
        if (QFileInfo(dir + QLatin1Char('/') + nested).isFile())
            return dir + QLatin1Char('/') + nested;
    }
    return {};
}

// The mimeapps.list files in XDG order: config folders first (desktop-specific
// before generic), then the data folders' applications folders.
QStringList mimeappsLists()
{
    QStringList desktops;
    for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'),
                                                                            Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList files;
    auto addFrom = [&](const QString& dir) {
        for (const QString& d : desktops)
            files << dir + QLatin1Char('/') + d + QStringLiteral("-mimeapps.list");
        files << dir + QStringLiteral("/mimeapps.list");
    };
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        addFrom(dir);
    for (const QString& dir : applicationDirs())
        addFrom(dir);
    return files;
}

QStringList idsFor(const QString& path, const QString& section, const QStringList& mimeNames)
{
    QStringList ids;
    for (const auto& [key, value] : sectionEntries(path, section))
        if (mimeNames.contains(key))
            ids << value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return ids;
}

QString firstInstalled(const QStringList& ids)
{
    for (const QString& id : ids)
        if (!locateDesktopFile(id.trimmed()).isEmpty())
            return id.trimmed();
    return {};
}

QString defaultFromLists(const QStringList& mimeNames)
{
    const QStringList lists = mimeappsLists();
    for (const char* section : {"Default Applications", "Added Associations"}) {
        for (const QString& list : lists) {
            const QString id = firstInstalled(idsFor(list, QLatin1String(section), mimeNames));
            if (!id.isEmpty())
                return id;
        }
    }
    for (const QString& dir : applicationDirs()) {
        const QString id = firstInstalled(idsFor(dir + QStringLiteral("/mimeinfo.cache"),
                                                 QStringLiteral("MIME Cache"), mimeNames));
        if (!id.isEmpty())
            return id;
    }
    return {};
}

QString defaultFromXdgMime(const QString& mimeName)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, {QStringLiteral("query"), QStringLiteral("default"), mimeName});
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const QString id = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return locateDesktopFile(id).isEmpty() ? QString() : id;
}

std::optional<FileAssociation> forMimeNames(const QStringList& names)
{
    QString id;
    if (g_allowXdgMime)
        id = defaultFromXdgMime(names.first());
    if (id.isEmpty())
        id = defaultFromLists(names);
    if (id.isEmpty())
        return std::nullopt;
    const QString command = FileAssociations::execCommand(locateDesktopFile(id));
    if (command.isEmpty())
        return std::nullopt;
    return FileAssociation{id, command};
}

} // namespace

namespace FileAssociations {

QString execCommand(const QString& desktopFilePath)
{
    QString exec;
    for (const auto& [key, value] : sectionEntries(desktopFilePath, QStringLiteral("Desktop Entry")))
        if (key == QLatin1String("Exec")) {
            exec = value;
            break;
        }
    QString out;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (c != QLatin1Char('%') || i + 1 >= exec.size()) {
            out += c;
            continue;
        }
        const QChar code = exec.at(++i);
        if (code == QLatin1Char('%'))
            out += QLatin1Char('%');
        else if (QStringLiteral("fFuU").contains(code))
            out += QStringLiteral("%1");
        // Every other field code (%i %c %k and the deprecated ones) is dropped.
    }
    return out.simplified();
}

std::optional<FileAssociation> forExtension(const QString& extension)
{
    // The two kinds the program asks for are named here, so the answer does not
    // depend on where the desktop keeps its MIME database.
    QStringList names;
    if (extension.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
        names = {QStringLiteral("application/rtf"), QStringLiteral("text/rtf")};
    else if (extension.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        names = {QStringLiteral("application/pdf"), QStringLiteral("application/x-pdf")};
    else {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + extension,
                                                               QMimeDatabase::MatchExtension);
        if (!type.isValid() || type.isDefault())
            return std::nullopt;
        names = QStringList{type.name()} + type.aliases();
    }
    return forMimeNames(names);
}

std::optional<FileAssociation> forUrlScheme(const QString& scheme)
{
    if (scheme.isEmpty())
        return std::nullopt;
    return forMimeNames({QStringLiteral("x-scheme-handler/") + scheme.toLower()});
}

} // namespace FileAssociations

namespace FileAssociationsTesting {
void allowXdgMime(bool allowed) { g_allowXdgMime = allowed; }
} // namespace FileAssociationsTesting
