#include "platform/isis/search/IsisLinkBuffer.h"
#include "platform/isis/search/IsisKeyOrder.h"

#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <queue>

namespace {


void sortUnique(std::vector<IsisPosting>& postings)
{
    if (!std::is_sorted(postings.begin(), postings.end()))
        std::sort(postings.begin(), postings.end());
    postings.erase(std::unique(postings.begin(), postings.end()), postings.end());
}

} // namespace

// A sorted stretch of keys written to a temporary file: per key its UTF-8
// length and bytes, its posting count and postings (16 bytes each).
struct IsisLinkBuffer::Run {
    QTemporaryFile file;
    QByteArray key;
    std::vector<IsisPosting> postings;
    bool ok = true;

    QByteArray pending; // written in large pieces

    bool write(QByteArrayView k, const std::vector<IsisPosting>& p)
    {
        auto put32 = [&](quint32 v) {
            const quint32 le = qToLittleEndian(v);
            pending.append(reinterpret_cast<const char*>(&le), 4);
        };
        put32(quint32(k.size()));
        pending.append(k.data(), k.size());
        put32(quint32(p.size()));
        for (const IsisPosting& x : p)
            for (qint32 v : {x.mfn, x.tag, x.occ, x.cnt})
                put32(quint32(v));
        return pending.size() < (1 << 20) || flush();
    }
    bool flush()
    {
        const bool good = file.write(pending) == pending.size();
        pending.clear();
        return good;
    }
    // Reads the next key into key/postings; false at the end or on a fault (ok false).
    bool next()
    {
        quint32 n = 0;
        if (file.read(reinterpret_cast<char*>(&n), 4) != 4)
            return false;
        key.resize(qsizetype(qFromLittleEndian(n)));
        quint32 count = 0;
        if (file.read(key.data(), key.size()) != key.size() || file.read(reinterpret_cast<char*>(&count), 4) != 4)
            return ok = false;
        const qint64 bytes = qint64(qFromLittleEndian(count)) * 16;
        if (bytes > file.size())
            return ok = false;
        raw.resize(qsizetype(bytes));
        if (file.read(raw.data(), bytes) != bytes)
            return ok = false;
        postings.resize(size_t(bytes / 16));
        const char* r = raw.constData();
        for (IsisPosting& x : postings) {
            x = IsisPosting{qFromLittleEndian<qint32>(r), qFromLittleEndian<qint32>(r + 4),
                            qFromLittleEndian<qint32>(r + 8), qFromLittleEndian<qint32>(r + 12)};
            r += 16;
        }
        return true;
    }

private:
    QByteArray raw;
};

IsisLinkBuffer::IsisLinkBuffer() = default;
IsisLinkBuffer::~IsisLinkBuffer() = default;
IsisLinkBuffer::IsisLinkBuffer(IsisLinkBuffer&&) noexcept = default;
IsisLinkBuffer& IsisLinkBuffer::operator=(IsisLinkBuffer&&) noexcept = default;

bool IsisLinkBuffer::isEmpty() const
{
    return m_entries.empty() && m_runs.empty();
}

void IsisLinkBuffer::add(const std::vector<IsisLink>& links)
{
    for (const IsisLink& l : links) {
        auto [it, inserted] = m_index.try_emplace(l.key, m_entries.size());
        if (inserted)
            m_entries.emplace_back(l.key, std::vector<IsisPosting>{});
        m_entries[it->second].second.push_back(l.posting);
        ++m_postings;
    }
    if ((m_postings >= SpillPostings || m_entries.size() >= SpillKeys) && !spill())
        m_failed = true;
}

// What is in memory, keys in byte order, each key's postings sorted.
void IsisLinkBuffer::sortedInMemory(const Taker& take)
{
    std::vector<std::pair<QByteArray, size_t>> order;
    order.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        order.emplace_back(m_entries[i].first.toUtf8(), i);
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return compareKeys(a.first, b.first) < 0; });
    for (const auto& [key, i] : order) {
        std::vector<IsisPosting>& postings = m_entries[i].second;
        sortUnique(postings);
        take(key, postings);
    }
    m_entries.clear();
    m_index.clear();
    m_postings = 0;
}

bool IsisLinkBuffer::spill()
{
    auto run = std::make_unique<Run>();
    if (!run->file.open())
        return false;
    bool good = true;
    sortedInMemory([&](QByteArrayView key, std::vector<IsisPosting>& postings) {
        good = good && run->write(key, postings);
    });
    if (!good || !run->flush() || !run->file.flush() || !run->file.seek(0))
        return false;
    m_runs.push_back(std::move(run));
    return true;
}

bool IsisLinkBuffer::drain(const Taker& take)
{
    if (m_runs.empty() && !m_failed) {
        sortedInMemory(take);
        return true;
    }
    bool good = !m_failed && (m_entries.empty() || spill());
    m_entries.clear();
    m_index.clear();
    m_postings = 0;
    std::vector<std::unique_ptr<Run>> runs;
    runs.swap(m_runs);
    m_failed = false;
    // A k-way merge: the run with the smallest current key first.
    auto later = [&](size_t a, size_t b) { return compareKeys(runs[a]->key, runs[b]->key) > 0; };
    std::priority_queue<size_t, std::vector<size_t>, decltype(later)> heap(later);
    for (size_t i = 0; good && i < runs.size(); ++i)
        if (runs[i]->next())
            heap.push(i);
    QByteArray key;
    std::vector<IsisPosting> postings;
    while (good && !heap.empty()) {
        const size_t first = heap.top();
        heap.pop();
        key = runs[first]->key;
        postings.swap(runs[first]->postings);
        if (runs[first]->next())
            heap.push(first);
        while (!heap.empty() && compareKeys(runs[heap.top()]->key, key) == 0) {
            const size_t same = heap.top();
            heap.pop();
            postings.insert(postings.end(), runs[same]->postings.begin(), runs[same]->postings.end());
            if (runs[same]->next())
                heap.push(same);
        }
        sortUnique(postings);
        take(key, postings);
    }
    for (const auto& run : runs)
        good = good && run->ok;
    return good;
}
