#pragma once

#include "core/GVariant.h"

#include <QVariantList>
#include <memory>

class CMap;
class CStringList;

// A set of Variant items kept in a CMap (item as key and as value). Two items
// are one item when their key texts are equal (the text "10" and the number 10);
// the first one added is the one kept and handed out. Items come out in key order.
class CSet : public virtual IObject {
public:
    CSet();
    ~CSet() override;
    CSet(const CSet&) = delete;
    CSet& operator=(const CSet&) = delete;

    void Add(const QVariant& vItem);
    // Adds every item of another set ("union" is a reserved word here).
    void Union(const CSet& otherSet);
    qint32 Count() const;
    bool IsSetEmpty() const;
    bool Exists(const QVariant& vItem) const;
    void Remove(const QVariant& vItem);
    void RemoveAll();
    // An array counted from 0; Empty when the set is empty.
    QVariant Items() const;
    // A new collection of the items (empty when the set is).
    QVariantList AsCollection() const;
    // Replaces the items by those of one "#"-separated string-table entry.
    void loadFromRes(int lResId);

private:
    void loadStringList(const CStringList& items);

    std::unique_ptr<CMap> m_map;
};
