#pragma once

#include "core/GVariant.h"

#include <deque>
#include <memory>

class CMap;

// A cache with an entry limit. Every Add is recorded, a repeated key too; when
// the record reaches the limit only the newest tenth of it (at least one entry)
// is kept. Reading an entry does not make it newer. Unusable until Create.
class CMemoMap : public virtual IObject {
public:
    CMemoMap();
    ~CMemoMap() override;
    CMemoMap(const CMemoMap&) = delete;
    CMemoMap& operator=(const CMemoMap&) = delete;

    // Sets the limit and starts empty (afresh when already used).
    void Create(qint32 Limit);
    bool Exists(const QVariant& key) const;
    // A key already cached keeps its first value but is recorded again.
    void Add(const QVariant& key, const QVariant& item);
    // The cached value, Empty when absent.
    QVariant Item(const QVariant& key) const;
    // Replaces the value of a cached key; a missing key is neither added nor recorded.
    void setItem(const QVariant& key, const QVariant& value);
    void RemoveAll();

private:
    void garbageCollect();
    const CMap& map() const;

    qint32 m_limit = 0;
    std::unique_ptr<CMap> m_map;
    std::deque<QVariant> m_record;
};
