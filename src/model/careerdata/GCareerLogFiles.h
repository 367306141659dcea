#pragma once

#include <QString>

// The career log's files beside the engine: its backup pair ("<name>backup.mst"
// and ".xrf") and what is done at start with a log that cannot be read. name is
// the master file's path without ".mst".
namespace GCareerLogFiles {

QString backupName(const QString& name);

// Makes the backup pair from the log, only when the log reads back whole (every
// record copy and every pointer); the new pair is written beside the old one and
// takes its place only when both files are written and read back whole. False
// (the old pair kept) otherwise.
bool backup(const QString& name);
// Ends a backup that a crash stopped between its two renames, or drops one that
// never got that far; the pair is whole again either way.
void finishPendingBackup(const QString& name);

// A log that is there but cannot be read: it is kept aside under a new name and
// the backup is put in its place, and the person is told; without a usable
// backup the person is asked, and only a yes starts a new log (the damaged one is
// kept aside all the same). True when the log's name now holds a log to open or
// nothing (a new one is to be made); False when it was left as it was.
bool repairDamaged(const QString& name);
// Where a damaged log is kept aside: "<name>-dañada-<yyyyMMdd-HHmmss>".
QString asideName(const QString& name);

} // namespace GCareerLogFiles
