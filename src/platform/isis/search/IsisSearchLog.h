#pragma once

#include "platform/isis/search/IsisPosting.h"

#include <QString>
#include <deque>
#include <vector>

// The searches of one application handle, numbered from 1 in the order made.
// The numbers go on until the log is flushed; only the latest searches keep
// their results (callers read a search's results right after making it): at
// most Kept searches and, beyond the latest, KeptBytes of results, so a long
// run that seldom flushes (every 9,000 searches) holds little.
class IsisSearchLog {
public:
    struct Search {
        int number = 0;
        QString expression;
        std::vector<IsisPosting> postings; // in record order
        std::vector<int> mfns;             // distinct, ascending
    };

    static constexpr int Kept = 16;
    static constexpr size_t KeptBytes = size_t(1) << 20;

    // Logs a search and gives its number.
    int add(const QString& expression, std::vector<IsisPosting> postings);
    // Before a search is made: lets go of the searches add() would drop
    // beside a new latest one, so that their results are not held while the
    // new one is made.
    void makeRoom();
    // Search number n, or the latest for 0; nullptr when not (or no longer) kept.
    const Search* find(int number) const;
    // Empties the log; numbering starts again at 1.
    void flush();
    int lastNumber() const { return m_next - 1; }

private:
    static size_t bytesOf(const Search& s);
    void dropOldest(bool keepLatest);

    std::deque<Search> m_searches;
    size_t m_bytes = 0; // the results the kept searches hold
    int m_next = 1;
};
