#pragma once

#include "core/GVariant.h"

#include <QList>
#include <memory>

class IWindowLeaf;
class IWizardController;

// The main window's part in running a wizard: its step window and help window
// go into the main window's window tree, which disables the main window while
// either is shown.
namespace GWizardWindows {

// The step window and the help window of the controller, those it has.
QList<std::shared_ptr<IWindowLeaf>> leavesOf(const std::shared_ptr<IWizardController>& controller);
// A new window tree of the edition's main window with the wizard's windows, shown.
void placeWizard(const std::shared_ptr<IWizardController>& controller, const QString& source);
// The help window back into the tree, shown.
void placeHelpWindow(const ObjectRef& helpWindow);

} // namespace GWizardWindows
