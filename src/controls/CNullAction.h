#pragma once

#include "controls/IAction.h"

#include <memory>

// The command that does nothing.
class CNullAction : public IAction {
public:
    void Create(const QVariant&) override {}
    void exe() override {}
};

namespace GActions {
// The one shared command that does nothing, made on the first request.
std::shared_ptr<IAction> NullAction();
} // namespace GActions
