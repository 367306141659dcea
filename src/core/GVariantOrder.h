#pragma once

#include <QVariant>
#include <compare>

// Equality and order of Variants as the design's platform compares them:
// numbers (Booleans as -1 and 0, dates as day numbers) by value, texts by
// character codes, a number before a text, Empty as 0 or "" beside the other
// side. Null is unordered against everything.
namespace GVariantOrder {

// Raises "Type mismatch" (13) for objects, errors and arrays.
std::partial_ordering compare(const QVariant& a, const QVariant& b);

// The platform's "=": never True when a Null is involved; two objects are
// equal when they are the same object, an object and a plain value never.
// Raises "Type mismatch" (13) for errors and arrays.
bool equals(const QVariant& a, const QVariant& b);

} // namespace GVariantOrder
