#include "platform/isis/search/IsisSearchLog.h"

#include "platform/isis/search/IsisQuery.h"

int IsisSearchLog::add(const QString& expression, std::vector<IsisPosting> postings)
{
    Search s;
    s.number = m_next++;
    s.expression = expression;
    s.postings = std::move(postings);
    IsisQuery::records(s.postings, s.mfns);
    // Kept exactly as long as found: a query's working room is not kept with it.
    s.postings.shrink_to_fit();
    s.mfns.shrink_to_fit();
    m_bytes += bytesOf(s);
    m_searches.push_back(std::move(s));
    dropOldest(true);
    return m_searches.back().number;
}

void IsisSearchLog::makeRoom()
{
    dropOldest(false);
}

// The oldest searches go while more than Kept are kept (one place taken
// already when a new search is coming) or more than KeptBytes of results;
// the latest stays when asked.
void IsisSearchLog::dropOldest(bool keepLatest)
{
    const size_t places = keepLatest ? size_t(Kept) : size_t(Kept) - 1;
    const size_t least = keepLatest ? 1 : 0;
    while (m_searches.size() > least && (m_searches.size() > places || m_bytes > KeptBytes)) {
        m_bytes -= bytesOf(m_searches.front());
        m_searches.pop_front();
    }
}

size_t IsisSearchLog::bytesOf(const Search& s)
{
    return s.postings.capacity() * sizeof(IsisPosting) + s.mfns.capacity() * sizeof(int);
}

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
