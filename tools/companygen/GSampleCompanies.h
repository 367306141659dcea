#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Writes a sample companies database ("emp": master file, cross-reference and
// inverted file) of made-up Spanish companies: the company records first
// (records 1 to count), then one record per sector, per province and per
// contact title, then the head record with the first and last company of each
// browse order. Every name, address, telephone and web address is invented.
namespace GSampleCompanies {

// The sector names (codes 1 to 40, in that order) and the provinces (codes 1
// to 52: the Spanish provinces in the order of their postal prefixes).
const QStringList& sectors();
const QStringList& provinces();

// The field select table that indexes the database (one "id technique
// format" line per rule) and its stop words (one a line).
QString fieldSelectTable();
QString stopWords();

// Writes base + ".mst", ".xrf", ".ifp" (base is a path without extension)
// with count companies drawn from the seed; the same seed and count always
// give the same database. 0, or the first failing ISIS code.
int write(const QString& base, int count, quint32 seed = 20260001u);

// One record as (tag, text) pairs in record order.
using Record = std::vector<std::pair<int, QString>>;
// Writes the records as they are (numbered from 1 in this order) and indexes
// them with the table and stop words above: 0, or the first failing code.
int writeRecords(const QString& base, const std::vector<Record>& records);

} // namespace GSampleCompanies
