#include "shell/GPageList.h"

#include "core/CPair.h"
#include "core/GPair.h"
#include "shell/CPlaceholder.h"

namespace GPageList {

QVariantList make(const std::vector<std::pair<QVariant, QString>>& pages)
{
    QVariantList list;
    for (const auto& [key, className] : pages)
        list.append(GVariant::fromObject(GPair::makePair(key, GVariant::fromObject(GPlaceholder::make(className)))));
    return list;
}

QVariantList keys(const QVariantList& list)
{
    QVariantList out;
    for (const QVariant& v : list)
        if (const auto pair = GVariant::toObject<CPair>(v))
            out.append(pair->first());
    return out;
}

QStringList classNames(const QVariantList& list)
{
    QStringList out;
    for (const QVariant& v : list)
        if (const auto pair = GVariant::toObject<CPair>(v))
            out.append(GPlaceholder::classOf(GVariant::toObjectRef(pair->second())));
    return out;
}

} // namespace GPageList
