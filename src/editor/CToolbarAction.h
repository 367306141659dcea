#pragma once

#include "core/GVariant.h"

#include <memory>

class IAction;

// Pairs the command a menu item or toolbar button runs with the rule that keeps
// that control's state up to date. Each runs only what it was given.
class CToolbarAction : public virtual IObject {
public:
    void Create(const std::shared_ptr<IAction>& Command, const std::shared_ptr<IAction>& update);
    void exe();
    void update();

    const std::shared_ptr<IAction>& Command() const { return m_command; }
    const std::shared_ptr<IAction>& Rule() const { return m_update; }

private:
    std::shared_ptr<IAction> m_command;
    std::shared_ptr<IAction> m_update;
};
