#include "wizard/GWizardController.h"

#include "core/CPair.h"
#include "core/ErrorGuard.h"
#include "wizard/CWizard.h"
#include "wizard/IWizardPage.h"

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

} // namespace GWizardController
