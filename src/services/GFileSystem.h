#pragma once

#include "core/GFileSystemCore.h"

#include <QByteArray>
#include <QString>
#include <memory>

class CSet;
class IDateEx;

// Files and folders. Every routine reports its own failure (module "GFileSystem")
// and gives its default, so no caller sees one. Folder results end in "/"; the
// path splitters accept "\" and "/" alike, so paths stored in the Windows form
// still split.
namespace GFileSystem {

// Special folders by the design's ids: 26 application data, 5 documents,
// 16 desktop, 20 fonts. The others (35 common application data, 38 program files)
// have no Linux counterpart and give "".
QString GetSpecialFolder(qint32 id);
QString CommonAppDataFolder();
QString ProgramFilesFolder();
QString MyDocumentsFolder();
QString AppDataFolder();
QString DesktopFolder();
QString FontsFolder();
// No Linux counterpart: "".
QString WindowsFolder();
QString SystemFolder();
QString CurrentFolder();
// Linux has no short names: the path itself when it exists, else "".
QString getShortPath(const QString& path);
// Reported inside; the result says whether it worked.
bool cdd(const QString& path);
// One folder, no parents; an existing folder is a failure too (reported).
// Reported inside; the result says whether it worked.
bool createDir(const QString& path);

QString urlifyPath(const QString& path);
QString deUrlifyPath(const QString& text);

bool directoryExists(const QString& path);
bool isFileSystemError(qint32 number);
void reportWrongFileName(const QString& name);
// kind: 0 creation, 1 last access, 2 last write. True when the first file's time
// stamp is later than the second's; a missing file counts as time zero.
bool isFileEarlier(const QString& first, const QString& second, qint32 kind);

// Copies the folder's contents into the destination (made when missing); symbolic
// links are not followed.
bool copyFolder(const QString& source, const QString& destination);


// Remove a folder with everything below it. A symbolic link is removed as a link:
// nothing outside the tree is touched. DelTree reports a failure; killDir is quiet,
// does nothing for an empty path and always gives False.
void DelTree(const QString& folder);
bool killDir(const QString& folder);
// Removes parent + name with everything below it, only when the name passes
// isValidFileOrFolderName and the folder is, once links are resolved, a direct
// child of the parent (so no name or link reaches outside it). Quiet; True when
// the folder is gone.
bool removeChildFolder(const QString& parent, const QString& name);
// Sends the matching files to the desktop's trash: 255 empty pattern, 254 no
// match, 253 a file could not be moved, 0 done.
qint32 recycleFiles(const QString& pattern);

// The calendar day (UTC) of a file's time stamp (kind as isFileEarlier; a file
// system without creation times gives the last write); CNever for a missing file.
std::shared_ptr<IDateEx> getDate(const QString& path, qint32 kind);
std::shared_ptr<IDateEx> CreationDate(const QString& path);
std::shared_ptr<IDateEx> LastAccessDate(const QString& path);
std::shared_ptr<IDateEx> LastWriteDate(const QString& path);

} // namespace GFileSystem
