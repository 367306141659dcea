#include "editions/GSpanishEdition.h"

#include "shell/CPlaceholder.h"

#include <QObject>

namespace GSpanishEdition {

void setCountryNames(QObject* Combo)
{
    if (Combo)
        Combo->setProperty("countryNames", false);
}

ObjectRef AchievementsSamplesLoader() { return GPlaceholder::make(QStringLiteral("CESAchievementsLoader")); }
ObjectRef DutiesSamplesLoader() { return GPlaceholder::make(QStringLiteral("CESDutiesLoader")); }
ObjectRef ProfileSamplesLoader() { return GPlaceholder::make(QStringLiteral("CESProfilesLoader")); }
ObjectRef SkillHeadingsLoader() { return GPlaceholder::make(QStringLiteral("CLegacySkillsLoader")); }

} // namespace GSpanishEdition
