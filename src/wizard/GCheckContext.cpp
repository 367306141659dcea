#include "wizard/GCheckContext.h"

namespace {
// Checks run on the user-interface thread only.
const GCheckContext::Box* running = nullptr;
} // namespace

namespace GCheckContext {

Scope::Scope(QWidget* control, std::function<void()> checkAgain)
    : m_box{control, std::move(checkAgain)}, m_previous(running)
{
    running = &m_box;
}

Scope::~Scope()
{
    running = m_previous;
}

const Box* current()
{
    return running;
}

} // namespace GCheckContext
