/*
 * Holds a weak reference to the object that knows the active dispatch's name. setSource replaces
 * it; Name locks it for the call and fails if the object was never set or is gone.
 */
#include "services/GActiveDispatch.h"

#include "core/CException.h"

namespace {
std::weak_ptr<IActiveDispatchName>& source()
{
    static std::weak_ptr<IActiveDispatchName> s;
    return s;
}
} // namespace

namespace GActiveDispatch {

void setSource(const std::shared_ptr<IActiveDispatchName>& s) { source() = s; }

QString Name()
{
    const auto answering = source().lock();
    if (!answering)
        raiseError(91, QStringLiteral("GActiveDispatch.Name"),
                   QStringLiteral("Object variable or With block variable not set"));
    return answering->ActiveDispatchName();
}

} // namespace GActiveDispatch
