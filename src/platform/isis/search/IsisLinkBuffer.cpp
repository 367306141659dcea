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

    bool write(QByteArrayView k, const std::vector<IsisPosting>& p)
    {
        const quint32 head[2] = {qToLittleEndian(quint32(k.size())), qToLittleEndian(quint32(p.size()))};
        bool good = file.write(reinterpret_cast<const char*>(&head[0]), 4) == 4
                    && file.write(k.data(), k.size()) == k.size()
                    && file.write(reinterpret_cast<const char*>(&head[1]), 4) == 4;
        for (const IsisPosting& x : p) {
            const qint32 v[4] = {qToLittleEndian(x.mfn), qToLittleEndian(x.tag), qToLittleEndian(x.occ),
                                 qToLittleEndian(x.cnt)};
            good = good && file.write(reinterpret_cast<const char*>(v), 16) == 16;
        }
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
        postings.resize(qFromLittleEndian(count));
        for (IsisPosting& x : postings) {
            qint32 v[4];
            if (file.read(reinterpret_cast<char*>(v), 16) != 16)
                return ok = false;
            x = IsisPosting{qFromLittleEndian(v[0]), qFromLittleEndian(v[1]), qFromLittleEndian(v[2]),
                            qFromLittleEndian(v[3])};
        }
        return true;
    }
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
        auto it = m_index.constFind(l.key);
        if (it == m_index.constEnd()) {
            it = m_index.insert(l.key, m_entries.size());
            m_entries.emplace_back(l.key, std::vector<IsisPosting>{});
        }
        m_entries[*it].second.push_back(l.posting);
        ++m_postings;
    }
    if (m_postings >= SpillPostings && !spill())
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
    if (!good || !run->file.flush() || !run->file.seek(0))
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
