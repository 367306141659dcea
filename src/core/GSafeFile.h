#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QDateTime;

// The one way the program replaces a file it writes: the bytes go to a new file
// beside it, every byte is checked through, the new file is synced and only then
// takes the old one's name (and the folder is synced). Whatever fails on the way
// (a full disk, a read-only folder) leaves the old file whole, and the reason
// is kept in words for the person (lastReason).
//
// The new file's name is the file's, then ".~bm-", the length and the CRC-32 of
// the bytes it is to hold, and six random letters ("a.rtf.~bm-2048-1c291ca3-QxPzAb"):
// no one names a file so, and a new file a stopped run left behind shows by its
// own bytes whether it was written whole.
namespace GSafeFile {

// True when the file now holds exactly the bytes.
bool write(const QString& path, const QByteArray& bytes);
// The same in steps, for a writer that streams: open looks whether the folder
// takes a new file, the pieces are kept and the file is written at commit. Each
// gives False with a reason.
class NewFile {
public:
    explicit NewFile(const QString& path) : m_path(path) {}
    QString fileName() const { return m_path; }
    // Nothing is written: a later commit fails.
    void cancel()
    {
        m_cancelled = true;
        m_bytes.clear();
    }
    bool cancelled() const { return m_cancelled; }
    void append(const QByteArray& bytes) { m_bytes += bytes; }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QString m_path;
    QByteArray m_bytes;
    bool m_cancelled = false;
};
bool open(NewFile& out);
bool put(NewFile& out, const QByteArray& bytes);
bool commit(NewFile& out);
// A whole copy; the destination is replaced only when the copy is complete.
bool copy(const QString& source, const QString& destination);
// Renames from over to (replacing it), then syncs the folder.
bool replace(const QString& from, const QString& to);
// How many files this process has put in place (a write, copy or replace that
// took a name), for readers that keep files open and look at names seldom.
quint64 replacements();

// Why the last failed write, copy or replace of this thread failed, as a short
// Spanish phrase ("no queda espacio libre en el disco"); "" after a success.
QString lastReason();
void setLastReason(const QString& reason);
// The likely reason why a file that a writer of its own (the ISIS engine) failed
// to write could not be written: a folder that takes no changes, a full disk, or
// the system's refusal.
QString reasonAt(const QString& path);
// What the person can do about a reason above, as the start of a sentence the
// message ends ("Libera espacio en el disco" only for a full disk).
QString adviceFor(const QString& reason);

// The syncs that make a write durable, given by the platform layer (file by its
// handle, folder by its path). Without them the bytes are written and renamed
// all the same.
struct Syncer {
    std::function<bool(int handle)> file;
    std::function<bool(const QString& folder)> folder;
};
void setSyncer(Syncer syncer);
bool syncFolder(const QString& folder);

// What a stopped run's writes left in some folders, and what became of it.
struct Leftovers {
    // New files that were not written whole, or hold what their file holds: gone.
    QStringList removed;
    // Whole new files that differ from their file: the last save of it, which
    // the run did not put in place. Each is kept under recovered[i], named by its
    // file and the date it was written.
    QStringList documents;
    QStringList recovered;
    // Files that were not there, whose whole first save now takes their name:
    // the write finished.
    QStringList completed;
};
// Clears the new files writes left in these folders (not below them) when a run
// stopped before the rename, known by the name only this writer gives: nothing
// else is touched (a person's "CLog.mst.backup" or "a.rtf.origen" stays). Only
// while no write in these folders runs (at start).
Leftovers clearLeftovers(const QStringList& folders);
// Saves to a person's own folders (a copy saved where they choose) are recorded
// in the record file, in the program's data folder, before the new file is
// begun and until it took its name: only a new file recorded so, still under
// the name the record gives it, is ever finished or removed at the next start.
// Without a record file the write is a plain one.
void setRecordFile(const QString& path);
bool writeRecorded(const QString& path, const QByteArray& bytes);
struct Recorded {
    // The files whose whole new file took their name (the file was still as
    // when the save began), and those whose new file was removed: cut short, or
    // the file changed since.
    QStringList finished;
    QStringList removed;
};
// What the recorded saves of a stopped run left; the record is emptied. Only
// while no write runs (at start).
Recorded finishRecorded();

// The name "<file>-recuperada-<yyyyMMdd-HHmmss>" (the extension kept) for a copy
// of the file written at that time, never that of a file that is there.
QString recoveredName(const QString& path, const QDateTime& when);

} // namespace GSafeFile

// Only for tests: a write whose path the predicate accepts fails as it would on
// a full disk, after the new file was begun (nothing of the old file changes).
namespace GSafeFileTesting {
void failWhen(std::function<bool(const QString& path)> predicate);
}
