#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Reader of an archive file on disk (in practice the themes archive, a RAR
// archive): its member list, one member's contents as text, or every member
// extracted into a folder. Every call opens the archive, works and closes it.
// A member read for its text is read into memory; extraction refuses members
// with absolute paths or ".." parts, and links. Made with the delete flag, the
// reader deletes its archive file when it is dropped.
class CRarArchive {
public:
    CRarArchive() = default;
    ~CRarArchive();
    CRarArchive(const CRarArchive&) = delete;
    CRarArchive& operator=(const CRarArchive&) = delete;

    void Create(const QString& sArchive, bool fKillOnExit);
    // The members' names in archive order, "/" between folders; none when the
    // archive cannot be opened.
    std::optional<QStringList> Files();
    // The names sorted in descending order without regard to letter case, joined
    // with CR LF.
    QString FilesAsString();
    // The member's contents (UTF-8, or one character per byte by 1252); "" when
    // it is missing or reading fails (reported). Names compare exactly, letter
    // case included; "\" in the name stands for "/".
    QString File(const QString& sFileName);
    // Extracts every safe member below the folder, keeping its stored path.
    void Extract(const QString& sOutputDir);

private:
    QString m_archive;
    bool m_killOnExit = false;
};
