#pragma once

#include "core/GVariant.h"

#include <memory>

class CToolbarAction;
class IAction;
class QAction;

// Ready-made toolbar actions.
namespace GToolbarActions {

// The one shared action whose command and rule do nothing.
std::shared_ptr<CToolbarAction> NullToolbarAction();
// A new action of the command and the rule; the shared null action when making it fails.
std::shared_ptr<CToolbarAction> makeToolbarAction(const std::shared_ptr<IAction>& command,
                                                  const std::shared_ptr<IAction>& update);

// The bullets' sub-menu head: the shared null action, whatever it is given.
std::shared_ptr<CToolbarAction> makeInsertBullets(const ObjectRef& panels, QAction* control);
// No command; the control is enabled (or shown) only while the registry's active panel is the editor.
std::shared_ptr<CToolbarAction> makeOnlyIfEditor(const ObjectRef& panels, QAction* control);
std::shared_ptr<CToolbarAction> makeOnlyVisibleIfEditor(const ObjectRef& panels, QAction* control);
// As makeOnlyIfEditor.
std::shared_ptr<CToolbarAction> makeSizeOfText(const ObjectRef& panels, QAction* control);

} // namespace GToolbarActions
