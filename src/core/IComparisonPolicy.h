#pragma once

#include "core/GVariant.h"

// An equality test between two Variants.
class IComparisonPolicy : public virtual IObject {
public:
    virtual bool areEqual(const QVariant& FirstOperand, const QVariant& SecondOperand) = 0;
};
