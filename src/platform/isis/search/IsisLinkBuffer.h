#pragma once

#include "platform/isis/search/IsisPosting.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The keys gathered by a (full or partial) inversion before they go into the
// inverted file: each distinct key once (UTF-8, in one block of bytes), and
// the postings in one flat list naming their key. Past SpillPostings
// postings or SpillKeys keys the buffer writes what it holds, sorted, to a
// temporary file and starts again, so a full inversion takes bounded memory;
// drain() merges the files and what is left in memory.
class IsisLinkBuffer {
public:
    static constexpr size_t SpillPostings = size_t(1) << 16;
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
    struct Key {
        quint32 at = 0;   // in m_keyBytes
        quint32 size = 0;
        size_t hash = 0;
    };
    struct Item {
        quint32 key = 0;
        IsisPosting posting;
    };
    struct Run;
    quint32 keyId(QByteArrayView utf8);
    QByteArrayView keyOf(quint32 id) const
    {
        return QByteArrayView(m_keyBytes.constData() + m_keys[id].at, m_keys[id].size);
    }
    bool spill();
    void sortedInMemory(const Taker& take);
    void reset();

    QByteArray m_keyBytes;
    std::vector<Key> m_keys;
    std::vector<quint32> m_slots; // open addressing: key id + 1, 0 free
    std::vector<Item> m_items;
    QByteArray m_utf8; // the key being added
    std::vector<std::unique_ptr<Run>> m_runs;
    bool m_failed = false;
};
