#include "services/GOwnerWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The last window that was active, for a box opened while none is (a timer
// that fires while the desktop has the focus elsewhere).
QPointer<QWidget>& lastActiveWindow()
{
    static QPointer<QWidget> window;
    return window;
}

void watchActiveWindows()
{
    static bool watching = false;
    if (watching || !qApp)
        return;
    watching = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (now && now->window()->isVisible())
            lastActiveWindow() = now->window();
    });
}

bool showsAsOwner(const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); }

void raiseOnceShown(QWidget* box)
{
    QTimer::singleShot(0, box, [box] {
        if (!box->isVisible())
            return;
        box->raise();
        box->activateWindow();
    });
}

// The show event comes before the window is mapped: the window system learns the
// owner in time.
class ParentlessDialogWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || dialog->parentWidget() || dialog->windowModality() == Qt::NonModal)
            return false;
        QWindow* window = dialog->windowHandle();
        QWidget* owner = GOwnerWindow::find();
        if (!window || window->transientParent() || !owner || owner == dialog || !owner->windowHandle())
            return false;
        window->setTransientParent(owner->window()->windowHandle());
        raiseOnceShown(dialog);
        return false;
    }
};

} // namespace

namespace GOwnerWindow {

QWidget* find()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    watchActiveWindows();
    if (QWidget* modal = QApplication::activeModalWidget(); showsAsOwner(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); showsAsOwner(active))
        return active;
    if (QWidget* focused = QApplication::focusWidget(); focused && showsAsOwner(focused->window()))
        return focused->window();
    if (showsAsOwner(lastActiveWindow()))
        return lastActiveWindow();
    return nullptr;
}

void adopt(QDialog* box, QWidget* owner)
{
    if (!box)
        return;
    watchActiveWindows();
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
    raiseOnceShown(box);
}

int exec(QDialog& box, QWidget* owner)
{
    adopt(&box, owner);
    return box.exec();
}

void watchParentlessDialogs()
{
    static bool watching = false;
    if (watching || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    watching = true;
    watchActiveWindows();
    qApp->installEventFilter(new ParentlessDialogWatch(qApp));
}

} // namespace GOwnerWindow
