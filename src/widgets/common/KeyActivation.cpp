#include "widgets/common/KeyActivation.h"

#include <QEvent>
#include <QAction>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {

class KeyActivator : public QObject {
public:
    KeyActivator(QWidget* control, std::function<void()> action, KeyActivation::Keys keys)
        : QObject(control), m_action(std::move(action)), m_keys(keys)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool activates = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
            || (key->key() == Qt::Key_Space && m_keys == KeyActivation::Keys::ReturnAndSpace);
        auto* control = static_cast<QWidget*>(watched);
        if (!plain || !activates || !control->isEnabled())
            return false;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
    KeyActivation::Keys m_keys;
};

} // namespace

namespace KeyActivation {

void install(QWidget* control, std::function<void()> action, Keys keys)
{
    if (!control)
        return;
    if (!(control->focusPolicy() & Qt::TabFocus))
        control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new KeyActivator(control, std::move(action), keys));
}

void installOnToolBar(QToolBar* toolbar)
{
    if (!toolbar)
        return;
    for (QAction* action : toolbar->actions()) {
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
        if (!button)
            continue;
        button->setFocusPolicy(Qt::TabFocus);
        install(button, [button] { button->click(); }, Keys::ReturnOnly);
    }
}

} // namespace KeyActivation
