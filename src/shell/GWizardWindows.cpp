#include "shell/GWizardWindows.h"

#include "model/careerdata/IWizardController.h"
#include "controls/IWindowLeaf.h"
#include "shell/GAppParts.h"
#include "shell/IAppView.h"
#include "wizard/CWizard.h"
#include "wizard/IHelpWindow.h"

namespace GWizardWindows {

QList<std::shared_ptr<IWindowLeaf>> leavesOf(const std::shared_ptr<IWizardController>& controller)
{
    QList<std::shared_ptr<IWindowLeaf>> leaves;
    if (!controller)
        return leaves;
    if (const auto frame = std::dynamic_pointer_cast<IWindowLeaf>(controller->WizardContainer()))
        leaves.append(frame);
    if (const auto help = std::dynamic_pointer_cast<IWindowLeaf>(controller->HelpWindow()))
        leaves.append(help);
    return leaves;
}

void placeWizard(const std::shared_ptr<IWizardController>& controller, const QString& source)
{
    if (const auto view = GAppParts::view()) {
        view->setWindowTree(leavesOf(controller), source);
        view->displayWindowLeafs();
    }
}

void placeHelpWindow(const ObjectRef& helpWindow)
{
    const auto leaf = std::dynamic_pointer_cast<IWindowLeaf>(helpWindow);
    const auto view = GAppParts::view();
    if (!leaf || !view)
        return;
    view->addWindowLeaf(leaf);
    view->displayWindowLeaf(leaf);
}

} // namespace GWizardWindows
