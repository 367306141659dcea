#include "dispatch/CTxTextWordProcessor.h"
#include "dispatch/IDispatchWordProcessor.h"

namespace {
GDispatchWordProcessor::Factory& factory()
{
    static GDispatchWordProcessor::Factory f;
    return f;
}
} // namespace

namespace GDispatchWordProcessor {

std::unique_ptr<IDispatchWordProcessor> make()
{
    if (factory())
        return factory()();
    return std::make_unique<CTxTextWordProcessor>();
}

void setFactory(Factory f) { factory() = std::move(f); }

} // namespace GDispatchWordProcessor
