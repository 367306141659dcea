#include "services/GModalHook.h"

namespace {
GModalHook::Handler& handler()
{
    static GModalHook::Handler h;
    return h;
}
} // namespace

namespace GModalHook {

void install(Handler h) { handler() = std::move(h); }

bool intercept(const Request& request, int& answer)
{
    if (!handler())
        return false;
    answer = handler()(request);
    return answer != kShowBox;
}

} // namespace GModalHook
