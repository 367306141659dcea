/*
 * Groups values under keys by storing a CSet object as the value of each key in a CMap. Add finds
 * or creates the set and puts the item into it, while the other calls mostly pass through to the
 * map. Since sets are held as objects, a set obtained from Item or through subMap is the same one
 * the map holds, and a change to it shows in both places.
 */
#include "core/CMultiMap.h"

#include "core/CException.h"
#include "core/CMap.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"

CMultiMap::CMultiMap() : m_map(std::make_unique<CMap>()) {}

CMultiMap::~CMultiMap() = default;

bool CMultiMap::Exists(const QVariant& key) const
{
    return guarded("CMultiMap", "Exists", false, [&] { return m_map->Exists(key); });
}

QVariant CMultiMap::Items() const
{
    return guarded("CMultiMap", "Items", QVariant(), [&] { return m_map->Items(); });
}

QVariant CMultiMap::Keys() const
{
    return guarded("CMultiMap", "Keys", QVariant(), [&] { return m_map->Keys(); });
}

void CMultiMap::setKey(const QVariant& oldKey, const QVariant& newKey)
{
    guarded("CMultiMap", "Key", [&] { m_map->setKey(oldKey, newKey); });
}

qint32 CMultiMap::Count() const { return m_map->Count(); }

// Runs without guarded, unlike its neighbours, so the error raised here reaches the caller. The
// map reads a missing key as Empty, which converts to no set and ends in error 424.
std::shared_ptr<CSet> CMultiMap::Item(const QVariant& key) const
{
    auto set = GVariant::toObject<CSet>(m_map->Item(key));
    if (!set)
        raiseError(424, QStringLiteral("CMultiMap.Item"), QStringLiteral("Object required"));
    return set;
}

void CMultiMap::setItem(const QVariant& key, const std::shared_ptr<CSet>& set)
{
    guarded("CMultiMap", "Item", [&] { m_map->setItem(key, GVariant::fromObject(set)); });
}

void CMultiMap::RemoveAll()
{
    guarded("CMultiMap", "RemoveAll", [&] { m_map->RemoveAll(); });
}

void CMultiMap::Remove(const QVariant& key)
{
    guarded("CMultiMap", "Remove", [&] { m_map->Remove(key); });
}

void CMultiMap::Add(const QVariant& key, const QVariant& item)
{
    guarded("CMultiMap", "Add", [&] {
        // A missing key reads as Empty and converts to a null pointer, so one lookup both tests
        // for the set and fetches it. An existing set is changed in place and needs no writing
        // back.
        if (auto set = GVariant::toObject<CSet>(m_map->Item(key))) {
            set->Add(item);
            return;
        }
        auto set = std::make_shared<CSet>();
        set->Add(item);
        // Needed only for a new key. Adding "a" and then "b" under one key comes here for "a" and
        // returns early for "b".
        m_map->Add(key, GVariant::fromObject(set));
    });
}

QVariant CMultiMap::Keys2Values(const QVariant& vKeys) const
{
    return guarded("CMultiMap", "Keys2Values", QVariant(),
                   [&] { return m_map->Keys2Values(vKeys); });
}

std::shared_ptr<CMultiMap> CMultiMap::subMap(const QVariant& vKeys) const
{
    // The null result for an Empty vKeys or an empty map comes before the array check, so an empty
    // multi-map gives no error even when vKeys is not an array.
    return guarded("CMultiMap", "subMap", std::shared_ptr<CMultiMap>(), [&] {
        if (GVariant::isEmpty(vKeys) || m_map->IsMapEmpty())
            return std::shared_ptr<CMultiMap>();
        if (!GVariant::isArray(vKeys))
            raiseError(13, QStringLiteral("CMultiMap.subMap"), QStringLiteral("Type mismatch"));
        auto sub = std::make_shared<CMultiMap>();
        for (const QVariant& key : GVariant::elements(vKeys)) {
            // Checked first because reading a missing key gives Empty, which would otherwise be
            // stored as an entry without a set.
            if (m_map->Exists(key))
                sub->m_map->Add(key, m_map->Item(key));
        }
        return sub;
    });
}

bool CMultiMap::IsMapEmpty() const { return m_map->IsMapEmpty(); }
