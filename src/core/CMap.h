#pragma once

#include "core/GVariant.h"

#include <memory>

class CTreap;

// The ordered map of the whole system: any Variant key (texts, numbers, dates,
// Booleans, objects, Empty, Null, Error) to any Variant value, handed out in key
// order. Keys are ordered and compared by their key text (see CNodeKey), so the
// text "10" and the number 10 are one key. Add keeps an existing key's value;
// Item (write) changes existing keys only; a missing key reads as Empty.
class CMap : public virtual IObject {
public:
    CMap();
    ~CMap() override;
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    bool Exists(const QVariant& key) const;
    // Values in ascending key order, an array counted from 0; Empty when empty.
    QVariant Items() const;
    // Keys as they were given to Add, in ascending key order; Empty when empty.
    QVariant Keys() const;
    // Moves the value of oldKey to newKey.
    void setKey(const QVariant& oldKey, const QVariant& newKey);
    qint32 Count() const;
    QVariant Item(const QVariant& key) const;
    void setItem(const QVariant& key, const QVariant& value);
    void RemoveAll();
    void Remove(const QVariant& key);
    void Add(const QVariant& key, const QVariant& value);
    // The value of every key of the map in key order (equal to Items: callers
    // pass the array Keys gave).
    QVariant Keys2Values(const QVariant& vKeys) const;
    // A new map with the entries of the keys of vKeys that are here; no map when
    // vKeys is Empty or this map is empty.
    std::shared_ptr<CMap> subMap(const QVariant& vKeys) const;
    bool IsMapEmpty() const;

private:
    QVariant valuesInOrder() const;

    std::unique_ptr<CTreap> m_treap;
};
