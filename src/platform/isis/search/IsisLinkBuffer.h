#pragma once

#include "platform/isis/search/IsisPosting.h"

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

// The keys gathered by a (full or partial) inversion before they go into the
// inverted file: each distinct key once, with its postings.
class IsisLinkBuffer {
public:
    using Entry = std::pair<QString, std::vector<IsisPosting>>;

    void add(const std::vector<IsisLink>& links);
    // Puts the keys in order and each key's postings in record order.
    void sort();
    bool isSorted() const { return m_sorted; }
    const std::vector<Entry>& entries() const { return m_entries; }
    // Hands the entries over, leaving the buffer empty.
    std::vector<Entry> take();
    // The records that have postings here, ascending.
    std::vector<int> records() const;

private:
    QHash<QString, size_t> m_index;
    std::vector<Entry> m_entries;
    bool m_sorted = true;
};
