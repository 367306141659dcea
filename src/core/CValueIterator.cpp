#include "core/CValueIterator.h"

#include "core/ErrorGuard.h"

void CValueIterator::Create(const TreeNodeRef& aNode, bool ascendingOrder)
{
    guarded("CValueIterator", "Create", [&] { m_nodes.Create(aNode, ascendingOrder); });
}

bool CValueIterator::getItem(QVariant& item)
{
    return guarded("CValueIterator", "getItem", false, [&] {
        TreeNodeRef node;
        if (!m_nodes.getNode(node))
            return false;
        item = node->Value();
        return true;
    });
}
