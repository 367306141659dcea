/*
 * Tracks modeless leaf windows and switches the root off and on as the set of visible leaves stops
 * and starts being empty. Leaves enter through addLeaf or showLeaf and go out through removeLeaf.
 * Both maps are keyed by raw pointer and hold weak references, so an entry stays, and goes on
 * counting as visible, until removeLeaf is called for it.
 */
#include "shell/CWindowTree.h"

#include "core/ErrorGuard.h"
#include "shell/IWindowLeaf.h"
#include "shell/IWindowRoot.h"

#include <QWidget>
#include <vector>

namespace {
// Until Create gives one, a root that does nothing.
class CNullWindowRoot : public IWindowRoot {
public:
    void addedToTree(CWindowTree&) override {}
    void activateYourself(CWindowTree&) override {}
    void deactivateYourself(CWindowTree&) override {}
    QWidget* RootWindow() override { return nullptr; }
};
// Shared by every tree without a root, which works because it keeps no state.
CNullWindowRoot nullRoot;
} // namespace

CWindowTree::CWindowTree() = default;
CWindowTree::~CWindowTree() = default;

// Callers can use the result without a null test.
IWindowRoot* CWindowTree::root() const { return m_root ? m_root : &nullRoot; }

void CWindowTree::Create(IWindowRoot* aRoot)
{
    guarded("CWindowTree", "Create", [&] {
        if (!aRoot)
            return;
        // Stored before the call, so a root that uses the tree from addedToTree is already the one
        // in force.
        m_root = aRoot;
        aRoot->addedToTree(*this);
    });
}

void CWindowTree::addLeaf(const std::shared_ptr<IWindowLeaf>& aLeaf)
{
    guarded("CWindowTree", "addLeaf", [&] {
        if (!aLeaf)
            return;
        // emplace leaves an existing entry alone: adding a leaf twice keeps one entry but calls
        // addedToTree both times.
        m_leaves.emplace(aLeaf.get(), aLeaf);
        aLeaf->addedToTree(shared_from_this());
    });
}

void CWindowTree::showLeaf(const std::shared_ptr<IWindowLeaf>& aLeaf)
{
    guarded("CWindowTree", "showLeaf", [&] {
        if (!aLeaf)
            return;
        aLeaf->beforeShow(*this);
        if (QWidget* window = aLeaf->LeafWindow()) {
            QWidget* owner = root()->RootWindow();
            // setParent hides a widget, so it comes before show() and is skipped when the owner is
            // already right. Qt::Window keeps the leaf a window of its own instead of embedding it
            // in the owner.
            if (owner && window->parentWidget() != owner)
                window->setParent(owner, window->windowFlags() | Qt::Window);
            window->show();
            window->raise();
        }
        aLeaf->afterShow(*this);
        m_leaves.emplace(aLeaf.get(), aLeaf);
        // second is false for a leaf that is already visible, so showing it again does not
        // deactivate the root again. Only the step from 0 to 1 visible leaves does; a second leaf
        // makes the size 2.
        const bool inserted = m_visible.emplace(aLeaf.get(), aLeaf).second;
        if (inserted && m_visible.size() == 1)
            guarded("CWindowTree", "m_rVisibleLeaves_onAdd", [&] { root()->deactivateYourself(*this); });
    });
}

void CWindowTree::showAllLeaves()
{
    guarded("CWindowTree", "showAllLeaves", [&] {
        // Strong pointers are collected first because showLeaf calls into the leaves, and a leaf
        // removed from m_leaves meanwhile could invalidate the map iterator. Expired leaves are
        // passed over.
        std::vector<std::shared_ptr<IWindowLeaf>> leaves;
        for (const auto& entry : m_leaves)
            if (auto leaf = entry.second.lock())
                leaves.push_back(leaf);
        for (const auto& leaf : leaves)
            showLeaf(leaf);
    });
}

void CWindowTree::removeLeaf(IWindowLeaf* aLeaf)
{
    guarded("CWindowTree", "removeLeaf", [&] {
        if (!aLeaf)
            return;
        // Keeps the tree alive while it tells the leaf, which may drop its reference.
        const auto self = shared_from_this();
        // erase gives 0 for a leaf that was added but not shown, so removing such a leaf does not
        // activate the root.
        if (m_visible.erase(aLeaf) > 0 && m_visible.empty())
            guarded("CWindowTree", "m_rVisibleLeaves_onEmpty", [&] { root()->activateYourself(*this); });
        m_leaves.erase(aLeaf);
        aLeaf->removedFromTree(*this);
    });
}
