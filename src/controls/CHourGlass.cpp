#include "controls/CHourGlass.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"

#include <QApplication>
#include <QCursor>

CHourGlass::CHourGlass()
{
    guarded("CHourGlass", "Class_Initialize", [&] {
        if (!QApplication::activeWindow())
            raiseError(91, QStringLiteral("CHourGlass"), QStringLiteral("Object variable not set: no active window"));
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
