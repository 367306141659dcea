#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

// One pass over an archive file on disk (RAR, zip, 7z or a plain tar, read by
// libarchive), in the manner of the classic RAR library: open it, then read
// the member headers one after another, skipping or reading each member's data.
// Member names come back as stored, with "/" between folders. Answers: 0 done,
// EndOfArchive at the end, any other value the library's error code.
class ArchiveFile {
public:
    static constexpr int EndOfArchive = 10;
    // A member longer than MaxMemberSize bytes (a small archive can hold
    // gigabytes of one repeated byte): refused, whatever its header says.
    static constexpr int TooLarge = 11;
    static constexpr qint64 MaxMemberSize = qint64(64) << 20;
    enum class Kind { File, Folder, Other };

    explicit ArchiveFile(const QString& path);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    // 0 when the archive opened, else the library's error code.
    int openResult() const;
    int readHeader();
    QString memberName() const;
    // Links and special files are Other.
    Kind memberKind() const;
    int skip();
    // The current member's whole contents (empty when refused).
    int read(QByteArray& contents);
    // Copies the current member to `out` in chunks; on TooLarge or an error
    // what was copied stays, for the caller to discard.
    int readTo(QIODevice& out);
    // The library's text for the last failure.
    QString errorText() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
