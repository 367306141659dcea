/*
 * Keeps painters in a vector and looks up positions and keys through find. Add and Remove raise an
 * error on a clash or a miss, whereas Item and Exists answer with null or false.
 */
#include "controls/CPainters.h"

#include "controls/IPainter.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"

int CPainters::find(const QVariant& VarIndex) const
{
    // A text is taken as a key even if it holds digits: "2" means the key "2", not the second
    // painter.
    if (VarIndex.typeId() == QMetaType::QString) {
        const QString key = VarIndex.toString();
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!m_items[i].key.isEmpty() && m_items[i].key.compare(key, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
    bool ok = false;
    const int position = VarIndex.toInt(&ok);
    // With 3 painters, 3 gives 2, while 0, 4 or a value that is no number gives -1.
    return ok && position >= 1 && position <= Count() ? position - 1 : -1;
}

void CPainters::Add(std::shared_ptr<IPainter> IPaItem, const QString& VarKey)
{
    guarded("CPainters", "Add", [&] {
        // Painters without a key never clash. Keys differing only in case do.
        if (!VarKey.isEmpty() && find(VarKey) >= 0)
            raiseError(457, QStringLiteral("CPainters"),
                       QStringLiteral("This key is already associated with an element of this collection"));
        m_items.push_back({std::move(IPaItem), VarKey});
    });
}

void CPainters::Remove(const QVariant& VarIndex)
{
    guarded("CPainters", "Remove", [&] {
        const int position = find(VarIndex);
        if (position < 0)
            raiseError(5, QStringLiteral("CPainters"), QStringLiteral("Invalid procedure call or argument"));
        // Later painters move up, so their positions drop by one.
        m_items.erase(m_items.begin() + position);
    });
}

std::shared_ptr<IPainter> CPainters::Item(const QVariant& VarIndex) const
{
    const int position = find(VarIndex);
    return position < 0 ? nullptr : m_items[position].painter;
}

bool CPainters::Exists(const QVariant& VarIndex) const { return find(VarIndex) >= 0; }
