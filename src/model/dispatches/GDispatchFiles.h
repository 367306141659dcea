#pragma once

#include <QString>
#include <QStringList>

struct CDispatchRecord;

// The files of a dispatch: a folder named after the dispatch under the
// dispatches folder, holding "<name>.ini" and the two documents
// "<name>_cv.rtf" and "<name>_cover.rtf". A name becomes a folder name, so a
// name that is not one plain file name (separators, "." or "..", control
// characters, a device name) gets no path at all.
namespace GDispatchFiles {

// root is the dispatches folder, ending in "/".
QString folder(const QString& root, const QString& name);
// The folder's file "<name><suffix>"; "" for a refused name.
QString filePath(const QString& root, const QString& name, const QString& suffix);
QString iniPath(const QString& root, const QString& name);
QString resumePath(const QString& root, const QString& name);
QString coverPath(const QString& root, const QString& name);
// Where a damaged document is kept aside in its folder, named as a damaged career
// log is ("<name>_cv-dañada-<yyyyMMdd-HHmmss>.rtf"), never the name of a file
// that is there already.
QString asidePath(const QString& path);

// The dispatches under root: every folder (not a link) whose name is a
// dispatch's, whether its ini can be read or not, in no set order.
QStringList names(const QString& root);

// Why the ini of a dispatch folder cannot be read, when it cannot: it is not
// there, the system does not let it be read, or it holds no dispatch (empty,
// other bytes, no known kind). A look changes nothing.
enum class Problem { None, Missing, Unreadable, Damaged };
Problem problem(const QString& root, const QString& name);
// The problem in the person's words ("falta el archivo de sus datos («Ventas.ini»)"); "" for None.
QString problemWords(Problem problem, const QString& name);

// Reads the ini of the dispatch of that name into record (named so). False, and
// the record untouched, for a refused name or an ini that cannot be read (problem).
bool read(const QString& root, const QString& name, CDispatchRecord& record);

// A new dispatch is made in a hidden folder beside the others (".~bm-new-" and six
// letters, never a dispatch's name), then put in its place with one rename: a run
// stopped halfway leaves no dispatch half made. beginNew makes the hidden folder
// with the dispatch's folder inside and gives the root its files go to ("" when
// it cannot be made); finishNew moves the dispatch to root (False, nothing moved,
// when a folder of that name is there or the rename fails); dropNew removes what
// a new dispatch left under its hidden folder, its own files only.
QString beginNew(const QString& root, const QString& name);
bool finishNew(const QString& root, const QString& newRoot, const QString& name);
void dropNew(const QString& newRoot, const QString& name);
// What a stopped run left of new dispatches, at start: one whole (its ini
// readable, both documents there) is put in its place (completed), any other is
// removed (dropped); one whose name a folder took meanwhile stays as it is.
struct Unfinished {
    QStringList completed;
    QStringList dropped;
};
Unfinished finishLeftovers(const QString& root);
// Writes the record's ini into the folder of its name (which must exist).
// False, and nothing written, for a refused name or a file that could not be
// written (the old file then stays whole; the reason in GSafeFile::lastReason).
// With sections, only the values of those sections are written.
bool write(const QString& root, const CDispatchRecord& record, const QStringList& sections = {});

} // namespace GDispatchFiles
