#pragma once

#include "platform/isis/IsisRecord.h"

#include <QString>
#include <QStringList>
#include <vector>

// The data of the search benchmarks: 50,000 company-like records and 40
// sector records (as the companies database keeps them), the field select
// table and stop words that index them, and 1,000 mixed queries. All made
// from a fixed seed, so every run and every peer gets the same.
namespace CompanyData {

constexpr int Companies = 50000;
constexpr int Sectors = 40;
constexpr int Records = Companies + Sectors;
constexpr int Queries = 1000;

// A deterministic stream of numbers.
class Numbers {
public:
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint32 m_state = 12345;
};

// Every record, numbered 1 .. Records (companies + Sectors for another count).
std::vector<IsisRecord> records(int companies = Companies);
// The field select table ("id technique format" lines) and the stop words.
const char* fieldSelectTable();
const char* stopWords();
// The queries in the ISIS search language.
QStringList queries();

// Writes name.fst and name.stw.
void writeTableFiles(const QString& base);
// Binds a master file "base" to the space, makes it anew and writes the
// records, in one batch when asked: 0 or the first failing code.
int writeMasterFile(int space, const QString& base, const std::vector<IsisRecord>& records, bool batch);
// The full inversion of the space's master file into its bound inverted file.
int invert(int space);

} // namespace CompanyData
