/*
 * Supplies the fonts, icons and white background of the small windows; productIcon goes through
 * resourceIcon, which gives an empty QIcon when the bytes do not decode.
 */
#include "dialogs/GDialogLook.h"

#include "core/GString.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace GDialogLook {

QFont font(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QIcon resourceIcon(int id)
{
    QPixmap pixmap;
    pixmap.loadFromData(GString::rcBytes(id, QStringLiteral("ICON")));
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon productIcon() { return resourceIcon(199); }

void paintWhite(QWidget* window)
{
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    // Without this a child widget would not paint its palette's Window colour.
    window->setAutoFillBackground(true);
}

} // namespace GDialogLook
