#pragma once

#include "core/IComparisonPolicy.h"

// Equality by value (see GVariantOrder::equals); a Null is never equal.
class CDefaultComparison : public IComparisonPolicy {
public:
    bool areEqual(const QVariant& FirstOperand, const QVariant& SecondOperand) override;
};
