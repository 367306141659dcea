#include "editions/GSpanishEdition.h"

#include "wizard/CESAchievementsLoader.h"
#include "wizard/CESDutiesLoader.h"
#include "wizard/CESProfilesLoader.h"
#include "wizard/CLegacySkillsLoader.h"

#include <QObject>

namespace GSpanishEdition {

void setCountryNames(QObject* Combo)
{
    if (Combo)
        Combo->setProperty("countryNames", false);
}

ObjectRef AchievementsSamplesLoader() { return std::make_shared<CESAchievementsLoader>(); }
ObjectRef DutiesSamplesLoader() { return std::make_shared<CESDutiesLoader>(); }
ObjectRef ProfileSamplesLoader() { return std::make_shared<CESProfilesLoader>(); }
ObjectRef SkillHeadingsLoader() { return std::make_shared<CLegacySkillsLoader>(); }

} // namespace GSpanishEdition
