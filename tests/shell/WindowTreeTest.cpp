/*
 * Checks that a window tree disables its root when the first leaf is shown and enables it again
 * when the last visible leaf goes. The recording root lists the calls it receives in order, while
 * the test leaf counts its showings and notes its removal. A leaf learns its tree in addedToTree
 * and leaves it through unload, which calls removeLeaf on that tree.
 */
#include "TestSupport.h"

#include "controls/CWindowTree.h"
#include "controls/IWindowLeaf.h"
#include "controls/IWindowRoot.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class RecordingRoot : public IWindowRoot {
public:
    QStringList calls;
    QWidget window;
    void addedToTree(CWindowTree&) override { calls << QStringLiteral("added"); }
    void activateYourself(CWindowTree&) override { calls << QStringLiteral("activate"); }
    void deactivateYourself(CWindowTree&) override { calls << QStringLiteral("deactivate"); }
    QWidget* RootWindow() override { return &window; }
};

class WindowTreeTestLeaf : public IWindowLeaf {
public:
    std::shared_ptr<CWindowTree> tree;
    QWidget window{nullptr, Qt::Window};
    int shown = 0;
    bool removed = false;
    void addedToTree(const std::shared_ptr<CWindowTree>& Sender) override { tree = Sender; }
    void beforeShow(CWindowTree&) override {}
    void afterShow(CWindowTree&) override { ++shown; }
    void removedFromTree(CWindowTree&) override { removed = true; }
    QWidget* LeafWindow() override { return &window; }
    // What a leaf does when its window is unloaded.
    void unload()
    {
        // Showing a leaf makes the root window its parent. A Qt parent deletes its children, and
        // this window is a member and not a heap object, so the tie must be cut before the root
        // window is destroyed.
        window.setParent(nullptr);
        // The local copy keeps the tree alive until removeLeaf has returned, whatever happens to
        // the member meanwhile.
        if (auto t = tree)
            t->removeLeaf(this);
        tree.reset();
    }
    ~WindowTreeTestLeaf() override { window.setParent(nullptr); }
};

} // namespace

TEST(CWindowTree, DisablesTheRootWhileAnyLeafShows)
{
    RecordingRoot root;
    auto tree = std::make_shared<CWindowTree>();
    // The tree gets a plain pointer and does not own the root, so root is declared before it.
    tree->Create(&root);
    auto wizard = std::make_shared<WindowTreeTestLeaf>();
    auto help = std::make_shared<WindowTreeTestLeaf>();
    tree->addLeaf(wizard);
    tree->addLeaf(help);
    // One entry for two leaves: the root is told about the tree itself, and adding leaves does not
    // disable it.
    EXPECT_EQ(root.calls, QStringList({"added"}));

    tree->showAllLeaves();
    EXPECT_EQ(root.calls, QStringList({"added", "deactivate"}));
    EXPECT_TRUE(wizard->window.isVisible());
    EXPECT_EQ(wizard->window.parentWidget(), &root.window);

    tree->showLeaf(wizard); // shown again, no second deactivate
    EXPECT_EQ(wizard->shown, 2);
    EXPECT_EQ(root.calls.count(QStringLiteral("deactivate")), 1);

    wizard->unload();
    // The help leaf is still visible, so the root must not be activated yet.
    EXPECT_EQ(root.calls.last(), QStringLiteral("deactivate"));
    help->unload();
    EXPECT_EQ(root.calls.last(), QStringLiteral("activate"));
    EXPECT_TRUE(help->removed);
    EXPECT_EQ(tree->leafCount(), 0);
}

TEST(CWindowTree, RemovingAnUnshownLeafEnablesNothing)
{
    RecordingRoot root;
    auto tree = std::make_shared<CWindowTree>();
    tree->Create(&root);
    auto shown = std::make_shared<WindowTreeTestLeaf>();
    auto never = std::make_shared<WindowTreeTestLeaf>();
    tree->addLeaf(never);
    tree->addLeaf(shown);
    tree->showLeaf(shown);
    // This leaf was added but not shown, so its removal must not count as a visible leaf going
    // away while the other one is still open.
    never->unload();
    EXPECT_TRUE(never->removed);
    EXPECT_EQ(root.calls, QStringList({"added", "deactivate"}));
    shown->unload();
    EXPECT_EQ(root.calls.last(), QStringLiteral("activate"));
}

TEST(CWindowTree, WithoutARootShowingDisablesNothing)
{
    auto tree = std::make_shared<CWindowTree>();
    // A null root is allowed: leaves are still shown and counted, there is just nothing to
    // disable.
    tree->Create(nullptr);
    auto leaf = std::make_shared<WindowTreeTestLeaf>();
    tree->addLeaf(leaf);
    tree->showLeaf(leaf);
    EXPECT_EQ(tree->visibleCount(), 1);
    leaf->unload();
    EXPECT_EQ(tree->visibleCount(), 0);
}
