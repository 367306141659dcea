/*
 * Walks a tree in order without recursion. The stack holds the path from the starting node to the
 * node due next, which is its top; getNode hands that out and moves the path on before returning,
 * so hasMore is exact.
 */
#include "core/CNodeIterator.h"

void CNodeIterator::Create(const TreeNodeRef& aNode, bool ascendingOrder)
{
    m_stack.clear();
    m_ascending = ascendingOrder;
    pushDown(aNode);
}

void CNodeIterator::pushDown(TreeNodeRef node)
{
    // The isNull test ends the descent, because the empty node returns itself as its child.
    while (node && !node->isNull()) {
        m_stack.push_back(node);
        node = m_ascending ? node->Left() : node->Right();
    }
}

bool CNodeIterator::getNode(TreeNodeRef& node)
{
    if (m_stack.empty())
        return false;
    TreeNodeRef n = m_stack.back();
    const TreeNodeRef next = m_ascending ? n->Right() : n->Left();
    if (!next->isNull()) {
        pushDown(next);
    } else {
        TreeNodeRef popped = n;
        m_stack.pop_back();
        // Climbs past parents whose far side is finished. For root 2 with children 1 and 3,
        // ascending, popping 3 also pops 2, and the walk ends.
        while (!m_stack.empty()
               && (m_ascending ? m_stack.back()->Right() : m_stack.back()->Left()) == popped) {
            popped = m_stack.back();
            m_stack.pop_back();
        }
    }
    node = n;
    return true;
}

bool CNodeIterator::getItem(QVariant& item)
{
    TreeNodeRef node;
    if (!getNode(node))
        return false;
    item = GVariant::fromObject(node);
    return true;
}
