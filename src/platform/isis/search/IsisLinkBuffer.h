#pragma once

#include "platform/isis/search/IsisPosting.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The keys gathered by a (full or partial) inversion before they go into the
// inverted file: each distinct key once, with its postings. Past SpillPostings
// postings or SpillKeys keys the buffer writes what it holds, sorted, to a
// temporary file and starts again, so a full inversion takes bounded memory;
// drain() merges the files and what is left in memory.
class IsisLinkBuffer {
public:
    static constexpr size_t SpillPostings = size_t(1) << 17;
    static constexpr size_t SpillKeys = size_t(1) << 14;

    IsisLinkBuffer();
    ~IsisLinkBuffer();
    IsisLinkBuffer(IsisLinkBuffer&&) noexcept;
    IsisLinkBuffer& operator=(IsisLinkBuffer&&) noexcept;

    void add(const std::vector<IsisLink>& links);
    bool isEmpty() const;

    // Hands every key (UTF-8, in byte order) with its postings (in record
    // order, each once) to `take`, then leaves the buffer empty. False when a
    // temporary file could not be written or read back.
    using Taker = std::function<void(QByteArrayView key, std::vector<IsisPosting>& postings)>;
    bool drain(const Taker& take);

private:
    using Entry = std::pair<QString, std::vector<IsisPosting>>;
    struct Run;
    bool spill();
    void sortedInMemory(const Taker& take);

    // A plain hash of the UTF-16 units: keys come by the million here.
    struct KeyHash {
        size_t operator()(const QString& k) const noexcept
        {
            return std::hash<std::u16string_view>()(std::u16string_view(reinterpret_cast<const char16_t*>(k.utf16()), size_t(k.size())));
        }
    };
    std::unordered_map<QString, size_t, KeyHash> m_index;
    std::vector<Entry> m_entries;
    size_t m_postings = 0;
    std::vector<std::unique_ptr<Run>> m_runs;
    bool m_failed = false;
};
