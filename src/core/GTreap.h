#pragma once

#include "core/ITreeNode.h"

class CNodeKey;
class CRandom;

// The treap's shared pieces, made on first use and kept for the run.
namespace GTreap {

TreeNodeRef NullNode();
// Every tree node draws its priority from it.
CRandom& Random();
CNodeKey makeNodeKey(const QVariant& aKey);

} // namespace GTreap
