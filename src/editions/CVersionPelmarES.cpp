#include "editions/CVersionPelmarES.h"

#include "core/ErrorGuard.h"
#include "editions/CVersionES.h"
#include "editions/GSpanishEdition.h"
#include "core/GString.h"

CVersionPelmarES::CVersionPelmarES() : CVersionWrapper(std::make_shared<CVersionES>()) {}

QString CVersionPelmarES::AppCaption(const QString& ResumeName)
{
    return guarded("CVersionPelmarES", "IVersion_AppCaption", QString(), [&] {
        QString caption = GString::rcString(8700) + QStringLiteral(" (via Pelmar)");
        if (!ResumeName.isEmpty())
            caption += QStringLiteral(" - ") + ResumeName;
        return caption;
    });
}

void CVersionPelmarES::setCountryNames(QObject* Combo) { GSpanishEdition::setCountryNames(Combo); }
ObjectRef CVersionPelmarES::AchievementsSamplesLoader() { return GSpanishEdition::AchievementsSamplesLoader(); }
ObjectRef CVersionPelmarES::DutiesSamplesLoader() { return GSpanishEdition::DutiesSamplesLoader(); }
ObjectRef CVersionPelmarES::ProfileSamplesLoader() { return GSpanishEdition::ProfileSamplesLoader(); }
ObjectRef CVersionPelmarES::SkillHeadingsLoader() { return GSpanishEdition::SkillHeadingsLoader(); }
