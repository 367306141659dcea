/*
 * Rounds a double to a 32-bit whole number, 2.5 to 2 and 3.5 to 4, raising an error where the
 * result cannot be held.
 */
#include "model/documents/RtfText.h"

#include "core/CException.h"

#include <cmath>
#include <limits>

namespace RtfText {

qint32 roundHalfEven(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode: half to even
    // Tested before the cast, which is undefined outside the range.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint32>::min()
        || rounded > std::numeric_limits<qint32>::max())
        raiseError(6, QStringLiteral("RtfText.roundHalfEven"), QStringLiteral("Overflow"));
    return static_cast<qint32>(rounded);
}

} // namespace RtfText
