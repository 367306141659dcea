#pragma once

#include "core/EDefaultAnswer.h"

#include <QString>

class QWidget;

// The one place that shows a plain message box (the rich boxes go through
// GHyperMessageBox): every box asks GModalHook first, and without a screen
// nothing is shown. A box opens above its owner, modal and active; without an
// owner named it belongs to the window the person works in (GOwnerWindow).
namespace GPlainBox {

enum class Icon { None, Information, Warning, Critical, Question };

void show(const QString& kind, Icon icon, const QString& caption, const QString& text, QWidget* owner = nullptr);
// Yes and No: 6 for yes, 7 for no (also Esc, the close box and no screen).
int askYesNo(const QString& kind, Icon icon, const QString& caption, const QString& text,
             QWidget* owner = nullptr);
// The same, with the answer Enter gives: EDefaultAnswer::No for a question whose
// yes discards or replaces data (the box above defaults to yes).
int askYesNo(const QString& kind, Icon icon, const QString& caption, const QString& text, EDefaultAnswer byDefault,
             QWidget* owner = nullptr);
// OK and Cancel (Enter: OK): 1 for OK, 2 for cancel (also Esc, the close box and no screen).
int askOkCancel(const QString& kind, Icon icon, const QString& caption, const QString& text,
                QWidget* owner = nullptr);
// Yes, No and Cancel (Enter: yes): 6 for yes, 7 for no, 2 for cancel (also Esc, the close box and
// no screen, so that nothing is decided unasked). A hook's answer other than 6 or 2 is no.
int askYesNoCancel(const QString& kind, Icon icon, const QString& caption, const QString& text,
                   QWidget* owner = nullptr);

} // namespace GPlainBox
