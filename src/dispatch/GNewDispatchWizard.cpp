#include "dispatch/INewDispatchController.h"

namespace {
GNewDispatchWizard::Factory& factory()
{
    static GNewDispatchWizard::Factory f;
    return f;
}
} // namespace

namespace GNewDispatchWizard {

void setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<INewDispatchController> make() { return factory() ? factory()() : nullptr; }

} // namespace GNewDispatchWizard
