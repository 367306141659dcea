#include "app/GProviders.h"

#include "careerdata/GGreeting.h"
#include "careerdata/GPersonalInfoProviders.h"
#include "dialogs/GDialogs.h"
#include "editions/GEditions.h"
#include "generation/CFastResumeMaker.h"
#include "services/GError.h"
#include "shell/CGreetingES.h"
#include "wizard/CPersonalInfoController.h"

namespace GProviders {

void installAll()
{
    GError::installReporter();
    GDialogs::install();
    GEditions::install();
    GGreeting::setMaker([] { return std::make_shared<CGreetingES>(); });
    GPersonalInfoProviders::setWizardMaker([] { return std::make_shared<CPersonalInfoController>(); });
    GPersonalInfoProviders::setFastResumeMakerMaker(
        [](CPersonalInfo* careerLog, const QString& sTheme, const QString& sStyleSheet, const QString& sName) {
            auto maker = std::make_shared<CFastResumeMaker>();
            maker->Create(careerLog, sTheme, sStyleSheet, sName);
            return maker;
        });
}

} // namespace GProviders
