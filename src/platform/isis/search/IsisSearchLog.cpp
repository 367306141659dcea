#include "platform/isis/search/IsisSearchLog.h"

#include "platform/isis/search/IsisQuery.h"

int IsisSearchLog::add(const QString& expression, std::vector<IsisPosting> postings)
{
    Search s;
    s.number = m_next++;
    s.expression = expression;
    s.postings = std::move(postings);
    IsisQuery::records(s.postings, s.mfns);
    m_searches.push_back(std::move(s));
    while (m_searches.size() > size_t(Kept))
        m_searches.pop_front();
    return m_searches.back().number;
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
    m_next = 1;
}
