/*
 * Caches values in a CMap and keeps a queue of added keys beside it, oldest first, to decide what
 * to drop. Create must run first, since it makes the map. Add then writes to both and starts
 * garbageCollect once the queue reaches the limit. Reads and replacements touch the map alone, so
 * they do not affect how long an entry lives.
 */
#include "core/CMemoMap.h"

#include "core/CException.h"
#include "core/CMap.h"
#include "core/ErrorGuard.h"

CMemoMap::CMemoMap() = default;

CMemoMap::~CMemoMap() = default;

// Turns use before Create into error 91 instead of a null dereference. The methods that change the
// map call it just for that check.
const CMap& CMemoMap::map() const
{
    if (!m_map)
        raiseError(91, QStringLiteral("CMemoMap"),
                   QStringLiteral("Object variable or With block variable not set"));
    return *m_map;
}

void CMemoMap::Create(qint32 Limit)
{
    guarded("CMemoMap", "Create", [&] {
        m_limit = Limit;
        m_map = std::make_unique<CMap>();
        m_record.clear();
    });
}

bool CMemoMap::Exists(const QVariant& key) const
{
    return guarded("CMemoMap", "Exists", false, [&] { return map().Exists(key); });
}

void CMemoMap::Add(const QVariant& key, const QVariant& item)
{
    // Each step on its own, without a report.
    if (!m_map)
        return;
    try {
        m_map->Add(key, item);
    } catch (...) {
    }
    try {
        m_record.push_back(key);
    } catch (...) {
    }
    try {
        // The signed comparison matters for a negative limit: compared as unsigned, -1 would
        // become a huge number and nothing would be dropped.
        if (static_cast<qint64>(m_record.size()) >= m_limit)
            garbageCollect();
    } catch (...) {
    }
}

void CMemoMap::garbageCollect()
{
    const qint64 n = static_cast<qint64>(m_record.size());
    // With 200 records 20 stay and 180 go. With 5 records the division gives 0, so the minimum of
    // 1 applies and 4 go.
    const qint64 keep = std::max<qint64>(1, n * 10 / 100);
    for (qint64 i = 0; i < n - keep; ++i) {
        m_map->Remove(m_record.front());
        m_record.pop_front();
    }
}

QVariant CMemoMap::Item(const QVariant& key) const
{
    return guarded("CMemoMap", "Item", QVariant(), [&] { return map().Item(key); });
}

void CMemoMap::setItem(const QVariant& key, const QVariant& value)
{
    guarded("CMemoMap", "Item", [&] {
        map();
        m_map->setItem(key, value);
    });
}

void CMemoMap::RemoveAll()
{
    guarded("CMemoMap", "RemoveAll", [&] {
        map();
        m_map->RemoveAll();
        m_record.clear();
    });
}
