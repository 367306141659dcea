#pragma once

#include "platform/isis/search/IsisPosting.h"

#include <QtGlobal>
#include <vector>

// A record of a search with its relevance: the sum of the weights of the
// fields its postings lie in.
struct CWeightedRecord {
    qint32 mfn = 0;
    qint32 score = 0;
    friend bool operator==(const CWeightedRecord&, const CWeightedRecord&) = default;
};

// The ranking of keyword searches.
namespace GRelevance {

// The most records a search keeps (also the most companies one application
// package takes).
constexpr int MaxHits = 2000;

// The weight of a posting in a field: name 12, city and state 3, sector 10,
// extra information 3, any other 1.
qint32 isisHitTagWeight(qint32 tag);
// One weighted record per run of postings of the same record, in posting order.
std::vector<CWeightedRecord> isisGetRelevance(const std::vector<IsisPosting>& postings);
// The records in ascending order of score; equal scores keep their order
// (a counting sort over the range of scores).
std::vector<CWeightedRecord> isisRelSort(const std::vector<CWeightedRecord>& records);
// Both steps: the postings' records, worst first.
std::vector<CWeightedRecord> RankResults(const std::vector<IsisPosting>& postings);
// Where the kept records start in a ranked list: only the best MaxHits stay.
size_t firstKept(size_t rankedCount);

} // namespace GRelevance

#include <QString>
#include <functional>

namespace GRelevance {

// A search of the space ranked: the search's number (below 1 when it failed)
// and the kept records, worst first (at most MaxHits, the best ones).
struct RankedSearch {
    int number = 0;
    int postings = 0;
    std::vector<CWeightedRecord> kept;
};
// beforeRanking, when given, runs once postings were found and before they are ranked.
RankedSearch searchAndRank(int hApp, int hSpace, const QString& query,
                           const std::function<void()>& beforeRanking = {});

} // namespace GRelevance
