#include "model/careerdata/GVersion.h"

#include "model/careerdata/IVersion.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

namespace {
std::shared_ptr<IVersion>& current()
{
    static std::shared_ptr<IVersion> v;
    return v;
}

GVersion::Maker& versionMaker()
{
    static GVersion::Maker m;
    return m;
}
} // namespace

namespace GVersion {

void setMaker(Maker m) { versionMaker() = std::move(m); }

void release() { current().reset(); }

std::shared_ptr<IVersion> Current()
{
    return guarded("GVersion", "Current", std::shared_ptr<IVersion>(), [] {
        // A report made while the edition is being made asks for it again: it has none yet.
        static bool making = false;
        if (!current() && !making) {
            if (!versionMaker())
                raiseError(91, QStringLiteral("GVersion>>Current"),
                           QStringLiteral("Object variable or With block variable not set"));
            const QString id = GString::hasString(20000) ? GString::rcString(20000)
                                                          : QStringLiteral("ES");
            making = true;
            try {
                current() = versionMaker()(id);
            } catch (...) {
                making = false;
                throw;
            }
            making = false;
        }
        return current();
    });
}

} // namespace GVersion

namespace GVersionTesting {
void setCurrent(std::shared_ptr<IVersion> version) { current() = std::move(version); }
} // namespace GVersionTesting
