#include "shell/GVersion.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "editions/CVersionES.h"
#include "services/GString.h"
#include "shell/CBaseVersion.h"

namespace {
std::shared_ptr<IVersion>& current()
{
    static std::shared_ptr<IVersion> v;
    return v;
}
} // namespace

namespace GVersion {

std::shared_ptr<IVersion> dispatchVersion(const QString& editionId)
{
    if (editionId == QLatin1String("ES") || editionId == QLatin1String("ES-ST"))
        return std::make_shared<CVersionES>();
    if (editionId.isEmpty())
        return std::make_shared<CBaseVersion>();
    raiseError(vbObjectError + 1, QStringLiteral("GVersion>>dispatchVersion"),
               QStringLiteral("Unknown edition id: ") + editionId);
}

std::shared_ptr<IVersion> Current()
{
    return guarded("GVersion", "Current", std::shared_ptr<IVersion>(), [] {
        if (!current()) {
            const QString id = GString::hasString(20000) ? GString::rcString(20000)
                                                          : QStringLiteral("ES");
            current() = dispatchVersion(id);
        }
        return current();
    });
}

} // namespace GVersion

namespace GVersionTesting {
void setCurrent(std::shared_ptr<IVersion> version) { current() = std::move(version); }
} // namespace GVersionTesting
