#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class IPainter;

// An ordered collection of painters with optional text keys. An index is a position
// counted from 1 (a number) or a key (a text).
class CPainters {
public:
    // A key already in use is a reported failure and nothing is added.
    void Add(std::shared_ptr<IPainter> IPaItem, const QString& VarKey = QString());
    // Reports an index or key that is not there.
    void Remove(const QVariant& VarIndex);
    // No painter when the index or key is not there.
    std::shared_ptr<IPainter> Item(const QVariant& VarIndex) const;
    bool Exists(const QVariant& VarIndex) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    void Clear() { m_items.clear(); }

    struct Entry {
        std::shared_ptr<IPainter> painter;
        QString key;
    };
    // Enumeration in the order of adding.
    std::vector<Entry>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_items.end(); }

private:
    // The position (from 0) of an index or key, or -1.
    int find(const QVariant& VarIndex) const;

    std::vector<Entry> m_items;
};
