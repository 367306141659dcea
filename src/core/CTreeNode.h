#pragma once

#include "core/CNodeKey.h"
#include "core/ITreeNode.h"

// A treap node holding a key, a value and a random priority drawn when made.
class CTreeNode : public ITreeNode, public std::enable_shared_from_this<CTreeNode> {
public:
    CTreeNode();

    void Create(const CNodeKey& aKey, const QVariant& aValue) override;
    const CNodeKey& Key() const override { return m_key; }
    QVariant Value() const override { return m_value; }
    void setValue(const QVariant& aValue) override { m_value = aValue; }
    TreeNodeRef Left() const override { return m_left; }
    void setLeft(const TreeNodeRef& node) override { m_left = node; }
    TreeNodeRef Right() const override { return m_right; }
    void setRight(const TreeNodeRef& node) override { m_right = node; }
    qint32 Priority() const override { return m_priority; }
    TreeNodeRef rotateLeft() override;
    TreeNodeRef rotateRight() override;
    TreeNodeRef deleteRoot() override;
    bool isNull() const override { return false; }

private:
    CNodeKey m_key;
    QVariant m_value;
    TreeNodeRef m_left;
    TreeNodeRef m_right;
    qint32 m_priority;
};
