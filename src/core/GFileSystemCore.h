#pragma once

#include "core/GFileSystemRead.h"

#include <QString>
#include <memory>

class CSet;

// The window-free part of GFileSystem (services/GFileSystem.h has the rest):
// the run's temporary folder, path splitting, copies and listings, low enough
// for the model. Every routine reports its own failure (module "GFileSystem")
// and gives its default.
namespace GFileSystem {

// "\" and "/" alike, so paths stored in the Windows form still split.
bool isSeparator(QChar c);
// The folder with one trailing "/" ("" stays "").
QString withSeparator(const QString& folder);

// The run's own temporary folder (private, removed at exit).
QString TempDir();

// The common splitter: trims, drops one trailing separator, then seeks sep from
// the end ("\" stands for either separator): the part after it, or up to and
// including it; "" when it is not there.
QString Modify(const QString& text, const QString& sep, bool after);
QString GetFilename(const QString& path);
QString GetParentDir(const QString& path);
QString GetFileExtension(const QString& path);
QString GetFileTitle(const QString& path);

bool copyFile(const QString& source, const QString& destination, bool overwrite);
// A new empty file in the run's temporary folder, with the extension when given.
QString newTempName(const QString& extension);

// Listings as a new set of texts (in the set's own order). An empty pattern is
// every name; names beginning with "." are hidden and left out.
std::shared_ptr<CSet> getFiles(const QString& folder, const QString& pattern);
std::shared_ptr<CSet> getFolders(const QString& folder, const QString& pattern);
std::shared_ptr<CSet> getFullPathFolders(const QString& folder, const QString& pattern);
std::shared_ptr<CSet> getDirectoryContents(const QString& folder, const QString& pattern,
                                           bool foldersWanted, bool fullPaths);

// A file, or with * or ? in its name a match of the pattern, exists.
bool FileExists(const QString& path);
bool IsValidName(const QString& name);
// Not empty, not "." or "..", no \ / : * ? < > | " NUL or control character, no
// leading or trailing blank or dot, and not a reserved device name (CON, PRN, AUX,
// NUL, COM1-9, LPT1-9) before its first dot, in any letter case.
bool isValidFileOrFolderName(const QString& name);
// Replaces the whole file atomically with the text as UTF-8; True when written.
bool saveString(const QString& path, const QString& text);
// An existing file is left alone (True) when keepExisting; else written. True when
// the file holds the text afterwards.
bool saveStringToFile(const QString& path, const QString& text, bool keepExisting);

} // namespace GFileSystem
