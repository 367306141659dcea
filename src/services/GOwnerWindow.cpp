#include "services/GOwnerWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// The last window that was active, for a box opened while none is (a timer
// that fires while the desktop has the focus elsewhere).
QPointer<QWidget>& lastActive()
{
    static QPointer<QWidget> window;
    return window;
}

void watchActivation()
{
    static bool watching = false;
    if (watching || !qApp)
        return;
    watching = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (now && now->window()->isVisible())
            lastActive() = now->window();
    });
}

bool usable(const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); }

} // namespace

namespace GOwnerWindow {

QWidget* find()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    watchActivation();
    if (QWidget* modal = QApplication::activeModalWidget(); usable(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); usable(active))
        return active;
    if (QWidget* focused = QApplication::focusWidget(); focused && usable(focused->window()))
        return focused->window();
    if (usable(lastActive()))
        return lastActive();
    return nullptr;
}

void adopt(QDialog* box, QWidget* owner)
{
    if (!box)
        return;
    watchActivation();
    // A box kept for the whole run follows the window it is opened from each time.
    static const char* const kAdopted = "bmAdoptedBox";
    if (!box->parentWidget() || box->property(kAdopted).toBool()) {
        QWidget* parent = owner ? owner->window() : find();
        if (parent && parent != box && !box->isAncestorOf(parent) && parent != box->parentWidget()) {
            box->setParent(parent, box->windowFlags());
            box->setProperty(kAdopted, true);
        }
    }
    if (box->windowModality() == Qt::NonModal)
        box->setWindowModality(Qt::ApplicationModal);
    // Once it shows (inside exec() too): in front and with the keyboard.
    QTimer::singleShot(0, box, [box] {
        if (!box->isVisible())
            return;
        box->raise();
        box->activateWindow();
    });
}

int exec(QDialog& box, QWidget* owner)
{
    adopt(&box, owner);
    return box.exec();
}

} // namespace GOwnerWindow
