#include "shell/GGreeting.h"

#include "core/ErrorGuard.h"
#include "shell/CGreetingES.h"

namespace GGreeting {

std::shared_ptr<IGreeting> makeGreeting()
{
    return guarded("GGreeting", "makeGreeting", std::shared_ptr<IGreeting>(),
                   [] { return std::make_shared<CGreetingES>(); });
}

} // namespace GGreeting
