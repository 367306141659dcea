#include "core/CTreeNode.h"

#include "core/CRandom.h"
#include "core/GTreap.h"

CTreeNode::CTreeNode()
    : m_left(GTreap::NullNode()), m_right(GTreap::NullNode()),
      m_priority(GTreap::Random().NextLong())
{
}

void CTreeNode::Create(const CNodeKey& aKey, const QVariant& aValue)
{
    m_key = aKey;
    m_value = aValue;
}

TreeNodeRef CTreeNode::rotateLeft()
{
    TreeNodeRef r = m_right;
    m_right = r->Left();
    r->setLeft(shared_from_this());
    return r;
}

TreeNodeRef CTreeNode::rotateRight()
{
    TreeNodeRef l = m_left;
    m_left = l->Right();
    l->setRight(shared_from_this());
    return l;
}

TreeNodeRef CTreeNode::deleteRoot()
{
    if (m_left->isNull())
        return m_right;
    if (m_right->isNull())
        return m_left;
    if (m_left->Priority() < m_right->Priority()) {
        TreeNodeRef n = rotateRight();
        n->setRight(deleteRoot());
        return n;
    }
    TreeNodeRef n = rotateLeft();
    n->setLeft(deleteRoot());
    return n;
}
