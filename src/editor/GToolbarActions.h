#pragma once

#include <memory>

class CToolbarAction;
class IAction;

// Ready-made toolbar actions.
namespace GToolbarActions {

// The one shared action whose command and rule do nothing.
std::shared_ptr<CToolbarAction> NullToolbarAction();
// A new action of the command and the rule; the shared null action when making it fails.
std::shared_ptr<CToolbarAction> makeToolbarAction(const std::shared_ptr<IAction>& command,
                                                  const std::shared_ptr<IAction>& update);

} // namespace GToolbarActions
