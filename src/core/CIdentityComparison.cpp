/*
 * Answers whether two operands hold one and the same object. Unless both hold objects, error 13 is
 * raised inside the guard and the answer is False.
 */
#include "core/CIdentityComparison.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"

bool CIdentityComparison::areEqual(const QVariant& FirstOperand, const QVariant& SecondOperand)
{
    return guarded("CIdentityComparison", "areEqual", false, [&] {
        if (!GVariant::isObject(FirstOperand) || !GVariant::isObject(SecondOperand))
            raiseError(13, QStringLiteral("CIdentityComparison"), QStringLiteral("Type mismatch"));
        // Separate objects with the same contents are not equal here.
        return GVariant::identity(FirstOperand) == GVariant::identity(SecondOperand);
    });
}
