#pragma once

#include "core/IIterator.h"

#include <vector>

// Hands out the nodes of a tree in key order (or its reverse) with a stack of
// at most one node per level, since nodes have no parent links.
class CNodeIterator : public IIterator {
public:
    bool hasMore() const override { return !m_stack.empty(); }
    void Create(const TreeNodeRef& aNode, bool ascendingOrder) override;
    // The item is the node itself. Failures pass to the caller.
    bool getItem(QVariant& item) override;
    bool getNode(TreeNodeRef& node);

private:
    void pushDown(TreeNodeRef node);

    std::vector<TreeNodeRef> m_stack;
    bool m_ascending = true;
};
