#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QSaveFile;

// The one way the program replaces a file it writes: the bytes go to a new file
// beside it, every byte is checked through, the new file is synced and only then
// takes the old one's name (and the folder is synced). Whatever fails on the way
// (a full disk, a read-only folder) leaves the old file whole, and the reason
// is kept in words for the person (lastReason).
namespace GSafeFile {

// True when the file now holds exactly the bytes.
bool write(const QString& path, const QByteArray& bytes);
// The same in steps, for a writer that streams: open the new file, put each
// piece (a failed piece cancels the file), commit. Each gives False with a reason.
bool open(QSaveFile& out);
bool put(QSaveFile& out, const QByteArray& bytes);
bool commit(QSaveFile& out);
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

// The syncs that make a write durable, given by the platform layer (file by its
// handle, folder by its path). Without them the bytes are written and renamed
// all the same.
struct Syncer {
    std::function<bool(int handle)> file;
    std::function<bool(const QString& folder)> folder;
};
void setSyncer(Syncer syncer);
bool syncFolder(const QString& folder);

// Removes the new files that writes of these files left beside them when a run
// stopped before the rename: "<file name>.<six letters>", the name the writer
// gives the new file, beside a file of that name that is there; nothing else.
// Only while no write of these files runs (at start). The paths removed.
QStringList removeLeftovers(const QStringList& files);

} // namespace GSafeFile

// Only for tests: a write whose path the predicate accepts fails as it would on
// a full disk, after the new file was begun (nothing of the old file changes).
namespace GSafeFileTesting {
void failWhen(std::function<bool(const QString& path)> predicate);
}
