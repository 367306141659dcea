/*
 * Keeps distinct items in a CMap, storing each item as both key and value. Equality and order are
 * therefore those of the map's keys, and Items returns the items in key order. Union and the
 * loaders feed the same map, so repeated items collapse there.
 */
#include "core/CSet.h"

#include "core/CMap.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GStringList.h"

CSet::CSet() : m_map(std::make_unique<CMap>()) {}

CSet::~CSet() = default;

void CSet::Add(const QVariant& vItem)
{
    // The map keeps the value of an existing key, so after the number 10 the text "10" changes
    // nothing and the set still holds the number.
    guarded("CSet", "Add", [&] { m_map->Add(vItem, vItem); });
}

void CSet::Union(const CSet& otherSet)
{
    guarded("CSet", "union", [&] {
        // Items returns an array separate from the map, so a union of a set with itself does not
        // disturb the loop.
        for (const QVariant& item : GVariant::elements(otherSet.Items()))
            Add(item);
    });
}

qint32 CSet::Count() const { return m_map->Count(); }

bool CSet::IsSetEmpty() const { return Count() == 0; }

bool CSet::Exists(const QVariant& vItem) const
{
    return guarded("CSet", "Exists", false, [&] { return m_map->Exists(vItem); });
}

void CSet::Remove(const QVariant& vItem)
{
    guarded("CSet", "Remove", [&] { m_map->Remove(vItem); });
}

void CSet::RemoveAll()
{
    guarded("CSet", "RemoveAll", [&] { m_map->RemoveAll(); });
}

QVariant CSet::Items() const
{
    return guarded("CSet", "Items", QVariant(), [&] { return m_map->Items(); });
}

QVariantList CSet::AsCollection() const
{
    return guarded("CSet", "AsCollection", QVariantList(),
                   [&] { return GVariant::elements(m_map->Items()); });
}

void CSet::loadFromRes(int lResId)
{
    guarded("CSet", "loadFromRes", [&] {
        loadStringList(*GStringList::loadStringListFromRes(lResId));
    });
}

void CSet::loadStringList(const CStringList& items)
{
    // Loading replaces the former items instead of adding to them.
    m_map->RemoveAll();
    // The list counts from 1, so the last index is Count itself.
    for (int i = 1; i <= items.Count(); ++i)
        m_map->Add(items.Item(i), items.Item(i));
}
