#include "shell/GWizardWindows.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "model/careerdata/IWizardController.h"
#include "controls/IWindowLeaf.h"
#include "shell/IAppView.h"
#include "wizard/CWizard.h"
#include "wizard/IHelpWindow.h"

namespace GWizardWindows {

namespace {
std::shared_ptr<IAppView> appView()
{
    const auto version = GVersion::Current();
    return version ? std::dynamic_pointer_cast<IAppView>(version->AppView()) : nullptr;
}
} // namespace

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
    if (const auto view = appView()) {
        view->setWindowTree(leavesOf(controller), source);
        view->displayWindowLeafs();
    }
}

void placeHelpWindow(const ObjectRef& helpWindow)
{
    const auto leaf = std::dynamic_pointer_cast<IWindowLeaf>(helpWindow);
    const auto view = appView();
    if (!leaf || !view)
        return;
    view->addWindowLeaf(leaf);
    view->displayWindowLeaf(leaf);
}

} // namespace GWizardWindows
