/*
 * Hands out one shared do-nothing command, kept until the program ends.
 */
#include "controls/CNullAction.h"

namespace GActions {

std::shared_ptr<IAction> NullAction()
{
    static const std::shared_ptr<IAction> shared = std::make_shared<CNullAction>();
    return shared;
}

} // namespace GActions
