#include "platform/isis/search/IsisLinkBuffer.h"
#include "platform/isis/IsisUtf8.h"
#include "platform/isis/search/IsisInvertedFile.h"
#include "platform/isis/search/IsisKeyOrder.h"

#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <queue>
#include <string_view>

namespace {

constexpr size_t SlotCount = IsisLinkBuffer::SpillKeys * 2; // a table at most half full
static_assert((SlotCount & (SlotCount - 1)) == 0, "the slot count is a power of two");

void sortUnique(std::vector<IsisPosting>& postings)
{
    if (!std::is_sorted(postings.begin(), postings.end()))
        std::sort(postings.begin(), postings.end());
    postings.erase(std::unique(postings.begin(), postings.end()), postings.end());
}

// UTF-16 to UTF-8 into a reused buffer.
void toUtf8(QStringView s, QByteArray& out)
{
    out.resize(s.size() * 3);
    out.truncate(writeUtf8(s, out.data()) - out.constData());
}

void putVarint(QByteArray& out, quint64 v)
{
    char b[10];
    int n = 0;
    while (v >= 0x80) {
        b[n++] = char(v | 0x80);
        v >>= 7;
    }
    b[n++] = char(v);
    out.append(b, n);
}

} // namespace

// Runs are written and read back through small buffers: a full inversion
// merges many of them at once (over a hundred for 200,000 records).
constexpr qsizetype PieceBytes = qsizetype(1) << 16;
constexpr qsizetype ReadBytes = qsizetype(1) << 13;
// A run's postings above this many are not kept between its keys.
constexpr size_t KeptRunPostings = 1024;

// A temporary file without the device's own read and write buffers: a run
// reads through its own buffer, and a second one per run would double what
// the merge holds.
class RunFile : public QTemporaryFile {
public:
    bool openUnbuffered() { return QTemporaryFile::open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
};

// A sorted stretch of keys written to a temporary file: per key its UTF-8
// length and bytes, its posting count, then the postings as the inverted
// file encodes them (their byte count first). Read back through a buffer.
struct IsisLinkBuffer::Run {
    RunFile file;
    QByteArray key;
    std::vector<IsisPosting> postings;
    bool ok = true;

    QByteArray pending; // written in large pieces
    QByteArray encoded;

    bool write(QByteArrayView k, const std::vector<IsisPosting>& p)
    {
        IsisInvertedFile::encodePostings(p, encoded);
        putVarint(pending, quint64(k.size()));
        pending.append(k.data(), k.size());
        putVarint(pending, quint64(p.size()));
        putVarint(pending, quint64(encoded.size()));
        pending.append(encoded);
        return pending.size() < PieceBytes || flush();
    }
    bool flush()
    {
        const bool good = file.write(pending) == pending.size();
        pending.clear();
        return good;
    }
    bool rewind()
    {
        pending = QByteArray();
        encoded = QByteArray();
        if (!file.flush())
            return false;
        m_size = file.size();
        return file.seek(0);
    }
    // Reads the next key into key/postings; false at the end or on a fault (ok false).
    bool next()
    {
        if (!fill(1))
            return false; // the end
        quint64 keySize = 0, count = 0, bytes = 0;
        if (!varint(keySize) || keySize > quint64(m_size) || !fill(qsizetype(keySize)))
            return ok = false;
        key = QByteArray(m_buffer.constData() + m_at, qsizetype(keySize));
        m_at += qsizetype(keySize);
        if (!varint(count) || !varint(bytes) || bytes > quint64(m_size) || !fill(qsizetype(bytes)))
            return ok = false;
        const uchar* p = reinterpret_cast<const uchar*>(m_buffer.constData()) + m_at;
        postings.clear();
        if (postings.capacity() > KeptRunPostings && count <= KeptRunPostings)
            std::vector<IsisPosting>().swap(postings); // a frequent key's room is not held for the rest
        if (!IsisInvertedFile::decodePostings(p, p + bytes, count, postings))
            return ok = false;
        m_at += qsizetype(bytes);
        return true;
    }

private:
    QByteArray m_buffer;
    qsizetype m_at = 0; // next unread byte in m_buffer
    qint64 m_size = 0;

    // At least n unread bytes in the buffer, or false (fewer left in the file).
    bool fill(qsizetype n)
    {
        const qsizetype have = m_buffer.size() - m_at;
        if (have >= n)
            return true;
        QByteArray next(std::max<qsizetype>(n, ReadBytes), Qt::Uninitialized);
        std::memcpy(next.data(), m_buffer.constData() + m_at, size_t(have));
        const qint64 got = file.read(next.data() + have, next.size() - have);
        if (got < 0)
            return ok = false;
        next.truncate(have + qsizetype(got));
        m_buffer.swap(next);
        m_at = 0;
        return m_buffer.size() >= n;
    }
    bool varint(quint64& v)
    {
        fill(10); // fewer near the end of the file
        v = 0;
        for (int shift = 0; shift < 64 && m_at < m_buffer.size(); shift += 7) {
            const uchar b = uchar(m_buffer.at(m_at++));
            v |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
};

IsisLinkBuffer::IsisLinkBuffer() = default;
IsisLinkBuffer::~IsisLinkBuffer() = default;
IsisLinkBuffer::IsisLinkBuffer(IsisLinkBuffer&&) noexcept = default;
IsisLinkBuffer& IsisLinkBuffer::operator=(IsisLinkBuffer&&) noexcept = default;

bool IsisLinkBuffer::isEmpty() const
{
    return m_items.empty() && m_runs.empty();
}

quint32 IsisLinkBuffer::keyId(QByteArrayView utf8)
{
    if (m_slots.empty())
        m_slots.assign(SlotCount, 0);
    const size_t hash = std::hash<std::string_view>()(std::string_view(utf8.data(), size_t(utf8.size())));
    for (size_t slot = hash & (SlotCount - 1);; slot = (slot + 1) & (SlotCount - 1)) {
        const quint32 id = m_slots[slot];
        if (id == 0) {
            const quint32 fresh = quint32(m_keys.size());
            m_keys.push_back(Key{quint32(m_keyBytes.size()), quint32(utf8.size()), hash});
            m_keyBytes.append(utf8);
            m_slots[slot] = fresh + 1;
            return fresh;
        }
        const Key& k = m_keys[id - 1];
        if (k.hash == hash && k.size == quint32(utf8.size())
            && std::memcmp(m_keyBytes.constData() + k.at, utf8.data(), size_t(k.size)) == 0)
            return id - 1;
    }
}

void IsisLinkBuffer::add(const std::vector<IsisLink>& links)
{
    for (const IsisLink& l : links) {
        // Spilled before the table fills, so that every key finds a free slot.
        if ((m_items.size() >= SpillPostings || m_keys.size() >= SpillKeys) && !spill())
            m_failed = true;
        if (m_items.capacity() < SpillPostings)
            m_items.reserve(SpillPostings); // kept between spills
        toUtf8(l.key, m_utf8);
        m_items.push_back(Item{keyId(m_utf8), l.posting});
    }
}

void IsisLinkBuffer::reset()
{
    m_keyBytes.clear();
    m_keys.clear();
    m_items.clear();
    std::fill(m_slots.begin(), m_slots.end(), 0);
}

// What is in memory, keys in byte order, each key's postings sorted.
void IsisLinkBuffer::sortedInMemory(const Taker& take)
{
    const size_t n = m_keys.size();
    std::vector<quint32> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) { return compareKeys(keyOf(a), keyOf(b)) < 0; });
    // The postings grouped by key, in the order they came (a counting sort).
    std::vector<quint32> start(n + 1, 0);
    for (const Item& item : m_items)
        ++start[item.key + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<IsisPosting> grouped(m_items.size());
    {
        std::vector<quint32> at(start.begin(), start.end() - 1);
        for (const Item& item : m_items)
            grouped[at[item.key]++] = item.posting;
    }
    m_items.clear();
    std::vector<IsisPosting> postings;
    for (quint32 id : order) {
        postings.assign(grouped.begin() + start[id], grouped.begin() + start[id + 1]);
        sortUnique(postings);
        take(keyOf(id), postings);
    }
    reset();
}

bool IsisLinkBuffer::spill()
{
    auto run = std::make_unique<Run>();
    if (!run->file.openUnbuffered()) {
        reset();
        return false;
    }
    bool good = true;
    sortedInMemory([&](QByteArrayView key, std::vector<IsisPosting>& postings) {
        good = good && run->write(key, postings);
    });
    if (!good || !run->flush() || !run->rewind())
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
    bool good = !m_failed && (m_items.empty() || spill());
    reset();
    std::vector<Item>().swap(m_items); // not needed while merging
    std::vector<std::unique_ptr<Run>> runs;
    runs.swap(m_runs);
    m_failed = false;
    // A k-way merge: the smallest current key first, and of equal keys the
    // earlier run first (records come in order, so its postings come first).
    auto later = [&](size_t a, size_t b) {
        const int c = compareKeys(runs[a]->key, runs[b]->key);
        return c != 0 ? c > 0 : a > b;
    };
    std::priority_queue<size_t, std::vector<size_t>, decltype(later)> heap(later);
    for (size_t i = 0; good && i < runs.size(); ++i)
        if (runs[i]->next())
            heap.push(i);
    QByteArray key;
    std::vector<IsisPosting> postings;
    std::vector<size_t> same;
    while (good && !heap.empty()) {
        // The runs holding the smallest key, then its postings copied (not
        // swapped: a run's buffers stay as small as its own keys need).
        same.assign(1, heap.top());
        heap.pop();
        while (!heap.empty() && compareKeys(runs[heap.top()]->key, runs[same.front()]->key) == 0) {
            same.push_back(heap.top());
            heap.pop();
        }
        size_t total = 0;
        for (size_t r : same)
            total += runs[r]->postings.size();
        postings.clear();
        if (postings.capacity() < total || postings.capacity() > 2 * std::max<size_t>(total, 1024))
            std::vector<IsisPosting>().swap(postings);
        postings.reserve(total);
        key.swap(runs[same.front()]->key);
        for (size_t r : same) {
            postings.insert(postings.end(), runs[r]->postings.begin(), runs[r]->postings.end());
            if (runs[r]->next())
                heap.push(r);
        }
        sortUnique(postings);
        take(key, postings);
    }
    for (const auto& run : runs)
        good = good && run->ok;
    return good;
}
