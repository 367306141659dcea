#include "wizard/GWizardController.h"

#include "controls/GForms.h"
#include "core/CPair.h"
#include "core/ErrorGuard.h"
#include "wizard/CWizard.h"
#include "wizard/GHelp.h"
#include "wizard/IWizardPage.h"

#include <QApplication>
#include <QWidget>

namespace GWizardController {

void addPages(const std::shared_ptr<CWizard>& rWizard, const QVariantList& rPages)
{
    guarded("GWizardController", "addPages", [&] {
        if (!rWizard)
            return;
        for (const QVariant& item : rPages) {
            if (const auto pair = GVariant::toObject<CPair>(item))
                rWizard->addPage(GVariant::toObject<IWizardPage>(pair->second()), pair->first());
        }
    });
}

int focusedHelpTopic(const CWizard& rWizard)
{
    return guarded("GWizardController", "focusedHelpTopic", 0, [&] {
        if (rWizard.CurrentStep() < 1)
            return 0;
        const auto page = rWizard.Page(rWizard.CurrentStep());
        QWidget* form = page ? page->Form() : nullptr;
        if (!form)
            return 0;
        return GHelp::topicOf(GHelp::controlInUse(form));
    });
}

} // namespace GWizardController
