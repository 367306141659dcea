#pragma once

#include "core/GVariant.h"
#include "core/ITreeNode.h"

// An in-order walk over a treap.
class IIterator : public virtual IObject {
public:
    virtual bool hasMore() const = 0;
    virtual void Create(const TreeNodeRef& aNode, bool ascendingOrder) = 0;
    // False when no item is left (item untouched).
    virtual bool getItem(QVariant& item) = 0;
};
