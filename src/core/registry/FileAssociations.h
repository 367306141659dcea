#pragma once

#include <QString>
#include <optional>

// What the desktop opens a kind of file with: the application's desktop-file id
// (it plays the part of the registry's class name) and its command line, with
// the file placeholders %f %F %u %U written "%1" as the registry writes them.
struct FileAssociation {
    QString className;
    QString command;
};

namespace FileAssociations {

// The default application for files with this extension (without the dot), by
// the XDG rules: xdg-mime when the desktop has it, else the mimeapps.list files
// and the installed applications' caches. None when nothing is associated.
std::optional<FileAssociation> forExtension(const QString& extension);
// The default application for addresses of a scheme ("mailto"), by the same rules.
std::optional<FileAssociation> forUrlScheme(const QString& scheme);

// The command line of a desktop file's Exec key, placeholders made "%1";
// empty when the file has none.
QString execCommand(const QString& desktopFilePath);

} // namespace FileAssociations

// Only for tests: whether the outside xdg-mime program may be asked.
namespace FileAssociationsTesting {
void allowXdgMime(bool allowed);
}
