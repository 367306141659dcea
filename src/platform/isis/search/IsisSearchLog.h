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
    // A logged search. Its postings are kept in 8 bytes each (the record
    // number, then tag, occurrence and place packed in as many bits as the
    // search's largest of each needs) when they fit, else as they are.
    class Search {
    public:
        int number = 0;
        QString expression;

        size_t postingCount() const { return m_count; }
        size_t recordCount() const { return m_records; }
        // Postings first .. first + count - 1 (from 0) into out, in record order.
        void postings(size_t first, size_t count, std::vector<IsisPosting>& out) const;
        // Distinct record numbers first .. first + count - 1 (from 0) into out, ascending.
        void records(size_t first, size_t count, std::vector<int>& out) const;
        size_t bytes() const;

    private:
        friend class IsisSearchLog;
        // How the postings will be kept: the bytes they will take.
        size_t plan(const std::vector<IsisPosting>& postings);
        void keep(const std::vector<IsisPosting>& postings);

        size_t m_count = 0;
        size_t m_records = 0;
        std::vector<quint64> m_packed;
        std::vector<IsisPosting> m_wide; // when the packed form cannot hold them
        bool m_isPacked = false;
        int m_occBits = 0, m_cntBits = 0;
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
    // Lets the oldest go until `places` searches and `bytes` more of results fit.
    void dropFor(size_t places, size_t bytes);

    std::deque<Search> m_searches;
    size_t m_bytes = 0; // the results the kept searches hold
    int m_next = 1;
};
