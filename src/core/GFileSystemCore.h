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

} // namespace GFileSystem
