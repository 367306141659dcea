#include "core/CTreap.h"

#include "core/CKeyIterator.h"
#include "core/CNodeKey.h"
#include "core/CTreeNode.h"
#include "core/CValueIterator.h"
#include "core/ErrorGuard.h"
#include "core/GTreap.h"

namespace {

// Switches the add and remove events off for one setValue or changeKey, and
// back on however it ends.
class SilentScope {
public:
    SilentScope(bool& addEvents, bool& removeEvents)
        : m_add(addEvents), m_remove(removeEvents)
    {
        m_add = false;
        m_remove = false;
    }
    ~SilentScope()
    {
        m_add = true;
        m_remove = true;
    }

private:
    bool& m_add;
    bool& m_remove;
};

} // namespace

CTreap::CTreap() : m_root(GTreap::NullNode()) {}

CTreap::~CTreap() = default;

TreeNodeRef CTreap::insertNode(const TreeNodeRef& newNode, TreeNodeRef node)
{
    if (node->isNull())
        return newNode;
    const int c = newNode->Key().compareTo(node->Key());
    if (c < 0) {
        node->setLeft(insertNode(newNode, node->Left()));
        if (node->Left()->Priority() < node->Priority())
            node = node->rotateRight();
    } else if (c > 0) {
        node->setRight(insertNode(newNode, node->Right()));
        if (node->Right()->Priority() < node->Priority())
            node = node->rotateLeft();
    } else {
        m_found = true;
    }
    return node;
}

TreeNodeRef CTreap::deleteNode(const CNodeKey& key, TreeNodeRef node)
{
    if (node->isNull())
        return node;
    const int c = key.compareTo(node->Key());
    if (c < 0) {
        node->setLeft(deleteNode(key, node->Left()));
    } else if (c > 0) {
        node->setRight(deleteNode(key, node->Right()));
    } else {
        m_found = true;
        node = node->deleteRoot();
    }
    return node;
}

TreeNodeRef CTreap::find(const CNodeKey& key) const
{
    TreeNodeRef node = m_root;
    while (!node->isNull()) {
        const int c = key.compareTo(node->Key());
        if (c == 0)
            return node;
        node = c < 0 ? node->Left() : node->Right();
    }
    return nullptr;
}

bool CTreap::addNode(const QVariant& aKey, const QVariant& aValue)
{
    auto newNode = std::make_shared<CTreeNode>();
    newNode->Create(GTreap::makeNodeKey(aKey), aValue);
    m_found = false;
    m_root = insertNode(newNode, m_root);
    if (m_found)
        return false;
    ++m_count;
    if (m_addEvents)
        onAdd.raise(*this, aKey, aValue);
    return true;
}

void CTreap::removeNode(const QVariant& aKey)
{
    m_found = false;
    m_root = deleteNode(GTreap::makeNodeKey(aKey), m_root);
    if (!m_found)
        return;
    --m_count;
    if (m_removeEvents) {
        onRemove.raise(*this, aKey);
        if (m_root->isNull())
            onEmpty.raise(*this);
    }
}

bool CTreap::Add(const QVariant& aKey, const QVariant& aValue)
{
    return guarded("CTreap", "Add", false, [&] { return addNode(aKey, aValue); });
}

void CTreap::Clear()
{
    guarded("CTreap", "Clear", [&] {
        m_root = GTreap::NullNode();
        m_count = 0;
        onEmpty.raise(*this);
    });
}

bool CTreap::getValue(const QVariant& aKey, QVariant& aValue) const
{
    return guarded("CTreap", "getValue", false, [&] {
        const TreeNodeRef node = find(GTreap::makeNodeKey(aKey));
        if (!node)
            return false;
        aValue = node->Value();
        return true;
    });
}

bool CTreap::setValue(const QVariant& aKey, const QVariant& aNewValue)
{
    return guarded("CTreap", "setValue", false, [&] {
        if (!find(GTreap::makeNodeKey(aKey)))
            return false;
        bool added = false;
        {
            SilentScope silent(m_addEvents, m_removeEvents);
            removeNode(aKey);
            added = addNode(aKey, aNewValue);
            if (added)
                onValueChange.raise(*this, aKey, aNewValue);
        }
        return added;
    });
}

bool CTreap::changeKey(const QVariant& oldKey, const QVariant& newKey)
{
    return guarded("CTreap", "changeKey", false, [&] {
        const TreeNodeRef node = find(GTreap::makeNodeKey(oldKey));
        if (!node)
            return false;
        const QVariant value = node->Value();
        SilentScope silent(m_addEvents, m_removeEvents);
        removeNode(oldKey);
        const bool added = addNode(newKey, value);
        onKeyChange.raise(*this, oldKey, newKey);
        return added;
    });
}

bool CTreap::Exists(const QVariant& aKey) const
{
    return guarded("CTreap", "Exists", false,
                   [&] { return find(GTreap::makeNodeKey(aKey)) != nullptr; });
}

bool CTreap::IsEmpty() const { return m_root->isNull(); }

void CTreap::Remove(const QVariant& aKey)
{
    guarded("CTreap", "Remove", [&] { removeNode(aKey); });
}

std::shared_ptr<IIterator> CTreap::Keys(bool ascendingOrder) const
{
    return guarded("CTreap", "Keys", std::shared_ptr<IIterator>(), [&] {
        auto it = std::make_shared<CKeyIterator>();
        it->Create(m_root, ascendingOrder);
        return std::static_pointer_cast<IIterator>(it);
    });
}

std::shared_ptr<IIterator> CTreap::Values(bool ascendingOrder) const
{
    return guarded("CTreap", "Values", std::shared_ptr<IIterator>(), [&] {
        auto it = std::make_shared<CValueIterator>();
        it->Create(m_root, ascendingOrder);
        return std::static_pointer_cast<IIterator>(it);
    });
}
