#pragma once

#include "core/GVariant.h"

#include <memory>

class CNodeKey;
class ITreeNode;
using TreeNodeRef = std::shared_ptr<ITreeNode>;

// A node of the treap. An absent child is the shared null node, never a null
// reference, so walks never test for a missing node.
class ITreeNode : public virtual IObject {
public:
    virtual void Create(const CNodeKey& aKey, const QVariant& aValue) = 0;
    virtual const CNodeKey& Key() const = 0;
    virtual QVariant Value() const = 0;
    virtual void setValue(const QVariant& aValue) = 0;
    virtual TreeNodeRef Left() const = 0;
    virtual void setLeft(const TreeNodeRef& node) = 0;
    virtual TreeNodeRef Right() const = 0;
    virtual void setRight(const TreeNodeRef& node) = 0;
    virtual qint32 Priority() const = 0;
    // Each returns the new root of the subtree; the caller stores it.
    virtual TreeNodeRef rotateLeft() = 0;
    virtual TreeNodeRef rotateRight() = 0;
    virtual TreeNodeRef deleteRoot() = 0;
    virtual bool isNull() const = 0;
};
