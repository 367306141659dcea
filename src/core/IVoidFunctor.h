#pragma once

#include "core/GVariant.h"

// A deferred action.
class IVoidFunctor : public virtual IObject {
public:
    virtual void Exec() = 0;
};
