#pragma once

#include "core/IComparisonPolicy.h"

// Equality as identity: both operands hold the same object.
class CIdentityComparison : public IComparisonPolicy {
public:
    bool areEqual(const QVariant& FirstOperand, const QVariant& SecondOperand) override;
};
