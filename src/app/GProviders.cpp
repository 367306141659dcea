#include "app/GProviders.h"

#include "careerdata/GGreeting.h"
#include "careerdata/GPersonalInfoProviders.h"
#include "dialogs/GDialogs.h"
#include "editions/GEditions.h"
#include "careerdata/GVersion.h"
#include "careerdata/IVersion.h"
#include "generation/CFastResumeMaker.h"
#include "platform/wordproc/GTxText.h"
#include "services/GError.h"
#include "shell/CGreetingES.h"
#include "wizard/CPersonalInfoController.h"

namespace GProviders {

void installAll()
{
    GError::installReporter();
    GDialogs::install();
    GEditions::install();
    // Documents take the edition's paper unless the user chose one.
    GTxText::setEditionPaperSize([] {
        const auto edition = GVersion::Current();
        return edition ? edition->PaperSize() : qint32(9);
    });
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
