#pragma once

#include "core/GVariant.h"

// A command run by id from the task panel, a menu or a toolbar.
class IAction : public virtual IObject {
public:
    // Gives the command what it works with; called once, before the first exe.
    virtual void Create(const QVariant& vArgs) = 0;
    virtual void exe() = 0;
};
