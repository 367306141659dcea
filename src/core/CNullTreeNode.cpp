/*
 * Supplies the blank key and the self reference that the empty node answers with.
 */
#include "core/CNullTreeNode.h"

#include "core/CNodeKey.h"

const CNodeKey& CNullTreeNode::Key() const
{
    static const CNodeKey blank;
    return blank;
}

TreeNodeRef CNullTreeNode::self() const
{
    // Works only while a shared_ptr owns the node.
    return std::const_pointer_cast<CNullTreeNode>(shared_from_this());
}
