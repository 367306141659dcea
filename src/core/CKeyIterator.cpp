/*
 * Walks a tree through a CNodeIterator and hands out each node's key; Create sets the starting
 * node and direction.
 */
#include "core/CKeyIterator.h"

#include "core/CNodeKey.h"
#include "core/ErrorGuard.h"

void CKeyIterator::Create(const TreeNodeRef& aNode, bool ascendingOrder)
{
    guarded("CKeyIterator", "Create", [&] { m_nodes.Create(aNode, ascendingOrder); });
}

bool CKeyIterator::getItem(QVariant& item)
{
    return guarded("CKeyIterator", "getItem", false, [&] {
        TreeNodeRef node;
        // At the end item is left untouched and False ends the walk.
        if (!m_nodes.getNode(node))
            return false;
        node->Key().getKey(item);
        return true;
    });
}
