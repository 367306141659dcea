/*
 * Builds a map by walking two parallel lists, with the keys setting the length: three keys and two
 * values store at most two pairs.
 */
#include "core/GMap.h"

#include "core/CMap.h"
#include "core/CNodeKey.h"
#include "core/GVariant.h"

namespace GMap {

std::shared_ptr<CMap> makeMap(const QVariant& keys, const QVariant& values)
{
    auto map = std::make_shared<CMap>();
    const QVariantList k = GVariant::elements(keys);
    const QVariantList v = GVariant::elements(values);
    for (qsizetype i = 0; i < k.size(); ++i) {
        if (i < v.size() && CNodeKey::isSupportedKey(k.at(i)))
            map->Add(k.at(i), v.at(i));
    }
    return map;
}

} // namespace GMap
