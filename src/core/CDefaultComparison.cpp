/*
 * Leaves the comparison to GVariantOrder::equals; a failure inside it gives False, so the operands
 * then count as different.
 */
#include "core/CDefaultComparison.h"

#include "core/ErrorGuard.h"
#include "core/GVariantOrder.h"

bool CDefaultComparison::areEqual(const QVariant& FirstOperand, const QVariant& SecondOperand)
{
    return guarded("CDefaultComparison", "areEqual", false,
                   [&] { return GVariantOrder::equals(FirstOperand, SecondOperand); });
}
