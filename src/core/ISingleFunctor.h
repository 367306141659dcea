#pragma once

#include "core/GVariant.h"

// A step that gives a single-precision number.
class ISingleFunctor : public virtual IObject {
public:
    virtual float Exec(const QVariant& ParamList) = 0;
};
