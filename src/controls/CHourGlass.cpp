#include "controls/CHourGlass.h"

#include "core/ErrorGuard.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <algorithm>

namespace {

// A window the wait pointer can show over. Work started while no window is
// active or shown (a panel refilled from a model event while only a tool window
// such as the print progress is up, a run without windows) has none to show it
// on, which is not a fault.
bool hasWindowToShowOn()
{
    if (QApplication::activeWindow())
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* w) { return w->isVisible(); });
}

} // namespace

CHourGlass::CHourGlass()
{
    guarded("CHourGlass", "Class_Initialize", [&] {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !hasWindowToShowOn())
            return;
        // The application-wide pointer, so that every window of the task shows it and a
        // window that becomes active meanwhile cannot keep it afterwards.
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_set = true;
    });
}

CHourGlass::~CHourGlass()
{
    try {
        if (m_set)
            QApplication::restoreOverrideCursor();
    } catch (...) {
    }
}
