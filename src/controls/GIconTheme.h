#pragma once

#include <QIcon>
#include <QString>

// Icons of the system icon theme. Without a desktop theme (a bare session or
// the off-screen platform) the installed icon folders are searched and the
// theme installed with the program is used.
namespace GIconTheme {

// The named icon, or its symbolic form; a null icon when the theme has neither.
QIcon icon(const QString& name);
// The named icon of the current theme as it is; when that theme has no "folder"
// icon (no desktop theme), Adwaita is taken first.
QIcon plainIcon(const QString& name);

} // namespace GIconTheme
