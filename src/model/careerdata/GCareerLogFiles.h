#pragma once

#include <QString>
#include <optional>

// The career log's files beside the engine: its backup pair ("<name>backup.mst"
// and ".xrf") and what is done at start with a log that cannot be read. name is
// the master file's path without ".mst".
namespace GCareerLogFiles {

QString backupName(const QString& name);

// Makes the backup pair from the log, only when the log reads back whole (every
// record copy and every pointer); the new pair is written beside the old one and
// takes its place only when both files are written and read back whole. False
// (the old pair kept) otherwise; a pair the disk or the folder refused is told
// to the person with the reason.
bool backup(const QString& name);
// Ends a backup that a crash stopped between its two renames, or drops one that
// never got that far; the pair is whole again either way.
void finishPendingBackup(const QString& name);

// What became of a log that cannot be read.
enum class Repair {
    Done,       // the log's name holds a log to open, or nothing (a new one is to be made)
    KeptAsItIs, // left as it was: the person said no, or a file could not be moved or copied
};
// A log that is there but cannot be read (a master file alone among them): it is
// kept aside under a new name and the backup is put in its place, and the person
// is told; without a usable backup the person is asked (no by default), and only
// a yes starts a new log (the damaged one is kept aside all the same, and so is
// a backup that cannot be used, which the new log's backup would replace); the
// question names every file it would keep aside. beforeWriting: asked again
// where the log would be written, after a no at the start.
Repair repairDamaged(const QString& name, bool beforeWriting = false);
// A log whose master file is missing, as one that cannot be read: the backup is
// put in its place when there is a usable one; else a new log is to be made. A
// cross-reference file left alone and a backup that cannot be used are kept
// aside first, never written over. A log that holds no record while its backup
// does is kept aside and the backup restored as well. The person is told what
// was done and what was kept where; at a first start (no file of the log or of
// its backup) nothing is done or said, nor for a log that is there otherwise.
// True when the log's name now holds a log to open or nothing; False when a file
// could not be moved or copied (the reason in GSafeFile::lastReason).
bool restoreMissing(const QString& name);
// Where a damaged or lone file is kept aside: "<name>-dañada-<yyyyMMdd-HHmmss>",
// with "-2", "-3"... when files of that name are there already.
QString asideName(const QString& name);

// A page of the wizard being written into the log: marked beside it
// ("<name>.~bm-page", with the page's title and a digest of the record written)
// from before the write until it returned, so that a run stopped in between is
// known at the next open.
void beginPage(const QString& name, const QString& title, const QString& record);
void endPage(const QString& name);
// At open, with the record the log holds: the title of the page a stopped run
// was writing when the log does not hold what it wrote ("" for a page without a
// title), none otherwise. The mark goes either way.
std::optional<QString> unfinishedPage(const QString& name, const QString& record);

} // namespace GCareerLogFiles
