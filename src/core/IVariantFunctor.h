#pragma once

#include "core/GVariant.h"

// A mapping from one Variant to another.
class IVariantFunctor : public virtual IObject {
public:
    virtual QVariant exe(const QVariant& aVariant) = 0;
};
