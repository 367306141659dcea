#pragma once

#include <QFont>
#include <QIcon>

class QWidget;

// What the program's own small windows share: their fonts, the product's icon, their
// white background and their way of preparing.
namespace GDialogLook {

// The font by the name the windows were designed with; the desktop supplies the face.
QFont font(const QString& family, double points, bool bold = false);
// The product's icon (ICON resource 199).
QIcon productIcon();
// The icon of an ICON resource; an empty icon when there is none (reported).
QIcon resourceIcon(int id);
// Gives the window a plain white background.
void paintWhite(QWidget* window);

// One step of preparing a window: a failing step is skipped and the next one runs.
template <class F>
void preparingStep(F&& body) noexcept
{
    try {
        body();
    } catch (...) {
    }
}

} // namespace GDialogLook
