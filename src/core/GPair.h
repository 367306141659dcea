/*
 * Declares a factory that builds a shared CPair from two variants.
 */
#pragma once

#include <QVariant>
#include <memory>

class CPair;

namespace GPair {

std::shared_ptr<CPair> makePair(const QVariant& first, const QVariant& second);

} // namespace GPair
