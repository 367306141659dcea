/*
 * Wraps a CTreap as a keyed map, most calls running inside guarded, which takes the class and
 * procedure names for the report and a fallback value to return on failure. Lookups and changes go
 * straight to the treap. The bulk reads ask it for an iterator, and walk copies what that hands
 * out into one array. subMap builds a second, independent map by looking up the wanted keys one at
 * a time.
 */
#include "core/CMap.h"

#include "core/CException.h"
#include "core/CTreap.h"
#include "core/ErrorGuard.h"
#include "core/IIterator.h"

namespace {

// Drains an iterator into an array. The count sizes the list beforehand and also caps the loop, so
// the shorter of count and iterator decides the length. No entries or no iterator gives Empty, not
// an array of length 0.
QVariant walk(const std::shared_ptr<IIterator>& it, qint32 count)
{
    if (count == 0 || !it)
        return {};
    QVariantList items;
    items.reserve(count);
    QVariant item;
    for (qint32 i = 0; i < count && it->getItem(item); ++i)
        items.append(item);
    return GVariant::array(items);
}

} // namespace

CMap::CMap() : m_treap(std::make_unique<CTreap>()) {}

// Defined here, where CTreap is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
CMap::~CMap() = default;

bool CMap::Exists(const QVariant& key) const
{
    return guarded("CMap", "Exists", false, [&] { return m_treap->Exists(key); });
}

// Has no guard of its own, so a failure is reported under the name of the public method that
// called it, Items or Keys2Values.
QVariant CMap::valuesInOrder() const { return walk(m_treap->Values(true), m_treap->Count()); }

QVariant CMap::Items() const
{
    return guarded("CMap", "Items", QVariant(), [&] { return valuesInOrder(); });
}

QVariant CMap::Keys() const
{
    return guarded("CMap", "Keys", QVariant(),
                   [&] { return walk(m_treap->Keys(true), m_treap->Count()); });
}

void CMap::setKey(const QVariant& oldKey, const QVariant& newKey)
{
    guarded("CMap", "Key", [&] { m_treap->changeKey(oldKey, newKey); });
}

qint32 CMap::Count() const { return m_treap->Count(); }

QVariant CMap::Item(const QVariant& key) const
{
    return guarded("CMap", "Item", QVariant(), [&] {
        QVariant value;
        // The found flag is not needed: for a missing key the value stays the Empty it was made
        // as.
        m_treap->getValue(key, value);
        return value;
    });
}

void CMap::setItem(const QVariant& key, const QVariant& value)
{
    guarded("CMap", "Item", [&] { m_treap->setValue(key, value); });
}

void CMap::RemoveAll()
{
    guarded("CMap", "RemoveAll", [&] { m_treap->Clear(); });
}

void CMap::Remove(const QVariant& key)
{
    guarded("CMap", "Remove", [&] { m_treap->Remove(key); });
}

void CMap::Add(const QVariant& key, const QVariant& value)
{
    guarded("CMap", "Add", [&] { m_treap->Add(key, value); });
}

QVariant CMap::Keys2Values(const QVariant&) const
{
    return guarded("CMap", "Keys2Values", QVariant(), [&] { return valuesInOrder(); });
}

std::shared_ptr<CMap> CMap::subMap(const QVariant& vKeys) const
{
    return guarded("CMap", "subMap", std::shared_ptr<CMap>(), [&] {
        // Nothing to select from gives a null pointer, whereas keys that all miss give a map with
        // no entries. Callers must allow for both.
        if (GVariant::isEmpty(vKeys) || m_treap->IsEmpty())
            return std::shared_ptr<CMap>();
        if (!GVariant::isArray(vKeys))
            raiseError(13, QStringLiteral("CMap.subMap"), QStringLiteral("Type mismatch"));
        auto sub = std::make_shared<CMap>();
        for (const QVariant& key : GVariant::elements(vKeys)) {
            QVariant value;
            // The returned flag, not the value, decides, so a key stored with an Empty value is
            // still copied. A key repeated in vKeys ends up in the new map once.
            if (m_treap->getValue(key, value))
                sub->Add(key, value);
        }
        return sub;
    });
}

bool CMap::IsMapEmpty() const { return m_treap->IsEmpty(); }
