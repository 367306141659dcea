#pragma once

#include <QVariant>
#include <memory>

class CMap;

namespace GMap {

// A new map with keys[i] mapped to values[i]; pairs that cannot be stored
// (values too short, a key of a kind that cannot be a key) are skipped without
// a report; keys that are not an array give an empty map.
std::shared_ptr<CMap> makeMap(const QVariant& keys, const QVariant& values);

} // namespace GMap
