#include "editions/GEditions.h"

#include "careerdata/GVersion.h"
#include "careerdata/IVersion.h"
#include "core/CException.h"
#include "editions/CVersionES.h"
#include "services/GError.h"
#include "shell/CBaseVersion.h"

namespace GEditions {

std::shared_ptr<IVersion> dispatchVersion(const QString& editionId)
{
    if (editionId == QLatin1String("ES") || editionId == QLatin1String("ES-ST"))
        return std::make_shared<CVersionES>();
    if (editionId.isEmpty())
        return std::make_shared<CBaseVersion>();
    raiseError(vbObjectError + 1, QStringLiteral("GVersion>>dispatchVersion"),
               QStringLiteral("Unknown edition id: ") + editionId);
}

void install()
{
    GVersion::setMaker(&dispatchVersion);
    GError::setReportLocaleSource([] {
        const auto version = GVersion::Current();
        return version ? version->QualityAssuranceReportLocale() : 0;
    });
}

} // namespace GEditions
