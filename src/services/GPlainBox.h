#pragma once

#include <QString>

// The one place that shows a plain message box (the rich boxes go through
// GHyperMessageBox): every box asks GModalHook first, and without a screen
// nothing is shown.
namespace GPlainBox {

enum class Icon { None, Information, Warning, Critical };

void show(const QString& kind, Icon icon, const QString& caption, const QString& text);

} // namespace GPlainBox
