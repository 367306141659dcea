#include "platform/isis/search/IsisLinkBuffer.h"

#include <algorithm>

void IsisLinkBuffer::add(const std::vector<IsisLink>& links)
{
    for (const IsisLink& l : links) {
        auto it = m_index.constFind(l.key);
        if (it == m_index.constEnd()) {
            it = m_index.insert(l.key, m_entries.size());
            m_entries.emplace_back(l.key, std::vector<IsisPosting>{});
            m_sorted = false;
        }
        std::vector<IsisPosting>& postings = m_entries[*it].second;
        if (!postings.empty() && l.posting < postings.back())
            m_sorted = false;
        postings.push_back(l.posting);
    }
}

void IsisLinkBuffer::sort()
{
    if (m_sorted)
        return;
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.first < b.first; });
    m_index.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        std::vector<IsisPosting>& postings = m_entries[i].second;
        if (!std::is_sorted(postings.begin(), postings.end()))
            std::sort(postings.begin(), postings.end());
        postings.erase(std::unique(postings.begin(), postings.end()), postings.end());
        m_index.insert(m_entries[i].first, i);
    }
    m_sorted = true;
}

std::vector<int> IsisLinkBuffer::records() const
{
    std::vector<int> mfns;
    for (const Entry& e : m_entries)
        for (const IsisPosting& p : e.second)
            mfns.push_back(p.mfn);
    std::sort(mfns.begin(), mfns.end());
    mfns.erase(std::unique(mfns.begin(), mfns.end()), mfns.end());
    return mfns;
}

std::vector<IsisLinkBuffer::Entry> IsisLinkBuffer::take()
{
    std::vector<Entry> out;
    out.swap(m_entries);
    m_index.clear();
    m_sorted = true;
    return out;
}
