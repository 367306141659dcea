/*
 * An event filter on the whole application turns a plain Return or Enter on a push or tool button
 * into a press of that button. pressesFocusedButton installs it, and eventFilter then sees key
 * presses before their receiver does: false lets the event go on, true ends it there.
 */
#include "services/GReturnKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

class ReturnPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier, so that one is ignored; Return with
        // Shift, Ctrl or Alt goes on untouched.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Check boxes and options keep the rule of boxes: Return is the window's.
        auto* push = qobject_cast<QPushButton*>(watched);
        auto* tool = qobject_cast<QToolButton*>(watched);
        QAbstractButton* button = push ? static_cast<QAbstractButton*>(push) : tool;
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        // Held down, Return presses once.
        if (key->isAutoRepeat())
            return true;
        if (push && push->menu())
            push->showMenu();
        else if (tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup)
            tool->showMenu();
        else
            button->click();
        // The button is not read after the press, whose handler may have destroyed it.
        return true;
    }
};

} // namespace

namespace GReturnKey {

void pressesFocusedButton()
{
    static bool installed = false;
    // Without a QApplication the flag stays false, so a later call can still install the filter.
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    installed = true;
    qApp->installEventFilter(new ReturnPressesButton(qApp));
}

} // namespace GReturnKey
