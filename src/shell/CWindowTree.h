#pragma once

#include <map>
#include <memory>

class IWindowLeaf;
class IWindowRoot;

// Binds modeless windows (leaves) to the main window (root): the root is
// disabled while any leaf is visible and enabled again when the last visible
// leaf is removed. The tree holds its leaves weakly: each leaf holds the tree.
class CWindowTree : public std::enable_shared_from_this<CWindowTree> {
public:
    CWindowTree();
    ~CWindowTree();

    // Nothing for no root (the do-nothing root stays).
    void Create(IWindowRoot* aRoot);
    void addLeaf(const std::shared_ptr<IWindowLeaf>& aLeaf);
    void showLeaf(const std::shared_ptr<IWindowLeaf>& aLeaf);
    void showAllLeaves();
    void removeLeaf(IWindowLeaf* aLeaf);

    int leafCount() const { return static_cast<int>(m_leaves.size()); }
    int visibleCount() const { return static_cast<int>(m_visible.size()); }

private:
    IWindowRoot* root() const;

    IWindowRoot* m_root = nullptr;
    std::map<IWindowLeaf*, std::weak_ptr<IWindowLeaf>> m_leaves;
    std::map<IWindowLeaf*, std::weak_ptr<IWindowLeaf>> m_visible;
};
