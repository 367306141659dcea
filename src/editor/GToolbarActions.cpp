/*
 * Builds toolbar actions by pairing a command with an update rule. The editor-dependent ones join
 * the null command to a rule that is given the panel registry and the control. The shared null
 * action serves as the bullets' action and as the fallback of makeToolbarAction, so a change made
 * to it shows wherever it is held.
 */
#include "editor/GToolbarActions.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "editor/COnlyIfEditor.h"
#include "editor/COnlyVisibleIfEditor.h"
#include "editor/CToolbarAction.h"
#include "controls/CNullAction.h"

#include <QAction>

namespace GToolbarActions {

std::shared_ptr<CToolbarAction> NullToolbarAction()
{
    static std::shared_ptr<CToolbarAction> shared;
    return guarded("GToolbarActions.bas", "NullToolbarAction", std::shared_ptr<CToolbarAction>(), [&] {
        if (!shared) {
            auto action = std::make_shared<CToolbarAction>();
            action->Create(GActions::NullAction(), GActions::NullAction());
            // Stored after Create has returned: if that throws, the pointer stays empty and the
            // next call tries again.
            shared = action;
        }
        return shared;
    });
}

std::shared_ptr<CToolbarAction> makeToolbarAction(const std::shared_ptr<IAction>& command,
                                                  const std::shared_ptr<IAction>& update)
{
    try {
        // Raised inside the try, so a missing argument is reported and answered with the null
        // action, just like a failing Create.
        if (!command || !update)
            raiseError(91, QStringLiteral("GToolbarActions"), QStringLiteral("Object variable not set"));
        auto action = std::make_shared<CToolbarAction>();
        action->Create(command, update);
        return action;
    } catch (...) {
        ErrorGuard::reportCurrentException("GToolbarActions.bas", "makeToolbarAction");
        return NullToolbarAction();
    }
}

namespace {

// Rule needs a default constructor and a Create that takes a list of the registry and the control,
// in that order. A failure here gives an empty pointer, not the null action.
template <class Rule>
std::shared_ptr<CToolbarAction> withRule(const char* factory, const ObjectRef& panels, QAction* control)
{
    return guarded("GToolbarActions", factory, std::shared_ptr<CToolbarAction>(), [&] {
        auto rule = std::make_shared<Rule>();
        rule->Create(QVariantList{GVariant::fromObject(panels), QVariant::fromValue(static_cast<QObject*>(control))});
        auto action = std::make_shared<CToolbarAction>();
        action->Create(GActions::NullAction(), rule);
        return action;
    });
}

} // namespace

std::shared_ptr<CToolbarAction> makeInsertBullets(const ObjectRef&, QAction*) { return NullToolbarAction(); }

std::shared_ptr<CToolbarAction> makeOnlyIfEditor(const ObjectRef& panels, QAction* control)
{
    return withRule<COnlyIfEditor>("makeOnlyIfEditor", panels, control);
}

std::shared_ptr<CToolbarAction> makeOnlyVisibleIfEditor(const ObjectRef& panels, QAction* control)
{
    return withRule<COnlyVisibleIfEditor>("makeOnlyVisibleIfEditor", panels, control);
}

std::shared_ptr<CToolbarAction> makeSizeOfText(const ObjectRef& panels, QAction* control)
{
    return makeOnlyIfEditor(panels, control);
}

} // namespace GToolbarActions
