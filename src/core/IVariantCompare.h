#pragma once

#include "core/GVariant.h"

// An ordering of Variants: negative when Item1 comes first, 0 when equal,
// positive when Item1 comes after.
class IVariantCompare : public virtual IObject {
public:
    virtual int comp(const QVariant& Item1, const QVariant& Item2) = 0;
};
