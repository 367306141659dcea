/*
 * Keeps one null node and one random generator as local statics, so all callers share them, and
 * wraps values as node keys.
 */
#include "core/GTreap.h"

#include "core/CNodeKey.h"
#include "core/CNullTreeNode.h"
#include "core/CRandom.h"

namespace GTreap {

TreeNodeRef NullNode()
{
    static const TreeNodeRef node = std::make_shared<CNullTreeNode>();
    return node;
}

CRandom& Random()
{
    static CRandom random;
    return random;
}

CNodeKey makeNodeKey(const QVariant& aKey)
{
    CNodeKey key;
    key.Create(aKey);
    return key;
}

} // namespace GTreap
