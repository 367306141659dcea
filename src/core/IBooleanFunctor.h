#pragma once

#include "core/GVariant.h"

// A test over one argument (filters, stop tests).
class IBooleanFunctor : public virtual IObject {
public:
    virtual bool Exec(const QVariant& ParamList) = 0;
};
