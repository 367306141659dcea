/*
 * Lists, reads and unpacks the members of one archive file, and can delete that file when the
 * object goes. Create only stores the path and flag; Files, File and Extract each open the archive
 * anew and walk it front to back, so no reading position is shared between calls. In each walk a
 * member's data is read or skipped before the next header is asked for. Extract checks a member's
 * path, then its kind, then the folders on its way before writing.
 */
#include "services/CRarArchive.h"

#include "core/CException.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "platform/archive/ArchiveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace {

constexpr qint32 kNotFound = vbObjectError;            // &H80040000
constexpr qint32 kCannotOpen = vbObjectError + 1;      // &H80040001
constexpr qint32 kProcessFailed = vbObjectError + 2;   // &H80040002
constexpr qint32 kHeaderFailed = vbObjectError + 3;    // &H80040003
constexpr qint32 kUnsafeMember = vbObjectError + 4;

// A stored path that stays below the folder it is extracted into: relative, no
// drive, no "..".
bool isSafeMemberPath(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    // Catches both C:\x and C:x, the second being relative to the current folder of that drive.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would end
    // up inside.
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

// Makes the folders below the root one by one. False when one of them is (or
// lies behind) a link or no folder can be made: nothing is written through a
// link, so nothing lands outside the root.
bool makeFoldersInside(const QString& root, const QStringList& parts)
{
    QString current = root;
    for (const QString& part : parts) {
        // "a//b/./c" makes a, a/b and a/b/c.
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        current += QLatin1Char('/') + part;
        const QFileInfo info(current);
        // Tested before exists(), which follows links and is false for a dangling one.
        if (info.isSymLink())
            return false;
        if (!info.exists() && !QDir().mkdir(current))
            return false;
        // Asked afresh because info may hold the state from before mkdir; this also refuses an
        // ordinary file standing in the way.
        if (!QFileInfo(current).isDir())
            return false;
    }
    return true;
}

// Needs the archive to stand just after a member's header; the whole member is held in memory
// before decoding.
QString readCurrent(ArchiveFile& archive)
{
    return guarded("CRarArchive", "extractCurrentFileToString", QString(), [&] {
        QByteArray bytes;
        const int r = archive.read(bytes);
        if (r != 0)
            raiseError(kProcessFailed, QStringLiteral("CRarArchive.extractCurrentFileToString"),
                       QStringLiteral("archive_read_data returned %1 (%2)").arg(r).arg(archive.errorText()));
        return GCodePage::decodeText(bytes);
    });
}

// Raises inside a guard of its own, so that Extract can go on to skip this member and try the
// next.
void refuse(const QString& member, const QString& why)
{
    guarded("CRarArchive", "Extract", [&] {
        raiseError(kUnsafeMember, QStringLiteral("CRarArchive.Extract"),
                   QStringLiteral("Member not extracted (%1): %2").arg(why, member.left(300)));
    });
}

} // namespace

CRarArchive::~CRarArchive()
{
    if (!m_killOnExit || m_archive.isEmpty())
        return;
    guardedRelease("CRarArchive", "Class_Terminate", [&] {
        std::error_code ec;
        // The error_code form reports failures through ec instead of throwing; a missing file
        // gives false with no error, which is told apart below.
        const bool removed = std::filesystem::remove(QFile::encodeName(m_archive).toStdString(), ec);
        if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted
            || ec == std::errc::device_or_resource_busy)
            return; // still in use: left alone, as the design does
        if (ec)
            raiseError(75, QStringLiteral("CRarArchive.Class_Terminate"),
                       QString::fromStdString(ec.message()) + QStringLiteral(": ") + m_archive);
        if (!removed)
            raiseError(53, QStringLiteral("CRarArchive.Class_Terminate"),
                       QStringLiteral("File not found: ") + m_archive);
    });
}

void CRarArchive::Create(const QString& sArchive, bool fKillOnExit)
{
    m_archive = sArchive;
    m_killOnExit = fKillOnExit;
}

// No value means the archive could not be opened; an empty list means no header could be read from
// it. A later header or skip failure ends the walk, and the names gathered so far are returned.
std::optional<QStringList> CRarArchive::Files()
{
    return guarded("CRarArchive", "Files", std::optional<QStringList>(), [&]() -> std::optional<QStringList> {
        ArchiveFile archive(m_archive);
        if (archive.openResult() != 0)
            return std::nullopt;
        QStringList names;
        while (archive.readHeader() == 0) {
            names.append(archive.memberName());
            if (archive.skip() != 0)
                break;
        }
        return names;
    });
}

QString CRarArchive::FilesAsString()
{
    return guarded("CRarArchive", "FilesAsString", QString(), [&] {
        const std::optional<QStringList> names = Files();
        if (!names)
            raiseError(91, QStringLiteral("CRarArchive.FilesAsString"),
                       QStringLiteral("Object variable or With block variable not set"));
        CStringList list;
        for (const QString& name : *names)
            list.Add(name);
        list.Sort(false);
        return list.ConCat(QStringLiteral("\r\n"));
    });
}

QString CRarArchive::File(const QString& sFileName)
{
    return guarded("CRarArchive", "File", QString(), [&] {
        const QString wanted = QString(sFileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
        ArchiveFile archive(m_archive);
        if (archive.openResult() != 0)
            raiseError(kCannotOpen, QStringLiteral("CRarArchive.File"), QStringLiteral("Unable to open archive"));
        int answer = archive.readHeader();
        // Only the end code leaves the loop normally; any other non-zero answer raises, whereas
        // Files and Extract just stop at it.
        while (answer != ArchiveFile::EndOfArchive) {
            if (answer != 0)
                raiseError(kHeaderFailed, QStringLiteral("CRarArchive.File"),
                           QStringLiteral("RARReadHeader returned %1").arg(answer));
            // The match is exact, case included, and the first of several equal names wins. Asking
            // for "docs\a.txt" finds "docs/a.txt".
            if (archive.memberName() == wanted)
                return readCurrent(archive);
            const int skipped = archive.skip();
            if (skipped != 0)
                raiseError(kProcessFailed, QStringLiteral("CRarArchive.File"),
                           QStringLiteral("archive_read_data_skip returned %1").arg(skipped));
            answer = archive.readHeader();
        }
        raiseError(kNotFound, QStringLiteral("CRarArchive.File"), QStringLiteral("File not found in archive"));
    });
}

void CRarArchive::Extract(const QString& sOutputDir)
{
    guarded("CRarArchive", "Extract", [&] {
        ArchiveFile archive(m_archive);
        if (archive.openResult() != 0)
            return;
        if (!QDir().mkpath(sOutputDir))
            raiseError(75, QStringLiteral("CRarArchive.Extract"), QStringLiteral("Cannot make ") + sOutputDir);
        // Taken after mkpath, since canonicalFilePath is empty for a path that does not exist.
        // Links in the output path itself are resolved here, so the later checks concern only what
        // lies below root.
        const QString root = QFileInfo(sOutputDir).canonicalFilePath();
        while (archive.readHeader() == 0) {
            const QString name = archive.memberName();
            const ArchiveFile::Kind kind = archive.memberKind();
            QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
            // For a file "docs/a.txt" this leaves docs in parts and a.txt in leaf; for a folder
            // all parts stay, so it is created whole.
            const QString leaf = kind == ArchiveFile::Kind::File ? parts.takeLast() : QString();
            const QString target = root + QLatin1Char('/') + parts.join(QLatin1Char('/')) + QLatin1Char('/') + leaf;
            if (!isSafeMemberPath(name)) {
                refuse(name, QStringLiteral("absolute path or \"..\""));
            } else if (kind == ArchiveFile::Kind::Other
                       || (kind == ArchiveFile::Kind::File && (leaf.isEmpty() || leaf == QLatin1String(".")))) {
                refuse(name, QStringLiteral("not a file or folder"));
            } else if (!makeFoldersInside(root, parts) || QFileInfo(target).isSymLink()) {
                refuse(name, QStringLiteral("a link or no folder on its way"));
            } else if (kind == ArchiveFile::Kind::File) {
                // Straight to disk in chunks: a member never sits whole in memory.
                QSaveFile out(target);
                // QSaveFile writes to a temporary file and replaces the target on commit, so a
                // failed member leaves an earlier file of that name as it was. The error ends the
                // whole extraction, but files already committed stay.
                if (!out.open(QIODevice::WriteOnly))
                    raiseError(75, QStringLiteral("CRarArchive.Extract"), QStringLiteral("Cannot write ") + target);
                const int r = archive.readTo(out);
                if (r != 0) {
                    out.cancelWriting();
                    raiseError(kProcessFailed, QStringLiteral("CRarArchive.Extract"),
                               QStringLiteral("archive_read_data returned %1 (%2)").arg(r).arg(archive.errorText()));
                }
                if (!out.commit())
                    raiseError(75, QStringLiteral("CRarArchive.Extract"), QStringLiteral("Cannot write ") + target);
                // readTo has used up this member's data, so the skip below is not for it.
                continue;
            }
            // Folders, already made by the check above, and refused members still have to be
            // passed before the next header.
            if (archive.skip() != 0)
                break;
        }
    });
}
