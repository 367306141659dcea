#include "services/GFixedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QTimer>

namespace {

bool asksForFixedSize(const QWidget* w)
{
    return w->isWindow() && qobject_cast<const QDialog*>(w)
        && w->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
}

// The size the window keeps: its own, grown to what its contents need at its width.
void fix(QWidget* w)
{
    QSize size = w->size();
    if (QLayout* layout = w->layout()) {
        const QSize least = layout->totalMinimumSize();
        size = size.expandedTo(least);
        if (layout->hasHeightForWidth())
            size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    }
    if (w->minimumSize() != size || w->maximumSize() != size)
        w->setFixedSize(size);
}

class FixedSize : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::LayoutRequest)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !asksForFixedSize(w))
            return false;
        // After the window has laid itself out for this event.
        QPointer<QWidget> window(w);
        QTimer::singleShot(0, w, [window] {
            if (window && window->isVisible())
                fix(window);
        });
        if (type == QEvent::Show)
            fix(w);
        return false;
    }
};

} // namespace

namespace GFixedDialogs {

void keepThemFixed()
{
    static bool installed = false;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    installed = true;
    qApp->installEventFilter(new FixedSize(qApp));
}

} // namespace GFixedDialogs
