#include "services/GOwnerWindow.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The last window that was active, for a box opened while none is (a timer
// that fires while the desktop has the focus elsewhere).
QPointer<QWidget>& lastActiveWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// What the person does with the keyboard and the mouse: when a key was last
// pressed, and whether one of their keys or clicks is being handled now (a box
// opened meanwhile is one they asked for), or a timer or a job's news (a box
// opened then is one nobody asked for).
class InputWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            m_lastKey.start();
            [[fallthrough]];
        case QEvent::MouseButtonPress:
            ++inputs;
            [[fallthrough]];
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            handlingInput = true;
            clearLater();
            break;
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::SockAct:
            // Not the watch's own clearing call.
            if (watched != this) {
                handlingNews = true;
                clearLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

    bool typing() const { return m_lastKey.isValid() && m_lastKey.elapsed() < GOwnerWindow::kTypingPause; }

    bool handlingInput = false;
    bool handlingNews = false;
    quint64 inputs = 0; // keys and clicks so far

private:
    // Posted: it runs once the event and whatever it opened directly are handled.
    void clearLater()
    {
        if (m_clearPosted)
            return;
        m_clearPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                handlingInput = false;
                handlingNews = false;
                m_clearPosted = false;
            },
            Qt::QueuedConnection);
    }

    QElapsedTimer m_lastKey;
    bool m_clearPosted = false;
};

InputWatch* watchInput()
{
    static QPointer<InputWatch> watch;
    if (watch || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return watch;
    watch = new InputWatch(qApp);
    qApp->installEventFilter(watch);
    QObject::connect(qApp, &QApplication::focusChanged, watch, [](QWidget*, QWidget* now) {
        if (now && now->window()->isVisible())
            lastActiveWindow() = now->window();
    });
    return watch;
}

bool showsAsOwner(const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); }

void waitForTypingPause()
{
    if (!GOwnerWindow::typing())
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (!GOwnerWindow::typing())
            loop.quit();
    });
    poll.start(50);
    loop.exec();
}

// Whether a box modal to the owner would keep the keyboard's window from typing.
bool blocksKeyboard(const QWidget* owner)
{
    const QWidget* keyboard = QApplication::activeWindow();
    if (!keyboard || !owner)
        return keyboard != nullptr;
    const QWindow* typingIn = keyboard->windowHandle();
    for (const QWindow* w = owner->windowHandle(); w; w = w->parent() ? w->parent() : w->transientParent()) {
        if (w == typingIn)
            return true;
    }
    return false;
}

// Until the person's next key or click, a box that opened quietly hands the
// keyboard back to the window that had it, whoever activated the box.
class KeyboardStays : public QObject {
public:
    KeyboardStays(QWidget* box, QWidget* keyboard, const InputWatch* input)
        : QObject(box), m_keyboard(keyboard), m_input(input), m_inputs(input ? input->inputs : 0)
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || !m_input || m_input->inputs != m_inputs) {
            deleteLater();
            return false;
        }
        if (event->type() == QEvent::WindowActivate && m_keyboard && m_keyboard->isVisible())
            QTimer::singleShot(0, m_keyboard, [keyboard = m_keyboard] {
                if (keyboard)
                    keyboard->activateWindow();
            });
        return false;
    }

private:
    QPointer<QWidget> m_keyboard;
    QPointer<const InputWatch> m_input;
    quint64 m_inputs;
};

// In front once it shows (inside exec() too); with the keyboard unless told
// otherwise, and then the window that had it keeps it.
void raiseOnceShown(QWidget* box, bool takeKeyboard)
{
    if (!takeKeyboard) {
        QWidget* keyboard = QApplication::activeWindow();
        if (keyboard && keyboard != box)
            new KeyboardStays(box, keyboard, watchInput());
    }
    QTimer::singleShot(0, box, [box, takeKeyboard] {
        if (!box->isVisible())
            return;
        box->raise();
        if (takeKeyboard)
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
        raiseOnceShown(dialog, true);
        return false;
    }
};

} // namespace

namespace GOwnerWindow {

QWidget* find()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    watchInput();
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

bool typing()
{
    const InputWatch* watch = watchInput();
    return watch && watch->typing();
}

void adopt(QDialog* box, QWidget* owner)
{
    if (!box)
        return;
    const InputWatch* input = watchInput();
    const QPointer<QDialog> kept(box);
    const QPointer<QWidget> named(owner);
    // Neither a key nor a click of the person's raised it: a timer or a finished job
    // did, from the event loop (outside it, at the start, nothing was typed yet).
    const bool waited = input && input->handlingNews && !input->handlingInput && typing()
        && QThread::currentThread()->loopLevel() > 0;
    if (waited) {
        waitForTypingPause();
        if (!kept)
            return;
    }
    QWidget* parent = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    QWidget* ownerWindow = parent ? parent : named ? named->window() : find();
    if (ownerWindow && (ownerWindow == box || box->isAncestorOf(ownerWindow) || !showsAsOwner(ownerWindow)))
        ownerWindow = parent ? parent : find();
    if (ownerWindow == box)
        ownerWindow = nullptr;
    if (box->isVisible()) {
        raiseOnceShown(box, true);
        return;
    }
    // A parentless box stands above its owner through the window system alone.
    if (!parent && ownerWindow) {
        box->winId();
        if (QWindow* window = box->windowHandle())
            window->setTransientParent(ownerWindow->windowHandle());
    }
    box->setWindowModality(ownerWindow ? Qt::WindowModal : Qt::ApplicationModal);
    // Placed afresh each time: centred on the owner as it opens.
    box->setAttribute(Qt::WA_Moved, false);
    const bool quiet = waited && !blocksKeyboard(ownerWindow);
    box->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    raiseOnceShown(box, !quiet);
}

int exec(QDialog& box, QWidget* owner)
{
    adopt(&box, owner);
    return box.exec();
}

void centre(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    QRect over;
    if (const QWidget* parent = window->parentWidget())
        over = parent->window()->frameGeometry();
    else if (const QWindow* handle = window->windowHandle(); handle && handle->transientParent())
        over = handle->transientParent()->frameGeometry();
    QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    if (!over.isValid())
        over = available;
    const QRect frame = window->frameGeometry();
    QRect placed(QPoint(0, 0), frame.size());
    placed.moveCenter(over.center());
    // On the screen, its title bar first.
    placed.moveLeft(std::max(available.left(), std::min(placed.left(), available.right() - placed.width() + 1)));
    placed.moveTop(std::max(available.top(), std::min(placed.top(), available.bottom() - placed.height() + 1)));
    window->move(placed.topLeft());
}

void watchParentlessDialogs()
{
    static bool watching = false;
    if (watching || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    watching = true;
    watchInput();
    qApp->installEventFilter(new ParentlessDialogWatch(qApp));
}

} // namespace GOwnerWindow
