#pragma once

#include "core/CNodeIterator.h"

// Hands out the values of a tree in key order or its reverse.
class CValueIterator : public IIterator {
public:
    bool hasMore() const override { return m_nodes.hasMore(); }
    void Create(const TreeNodeRef& aNode, bool ascendingOrder) override;
    bool getItem(QVariant& item) override;

private:
    CNodeIterator m_nodes;
};
