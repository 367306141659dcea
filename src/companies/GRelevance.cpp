#include "companies/GRelevance.h"

#include "platform/isis/IsisSearch.h"

#include <algorithm>

namespace GRelevance {

qint32 isisHitTagWeight(qint32 tag)
{
    switch (tag) {
    case 10: return 12;
    case 14: return 3;
    case 70: return 10;
    case 130: return 3;
    default: return 1;
    }
}

std::vector<CWeightedRecord> isisGetRelevance(const std::vector<IsisPosting>& postings)
{
    std::vector<CWeightedRecord> records;
    for (const IsisPosting& p : postings) {
        if (records.empty() || records.back().mfn != p.mfn)
            records.push_back({p.mfn, 0});
        records.back().score += isisHitTagWeight(p.tag);
    }
    return records;
}

std::vector<CWeightedRecord> isisRelSort(const std::vector<CWeightedRecord>& records)
{
    if (records.empty())
        return {};
    const auto [lo, hi] = std::minmax_element(records.begin(), records.end(),
                                              [](const auto& a, const auto& b) { return a.score < b.score; });
    const qint32 low = lo->score;
    std::vector<size_t> start(size_t(hi->score - low) + 2, 0);
    for (const CWeightedRecord& r : records)
        ++start[size_t(r.score - low) + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<CWeightedRecord> sorted(records.size());
    for (const CWeightedRecord& r : records)
        sorted[start[size_t(r.score - low)]++] = r;
    return sorted;
}

std::vector<CWeightedRecord> RankResults(const std::vector<IsisPosting>& postings)
{
    return isisRelSort(isisGetRelevance(postings));
}

size_t firstKept(size_t rankedCount)
{
    return rankedCount > size_t(MaxHits) ? rankedCount - size_t(MaxHits) : 0;
}

} // namespace GRelevance

namespace GRelevance {

RankedSearch searchAndRank(int hApp, int hSpace, const QString& query, const std::function<void()>& beforeRanking)
{
    RankedSearch result;
    IsisSrcHeader header;
    result.number = IsisSrcSearch(hSpace, 0, query, header);
    if (result.number < 1 || header.postings < 1)
        return result;
    result.postings = header.postings;
    std::vector<IsisPosting> postings;
    IsisSrcHitMap(hApp, 0, result.number, 1, header.postings, postings);
    if (beforeRanking)
        beforeRanking();
    std::vector<CWeightedRecord> ranked = RankResults(postings);
    ranked.erase(ranked.begin(), ranked.begin() + qsizetype(firstKept(ranked.size())));
    result.kept = std::move(ranked);
    return result;
}

} // namespace GRelevance
