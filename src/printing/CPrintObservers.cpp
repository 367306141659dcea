/*
 * Keeps print observers in the order they were added, each with an optional key. Add, Remove and
 * Item look entries up through find, which accepts a key or a position counted from 1; NewEnum
 * hands out the whole list.
 */
#include "printing/CPrintObservers.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "printing/IPrintObserver.h"

namespace {
// The collection's errors: invalid key or index.
constexpr qint32 kBadIndex = 5;
constexpr qint32 kDuplicateKey = 457;
} // namespace

qsizetype CPrintObservers::find(const QVariant& Index) const
{
    // Text is taken as a key, so "2" does not mean the second entry. Case is ignored and an empty
    // key matches nothing.
    if (Index.typeId() == QMetaType::QString) {
        const QString key = Index.toString();
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!key.isEmpty() && m_items[i].key.compare(key, Qt::CaseInsensitive) == 0)
                return qsizetype(i);
        return -1;
    }
    bool ok = false;
    const qlonglong n = Index.toLongLong(&ok);
    // With three entries, 1 gives 0 and 3 gives 2, while 0 and 4 give -1.
    return ok && n >= 1 && n <= qlonglong(m_items.size()) ? qsizetype(n - 1) : -1;
}

void CPrintObservers::Add(const std::shared_ptr<IPrintObserver>& Item, const QString& Key)
{
    guarded("CPrintObservers", "Add", [&] {
        // Entries without a key skip this check, so there can be several.
        if (!Key.isEmpty() && find(Key) >= 0)
            raiseError(kDuplicateKey, QStringLiteral("CPrintObservers.Add"),
                       QStringLiteral("This key is already associated with an element of this collection"));
        m_items.push_back({Key, Item});
    });
}

void CPrintObservers::Remove(const QVariant& Index)
{
    guarded("CPrintObservers", "Remove", [&] {
        const qsizetype at = find(Index);
        if (at < 0)
            raiseError(kBadIndex, QStringLiteral("CPrintObservers.Remove"),
                       QStringLiteral("Invalid procedure call or argument"));
        // Later entries move down one position.
        m_items.erase(m_items.begin() + at);
    });
}

std::shared_ptr<IPrintObserver> CPrintObservers::Item(const QVariant& Index) const
{
    return guarded("CPrintObservers", "Item", std::shared_ptr<IPrintObserver>(), [&] {
        const qsizetype at = find(Index);
        if (at < 0)
            raiseError(kBadIndex, QStringLiteral("CPrintObservers.Item"),
                       QStringLiteral("Invalid procedure call or argument"));
        return m_items[size_t(at)].item;
    });
}

std::vector<std::shared_ptr<IPrintObserver>> CPrintObservers::NewEnum() const
{
    // A copy, so a caller's loop is unaffected by Add or Remove.
    std::vector<std::shared_ptr<IPrintObserver>> all;
    for (const Entry& e : m_items)
        all.push_back(e.item);
    return all;
}
