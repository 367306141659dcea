#pragma once

#include "core/CNodeIterator.h"

// Hands out the keys of a tree, as they were given, in key order or its reverse.
class CKeyIterator : public IIterator {
public:
    bool hasMore() const override { return m_nodes.hasMore(); }
    void Create(const TreeNodeRef& aNode, bool ascendingOrder) override;
    bool getItem(QVariant& item) override;

private:
    CNodeIterator m_nodes;
};
