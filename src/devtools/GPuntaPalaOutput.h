#pragma once

#include <QString>
#include <QStringList>

// The batch generator's output folder. The generator marks a folder it made
// with a file of its own and only ever deletes its own subfolders there, so an
// output folder named by mistake ("~", "/", the home folder, a folder of the
// user's) is refused instead of wiped.
namespace GPuntaPalaOutput {

// The marker file the generator writes into its output folder.
QString markerName();
// The generator's own subfolders: "pdf", "rtf", "doc", "html", "images".
QStringList subfolders();

// Empty when the folder may be used (and cleaned) as the output folder: it is
// missing, empty, or holds the marker. Otherwise the message that refuses it.
QString refusal(const QString& folder);
// Deletes the generator's own subfolders, then the marker and the folder when
// nothing else is left in it. A missing folder is fine. Empty when done,
// otherwise the message that refuses or the failure.
QString remove(const QString& folder);
// remove, then makes the folder, its marker, the subfolders and "images/thumbnails".
QString prepare(const QString& folder);

} // namespace GPuntaPalaOutput
