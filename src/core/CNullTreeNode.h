#pragma once

#include "core/ITreeNode.h"

#include <limits>

// The one empty node shared by every treap (GTreap::NullNode). Its priority is
// above any drawn priority, so a null child never rises.
class CNullTreeNode : public ITreeNode, public std::enable_shared_from_this<CNullTreeNode> {
public:
    void Create(const CNodeKey&, const QVariant&) override {}
    // A blank key.
    const CNodeKey& Key() const override;
    QVariant Value() const override { return {}; }
    void setValue(const QVariant&) override {}
    TreeNodeRef Left() const override { return self(); }
    void setLeft(const TreeNodeRef&) override {}
    TreeNodeRef Right() const override { return self(); }
    void setRight(const TreeNodeRef&) override {}
    qint32 Priority() const override { return std::numeric_limits<qint32>::max(); }
    TreeNodeRef rotateLeft() override { return self(); }
    TreeNodeRef rotateRight() override { return self(); }
    TreeNodeRef deleteRoot() override { return self(); }
    bool isNull() const override { return true; }

private:
    TreeNodeRef self() const;
};
