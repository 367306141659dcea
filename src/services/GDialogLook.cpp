#include "services/GDialogLook.h"

#include "services/GString.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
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

void centerOnScreen(QWidget* window)
{
    if (!window)
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    window->move(area.x() + area.width() / 2 - frame.width() / 2, area.y() + area.height() / 2 - frame.height() / 2);
}

void paintWhite(QWidget* window)
{
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    window->setAutoFillBackground(true);
}

} // namespace GDialogLook
