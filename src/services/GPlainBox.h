#pragma once

#include <QString>

// The plain message box the services show until the program's own boxes take
// their place: every box asks GModalHook first, and without a screen nothing is
// shown.
namespace GPlainBox {

enum class Icon { Information, Warning, Critical };

void show(const QString& kind, Icon icon, const QString& caption, const QString& text);

} // namespace GPlainBox
