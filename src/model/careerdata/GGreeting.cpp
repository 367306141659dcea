#include "model/careerdata/GGreeting.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"

namespace {
std::function<std::shared_ptr<IGreeting>()>& maker()
{
    static std::function<std::shared_ptr<IGreeting>()> m;
    return m;
}
} // namespace

namespace GGreeting {

void setMaker(std::function<std::shared_ptr<IGreeting>()> m) { maker() = std::move(m); }

std::shared_ptr<IGreeting> makeGreeting()
{
    return guarded("GGreeting", "makeGreeting", std::shared_ptr<IGreeting>(), [] {
        if (!maker())
            raiseError(91, QStringLiteral("GGreeting.makeGreeting"),
                       QStringLiteral("Object variable or With block variable not set"));
        return maker()();
    });
}

} // namespace GGreeting
