#include "editor/GToolbarActions.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "editor/CToolbarAction.h"
#include "controls/CNullAction.h"

namespace GToolbarActions {

std::shared_ptr<CToolbarAction> NullToolbarAction()
{
    static std::shared_ptr<CToolbarAction> shared;
    return guarded("GToolbarActions.bas", "NullToolbarAction", std::shared_ptr<CToolbarAction>(), [&] {
        if (!shared) {
            auto action = std::make_shared<CToolbarAction>();
            action->Create(GActions::NullAction(), GActions::NullAction());
            shared = action;
        }
        return shared;
    });
}

std::shared_ptr<CToolbarAction> makeToolbarAction(const std::shared_ptr<IAction>& command,
                                                  const std::shared_ptr<IAction>& update)
{
    try {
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

} // namespace GToolbarActions
