#pragma once

#include "core/CException.h"
#include "core/GVariant.h"

#include <QString>
#include <QVariant>
#include <vector>

// The design's keyed collection: items in order, reached by a position counted
// from 1 (a number) or by an optional key (a text) unique without regard to
// letter case.
template <class T>
class CKeyedList {
public:
    explicit CKeyedList(const char* module) : m_module(module) {}

    int Count() const { return int(m_entries.size()); }

    // The index from 0 of the position or key, or -1.
    int find(const QVariant& index) const
    {
        if (GVariant::isText(index)) {
            const QString key = index.toString();
            if (key.isEmpty())
                return -1;
            for (size_t i = 0; i < m_entries.size(); ++i)
                if (m_entries[i].key.compare(key, Qt::CaseInsensitive) == 0)
                    return int(i);
            return -1;
        }
        if (GVariant::isWholeOrFloating(index)) {
            const int position = index.toInt();
            if (position >= 1 && position <= Count())
                return position - 1;
        }
        return -1;
    }

    // Raises 457 for a key already used; a key that is not a text counts as none.
    void add(const T& item, const QVariant& key)
    {
        const QString text = GVariant::isText(key) ? key.toString() : QString();
        if (!text.isEmpty() && find(text) >= 0)
            raiseError(457, QString::fromLatin1(m_module),
                       QStringLiteral("This key is already associated with an element of this collection: ") + text);
        m_entries.push_back({text, item});
    }

    // Raises 5 for a missing position or key.
    void remove(const QVariant& index)
    {
        const int i = find(index);
        if (i < 0)
            raiseError(5, QString::fromLatin1(m_module), QStringLiteral("Invalid procedure call or argument"));
        m_entries.erase(m_entries.begin() + i);
    }

    // A default item (no object) when missing, without a report.
    T item(const QVariant& index) const
    {
        const int i = find(index);
        return i < 0 ? T() : m_entries[size_t(i)].item;
    }

    void clear() { m_entries.clear(); }

    std::vector<T> items() const
    {
        std::vector<T> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries)
            out.push_back(e.item);
        return out;
    }

    // Replaces every item by these, without keys.
    void assign(const std::vector<T>& items)
    {
        std::vector<Entry> entries;
        entries.reserve(items.size());
        for (const T& item : items)
            entries.push_back({QString(), item});
        m_entries = std::move(entries);
    }

private:
    struct Entry {
        QString key; // empty: none
        T item;
    };
    const char* m_module;
    std::vector<Entry> m_entries;
};
