#pragma once

#include "core/CEvent.h"
#include "core/GVariant.h"
#include "core/ITreeNode.h"

class CNodeKey;
class IIterator;

// A randomised search tree (search tree by key text, heap by priority), the
// store behind CMap. Held directly where its change events are wanted.
// setValue and changeKey are a removal and an insertion under one event each:
// while they run, onAdd, onRemove and onEmpty are not raised.
class CTreap : public virtual IObject {
public:
    CTreap();
    ~CTreap() override;
    CTreap(const CTreap&) = delete;
    CTreap& operator=(const CTreap&) = delete;

    // False and no change when the key exists.
    bool Add(const QVariant& aKey, const QVariant& aValue);
    // Raises onEmpty even when already empty.
    void Clear();
    // False and aValue untouched when the key is missing.
    bool getValue(const QVariant& aKey, QVariant& aValue) const;
    bool setValue(const QVariant& aKey, const QVariant& aNewValue);
    // When newKey exists already the old entry is gone and newKey keeps its own
    // value; the result is then False, and onKeyChange is still raised.
    bool changeKey(const QVariant& oldKey, const QVariant& newKey);
    bool Exists(const QVariant& aKey) const;
    bool IsEmpty() const;
    qint32 Count() const { return m_count; }
    void Remove(const QVariant& aKey);
    std::shared_ptr<IIterator> Keys(bool ascendingOrder) const;
    std::shared_ptr<IIterator> Values(bool ascendingOrder) const;

    // Raised after the tree and Count are updated; handlers report their own failures.
    CEvent<CTreap&, const QVariant&, const QVariant&> onAdd;        // key, value
    CEvent<CTreap&, const QVariant&, const QVariant&> onKeyChange;  // old key, new key
    CEvent<CTreap&, const QVariant&, const QVariant&> onValueChange; // key, new value
    CEvent<CTreap&, const QVariant&> onRemove;                      // key
    CEvent<CTreap&> onEmpty;

private:
    bool addNode(const QVariant& aKey, const QVariant& aValue);
    void removeNode(const QVariant& aKey);
    TreeNodeRef insertNode(const TreeNodeRef& newNode, TreeNodeRef node);
    TreeNodeRef deleteNode(const CNodeKey& key, TreeNodeRef node);
    TreeNodeRef find(const CNodeKey& key) const;

    TreeNodeRef m_root;
    qint32 m_count = 0;
    bool m_addEvents = true;
    bool m_removeEvents = true;
    bool m_found = false;
};
