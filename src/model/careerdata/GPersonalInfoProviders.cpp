#include "model/careerdata/GPersonalInfoProviders.h"

#include "model/careerdata/IPersonalInfoWizard.h"
#include "core/CException.h"

namespace {
GPersonalInfoProviders::WizardMaker& wizardMaker()
{
    static GPersonalInfoProviders::WizardMaker m;
    return m;
}
GPersonalInfoProviders::FastResumeMakerMaker& resumeMakerMaker()
{
    static GPersonalInfoProviders::FastResumeMakerMaker m;
    return m;
}
} // namespace

namespace GPersonalInfoProviders {

void setWizardMaker(WizardMaker maker) { wizardMaker() = std::move(maker); }
void setFastResumeMakerMaker(FastResumeMakerMaker maker) { resumeMakerMaker() = std::move(maker); }

std::shared_ptr<IPersonalInfoWizard> makeWizard()
{
    return wizardMaker() ? wizardMaker()() : nullptr;
}

std::shared_ptr<CFastResumeMaker> makeFastResumeMaker(CPersonalInfo* careerLog, const QString& sTheme,
                                                      const QString& sStyleSheet, const QString& sName)
{
    if (!resumeMakerMaker())
        raiseError(91, QStringLiteral("GPersonalInfoProviders.makeFastResumeMaker"),
                   QStringLiteral("Object variable or With block variable not set"));
    return resumeMakerMaker()(careerLog, sTheme, sStyleSheet, sName);
}

} // namespace GPersonalInfoProviders
