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

// Reads the ini of the dispatch of that name into record (named so). False, and
// the record untouched, for a refused name or when the dispatch has no ini.
bool read(const QString& root, const QString& name, CDispatchRecord& record);
// Writes the record's ini into the folder of its name (which must exist).
// False, and nothing written, for a refused name or a file that could not be
// written (the old file then stays whole; the reason in GSafeFile::lastReason).
// With sections, only the values of those sections are written.
bool write(const QString& root, const CDispatchRecord& record, const QStringList& sections = {});

} // namespace GDispatchFiles
