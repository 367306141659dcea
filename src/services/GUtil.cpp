/*
 * Helpers for placing windows, for the clipboard, for running a program and for reading colours.
 * The placing functions measure through sizeOf, which may first lay out a window not yet shown,
 * and then move the window, most of them by the reference window's client area, its frame or the
 * screen. ExecCmd and stopWaiting share the stack in waits(): the first puts its event loop there
 * while it waits, the second ends the topmost one. Most bodies run inside guarded, so an error
 * raised in them ends there and the function gives its default.
 */
#include "services/GUtil.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"

#include <QClipboard>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QMimeData>
#include <QPaintDevice>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QUuid>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <vector>

namespace {

// Ties go to the even number in the default rounding mode: 3 gives 2 (from 1.5), and 5 gives 2 as
// well (from 2.5).
qint32 half(qint32 value) { return static_cast<qint32>(std::lrint(value / 2.0)); }

QScreen* screenOf(QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The size a window has on screen. One not shown yet and never sized takes its
// layout's size when it is shown: placed by its size before, it ended up far
// from where it was put (a dialog meant for a window's corner went off the window).
QSize sizeOf(QWidget* window)
{
    // WA_Resized marks a size set explicitly, which must be kept. For other hidden windows this
    // does more than measure: adjustSize changes the window's size.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) {
        if (QLayout* layout = window->layout())
            layout->activate();
        window->adjustSize();
    }
    return window->frameGeometry().size();
}

// The reference window's client area in screen coordinates.
QRect clientToScreenRect(QWidget* reference)
{
    return QRect(reference->mapToGlobal(QPoint(0, 0)), reference->size());
}

enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

// Shared by the four corner functions; the procedure name only labels the errors. With a client
// area starting at x 100 and 800 wide, a window 300 wide goes to x 600 for a right corner (100 +
// 800 - 300), or to 500 with relativeToOrigin, which counts from the reference's own corner
// instead of the screen's.
void toCorner(const char* procedure, QWidget* window, QWidget* reference, bool relativeToOrigin,
              Corner corner)
{
    guarded("GUtil", procedure, [&] {
        if (!window || !reference)
            raiseError(91, QStringLiteral("GUtil.") + QLatin1String(procedure),
                       QStringLiteral("Object variable or With block variable not set"));
        const QRect client = clientToScreenRect(reference);
        const QSize size = sizeOf(window);
        const int left = relativeToOrigin ? 0 : client.left();
        const int top = relativeToOrigin ? 0 : client.top();
        const bool right = corner == Corner::UpperRight || corner == Corner::LowerRight;
        const bool lower = corner == Corner::LowerLeft || corner == Corner::LowerRight;
        window->move(right ? left + client.width() - size.width() : left,
                     lower ? top + client.height() - size.height() : top);
    });
}

// The waits in progress, the innermost last. A QPointer turns null if its loop is destroyed, so
// stopWaiting can test the entry before using it.
std::vector<QPointer<QEventLoop>>& waits()
{
    static std::vector<QPointer<QEventLoop>> loops;
    return loops;
}

} // namespace

namespace GUtil {

void centerOnScreen(QWidget* window)
{
    guarded("GUtil", "centerOnScreen", [&] {
        if (!window)
            return;
        // The whole screen counts here, panels included, unlike the work area used by
        // toUpperCenterWorkArea.
        const QRect screen = screenOf(window)->geometry();
        const QSize size = sizeOf(window);
        // Each half is rounded separately: a window 401 wide on a screen 1920 wide starts at 960 -
        // 200 = 760 from the screen's left edge.
        window->move(screen.left() + half(screen.width()) - half(size.width()),
                     screen.top() + half(screen.height()) - half(size.height()));
    });
}

void centerOnWindow(QWidget* window, QWidget* reference, bool relativeToOrigin)
{
    guarded("GUtil", "centerOnWindow", [&] {
        if (!window || !reference)
            raiseError(91, QStringLiteral("GUtil.centerOnWindow"),
                       QStringLiteral("Object variable or With block variable not set"));
        const QRect client = clientToScreenRect(reference);
        const QSize size = sizeOf(window);
        int x = half(client.width()) - half(size.width());
        int y = half(client.height()) - half(size.height());
        // Without this shift the position is relative to the reference's client area, as a child
        // of that window needs it.
        if (!relativeToOrigin) {
            x += client.left();
            y += client.top();
        }
        window->move(x, y);
    });
}

void toUpperCenterWorkArea(QWidget* window)
{
    guarded("GUtil", "toUpperCenterWorkArea", [&] {
        if (!window)
            return;
        QScreen* screen = screenOf(window);
        const QRect work = screen->availableGeometry();
        const QPoint target(screen->geometry().left() + half(work.width()) - half(sizeOf(window).width()),
                            work.top());
        // A window already made may not have its frame yet (the window manager
        // adds it later): a plain move would put the inner area at the top and
        // push the title bar off the screen. The frame's corner is what goes there.
        QWindow* handle = window->isWindow() && window->testAttribute(Qt::WA_WState_Created)
            ? window->windowHandle()
            : nullptr;
        // Null for a child widget or a window not created yet; those take the plain move.
        if (handle)
            handle->setFramePosition(target);
        else
            window->move(target);
    });
}

void toUpperLeftCorner(QWidget* window, QWidget* reference, bool relativeToOrigin)
{
    toCorner("toUpperLeftCorner", window, reference, relativeToOrigin, Corner::UpperLeft);
}

void toUpperRightCorner(QWidget* window, QWidget* reference, bool relativeToOrigin)
{
    toCorner("toUpperRightCorner", window, reference, relativeToOrigin, Corner::UpperRight);
}

void toLowerLeftCorner(QWidget* window, QWidget* reference, bool relativeToOrigin)
{
    toCorner("toLowerLeftCorner", window, reference, relativeToOrigin, Corner::LowerLeft);
}

void toLowerRightCorner(QWidget* window, QWidget* reference, bool relativeToOrigin)
{
    toCorner("toLowerRightCorner", window, reference, relativeToOrigin, Corner::LowerRight);
}

void toRight(QWidget* window, QWidget* reference)
{
    guarded("GUtil", "toRight", [&] {
        if (!window || !reference)
            return;
        const QRect r = reference->frameGeometry();
        // Left plus width is the first column past the frame: 100 + 300 = 400, where
        // QRect::right() would give 399 and overlap by one pixel.
        window->move(r.left() + r.width(), r.top());
    });
}

void toUnder(QWidget* window, QWidget* reference, bool toWorkAreaBottom)
{
    guarded("GUtil", "toUnder", [&] {
        if (!window || !reference)
            return;
        const QRect r = reference->frameGeometry();
        const int top = r.top() + r.height();
        int height = sizeOf(window).height();
        // The height then runs from the reference's lower edge to the end of the work area: with
        // that edge at 250 and the work area ending at 1040, it is 790. Otherwise the window keeps
        // its own height.
        if (toWorkAreaBottom) {
            const QRect work = screenOf(reference)->availableGeometry();
            height = work.top() + work.height() - top;
        }
        // The frame stays the window's own: size the inner area by the difference.
        const QSize frameExtra = window->frameGeometry().size() - window->size();
        window->move(r.left(), top);
        // resize() takes the size without the frame. For a reference 400 wide and a frame that
        // adds 4, the inner width is 396, and both outer widths match.
        window->resize(r.width() - frameExtra.width(), height - frameExtra.height());
    });
}

void CenterCursor(QWidget* window)
{
    guarded("GUtil", "CenterCursor", [&] {
        if (!window)
            return;
        const QRect r = window->frameGeometry();
        QCursor::setPos(screenOf(window), r.left() + half(r.width()), r.top() + half(r.height()));
    });
}

qint32 toWinBOOL(bool value) { return value ? 1 : 0; }
qint32 Max(qint32 a, qint32 b) { return b > a ? b : a; }
qint32 min(qint32 a, qint32 b) { return b < a ? b : a; }
qint32 ValidateMetrics(qint32 value) { return value > 0 ? value : 0; }

void SetRedraw(QWidget* control, bool redraw)
{
    guarded("GUtil", "SetRedraw", [&] {
        // Painting stays off until a call with true, so each false needs its true on every way
        // out; switching it on again repaints the control.
        if (control)
            control->setUpdatesEnabled(redraw);
    });
}

qint32 flushClipboard()
{
    return guarded("GUtil", "flushClipboard", 0, [] {
        // The clipboard needs a GUI application; in a console one the answer is 0.
        QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
            ? QGuiApplication::clipboard()
            : nullptr;
        if (!clipboard)
            return 0;
        clipboard->clear();
        return 1;
    });
}

bool bIsClipboardAvailable()
{
    return guarded("GUtil", "bIsClipboardAvailable", false, [] {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return false;
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // A clipboard whose data offers no format counts as empty.
        return data && !data->formats().isEmpty();
    });
}

// Runs a program and waits for it while the event loop keeps the windows alive. True means it has
// ended, whatever its exit code; false means that stopWaiting ended the wait first, or that the
// program could not start.
bool ExecCmd(const QString& program, const QStringList& arguments, bool /*flag*/)
{
    return guarded("GUtil", "ExecCmd", false, [&] {
        auto* process = new QProcess(QCoreApplication::instance());
        process->setProgram(program);
        process->setArguments(arguments);
        // Nobody reads the output, so it is discarded instead of piling up in the process object's
        // buffers.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QEventLoop loop;
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        process->start();
        // No time limit, and no events are handled during this short wait. On failure the process
        // is deleted before raising, because raiseError does not come back.
        if (!process->waitForStarted(-1)) {
            const QString why = process->errorString();
            delete process;
            raiseError(53, QStringLiteral("GUtil.ExecCmd"), why + QStringLiteral(": ") + program);
        }
        // A very short program may have ended already; its finished signal would then have come
        // before exec(), and the loop would wait for ever.
        if (process->state() != QProcess::NotRunning) {
            waits().push_back(&loop);
            loop.exec();
            // Events handled in exec() can start another ExecCmd, but that inner call returns
            // first and removes its own entry, so the last entry here is this loop's.
            waits().pop_back();
        }
        if (process->state() == QProcess::NotRunning) {
            delete process;
            return true;
        }
        // No longer waited for: it lives on and goes when it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return false;
    });
}

// Ends only the innermost wait and leaves its program running; outer waits go on. With nothing
// waiting it does nothing.
void stopWaiting()
{
    if (!waits().empty() && waits().back())
        waits().back()->quit();
}

float DeviceColorDepth(QPaintDevice* device)
{
    return guarded("GUtil", "DeviceColorDepth", 0.0f,
                   [&] { return device ? static_cast<float>(device->depth()) : 0.0f; });
}

double DeviceColors(QPaintDevice* device)
{
    // A double because a depth of 32 gives 4294967296, too large for a qint32.
    return guarded("GUtil", "DeviceColors", 0.0, [&] { return device ? std::pow(2.0, device->depth()) : 0.0; });
}

QVariant invRgb(qint32 colour)
{
    // Unsigned, so that a negative colour is shifted as plain bits. The bytes come out lowest
    // first and the top one is dropped: 0x0080FF gives 255, 128, 0.
    const auto c = static_cast<quint32>(colour);
    return QVariantList{static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                        static_cast<int>((c >> 16) & 0xFF)};
}

} // namespace GUtil
