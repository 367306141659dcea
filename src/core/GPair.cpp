/*
 * Creates a new CPair and fills both values through its setters before returning it.
 */
#include "core/GPair.h"

#include "core/CPair.h"

namespace GPair {

std::shared_ptr<CPair> makePair(const QVariant& first, const QVariant& second)
{
    auto pair = std::make_shared<CPair>();
    pair->setFirst(first);
    pair->setSecond(second);
    return pair;
}

} // namespace GPair
