/*
 * Keeps the results of recent searches under a count limit and a byte limit. add() measures the
 * new postings, drops old searches until they fit, then stores them packed or wide in the layout
 * just measured. Readers get copies of a clamped range, not views of the store. The byte total
 * rises and falls by what bytes() gives for a search, which ties add() to dropFor().
 */
#include "platform/isis/search/IsisSearchLog.h"

#include <algorithm>
#include <bit>

namespace {

// Zero needs no bits, so a field that is 0 in all postings takes no room; 40 needs 6.
int bitsFor(qint32 largest)
{
    return int(std::bit_width(quint32(largest)));
}

// bits must stay below 64, where the shift would be undefined; the widest use here is 32.
quint64 mask(int bits)
{
    return (quint64(1) << bits) - 1;
}

} // namespace

size_t IsisSearchLog::Search::plan(const std::vector<IsisPosting>& postings)
{
    m_count = postings.size();
    qint32 tag = 0, occ = 0, cnt = 0;
    bool negative = false;
    for (const IsisPosting& p : postings) {
        // The sign bit survives the OR, so one negative field rules out packing; the maxima,
        // starting at 0, would miss it.
        negative |= (p.tag | p.occ | p.cnt) < 0;
        tag = std::max(tag, p.tag);
        occ = std::max(occ, p.occ);
        cnt = std::max(cnt, p.cnt);
    }
    m_occBits = bitsFor(occ);
    m_cntBits = bitsFor(cnt);
    // Largest tag 245, occ 3 and cnt 40 need 8 + 2 + 6 = 16 bits, so they pack.
    m_isPacked = !negative && bitsFor(tag) + m_occBits + m_cntBits <= 32;
    return m_count * (m_isPacked ? sizeof(quint64) : sizeof(IsisPosting));
}

void IsisSearchLog::Search::keep(const std::vector<IsisPosting>& postings)
{
    m_records = 0;
    // Counts changes of record number, so the postings of one record must be adjacent.
    for (size_t i = 0; i < postings.size(); ++i)
        m_records += i == 0 || postings[i].mfn != postings[i - 1].mfn;
    if (!m_isPacked) {
        m_wide = postings;
        return;
    }
    m_packed.resize(postings.size());
    const int tagShift = m_occBits + m_cntBits;
    for (size_t i = 0; i < postings.size(); ++i) {
        const IsisPosting& p = postings[i];
        // With those widths, tag 245, occ 3 and cnt 40 give 62720 + 192 + 40 = 62952.
        const quint64 rest = quint64(p.tag) << tagShift | quint64(p.occ) << m_cntBits | quint64(p.cnt);
        m_packed[i] = quint64(quint32(p.mfn)) << 32 | rest;
    }
}

void IsisSearchLog::Search::postings(size_t first, size_t count, std::vector<IsisPosting>& out) const
{
    first = std::min(first, m_count);
    count = std::min(count, m_count - first);
    out.resize(count);
    if (!m_isPacked) {
        std::copy_n(m_wide.begin() + qsizetype(first), count, out.begin());
        return;
    }
    const int tagShift = m_occBits + m_cntBits;
    const quint64 occMask = mask(m_occBits), cntMask = mask(m_cntBits);
    const quint64* from = m_packed.data() + first;
    for (IsisPosting& p : out) {
        const quint64 v = *from++;
        const quint64 rest = v & mask(32);
        p = IsisPosting{qint32(quint32(v >> 32)), qint32(rest >> tagShift), qint32((rest >> m_cntBits) & occMask),
                        qint32(rest & cntMask)};
    }
}

void IsisSearchLog::Search::records(size_t first, size_t count, std::vector<int>& out) const
{
    out.clear();
    first = std::min(first, m_records);
    out.reserve(std::min(count, m_records - first));
    size_t record = 0;
    bool any = false;
    qint32 last = 0;
    // Scans from the start, as the position of a record's first posting is not stored.
    for (size_t i = 0; i < m_count && out.size() < count; ++i) {
        const qint32 mfn = m_isPacked ? qint32(quint32(m_packed[i] >> 32)) : m_wide[i].mfn;
        if (any && mfn == last)
            continue;
        if (record++ >= first)
            out.push_back(mfn);
        any = true;
        last = mfn;
    }
}

size_t IsisSearchLog::Search::bytes() const
{
    return m_packed.capacity() * sizeof(quint64) + m_wide.capacity() * sizeof(IsisPosting);
}

int IsisSearchLog::add(const QString& expression, std::vector<IsisPosting> postings)
{
    Search s;
    s.number = m_next++;
    s.expression = expression;
    // Room is made before the new results are copied in, so that those the
    // log would drop and the new ones are not held together.
    dropFor(size_t(Kept) - 1, s.plan(postings));
    s.keep(postings);
    postings = {};
    m_bytes += s.bytes();
    m_searches.push_back(std::move(s));
    return m_searches.back().number;
}

void IsisSearchLog::makeRoom()
{
    dropFor(size_t(Kept) - 1, 0);
}

// The oldest searches go while more than `places` are kept or their results
// and `bytes` more are above KeptBytes.
void IsisSearchLog::dropFor(size_t places, size_t bytes)
{
    // Stops at an empty log, so a result larger than KeptBytes is still logged, alone.
    while (!m_searches.empty() && (m_searches.size() > places || m_bytes + bytes > KeptBytes)) {
        m_bytes -= m_searches.front().bytes();
        m_searches.pop_front();
    }
}

// The pointer holds until that search is dropped or the log flushed; adding at the deque's end
// does not move it.
const IsisSearchLog::Search* IsisSearchLog::find(int number) const
{
    if (m_searches.empty())
        return nullptr;
    if (number == 0)
        return &m_searches.back();
    for (const Search& s : m_searches)
        if (s.number == number)
            return &s;
    return nullptr;
}

void IsisSearchLog::flush()
{
    m_searches.clear();
    m_bytes = 0;
    m_next = 1;
}
