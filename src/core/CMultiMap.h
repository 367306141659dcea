#pragma once

#include "core/GVariant.h"

#include <memory>

class CMap;
class CSet;

// A map from a key to the set of its values. The set read from the multi-map
// is the stored set itself.
class CMultiMap : public virtual IObject {
public:
    CMultiMap();
    ~CMultiMap() override;
    CMultiMap(const CMultiMap&) = delete;
    CMultiMap& operator=(const CMultiMap&) = delete;

    bool Exists(const QVariant& key) const;
    // The keys' sets in key order, an array counted from 0; Empty when empty.
    QVariant Items() const;
    QVariant Keys() const;
    void setKey(const QVariant& oldKey, const QVariant& newKey);
    qint32 Count() const;
    // The key's set. A missing key is a failure passed to the caller (a CException).
    std::shared_ptr<CSet> Item(const QVariant& key) const;
    // Replaces the set of an existing key; a missing key is not added.
    void setItem(const QVariant& key, const std::shared_ptr<CSet>& set);
    void RemoveAll();
    void Remove(const QVariant& key);
    // Adds the item to the key's set; a new key gets a new set.
    void Add(const QVariant& key, const QVariant& item);
    QVariant Keys2Values(const QVariant& vKeys) const;
    // A new multi-map sharing the sets of the keys of vKeys that are here; no
    // multi-map when vKeys is Empty or this one is empty.
    std::shared_ptr<CMultiMap> subMap(const QVariant& vKeys) const;
    bool IsMapEmpty() const;

private:
    std::unique_ptr<CMap> m_map;
};
