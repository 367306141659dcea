#pragma once

#include "platform/isis/pft/IsisFormatDatabase.h"
#include "platform/isis/search/IsisPosting.h"

#include <QString>
#include <memory>
#include <vector>

class IsisSpace;
class IsisInvertedFile;

// The inverted-file and search routines of the ISIS library. A space is given
// a field select table (IsisSpaFst) and its stop words (IsisSpaStw), an
// inverted file (IsisSpaIf / IsisSpaIfCreate), and is searched with the
// classic search language (docs/print-formats.md, "Searches"). Searches are
// logged per application handle and numbered from 1 until the log is flushed.

// Header of a search: four integers and two texts (at most 63 and 512
// characters).
struct IsisSrcHeader {
    qint32 number = 0;   // the search's number
    qint32 postings = 0; // postings found
    qint32 hits = 0;     // records found
    qint32 reserved = 0;
    QString name;        // the inverted file searched (file name only)
    QString expression;  // the expression as given
};

// Reads the field select table from a file ("id technique format" lines):
// 0; IoError when it cannot be read, BadFieldSelectTable when malformed.
int IsisSpaFst(int space, const QString& fileName);
// Reads the stop words from a file (one per line): 0; IoError.
int IsisSpaStw(int space, const QString& fileName);

// Binds the inverted file name + ".ifp": 0; NoInvertedFile when it does not
// exist (the name stays bound for IsisSpaIfCreate), CorruptInvertedFile.
int IsisSpaIf(int space, const QString& name);
// Makes the bound inverted file anew and empty, with the space's field select
// table and stop words: 0; NoInvertedFile when no name is bound, IoError.
int IsisSpaIfCreate(int space);

// Rebuilding (the full inversion): LnkFix starts an empty set of links (its
// two numbers are accepted and not used); RecLnk adds the keys of the
// active records from..to of the master file; LnkSort sorts them; LnkIfLoad
// loads them into the inverted file (replacing those records' postings) and
// writes it. Each gives 0 or a negative code.
int IsisSpaLnkFix(int space, int flags, int reserved);
int IsisRecLnk(int space, int fromMfn, int toMfn);
int IsisLnkSort(int space);
int IsisLnkIfLoad(int space);

// Searches the space's inverted file: the search's number (1 or more) with
// the header filled; QuerySyntax, NoInvertedFile, BadSpace below 1. A blank
// expression is a search that finds nothing. termShelf is accepted and not used.
int IsisSrcSearch(int space, int termShelf, const QString& query, IsisSrcHeader& header);
// Record numbers of hits first .. first + count - 1 (from 1, ascending) of a
// logged search (0: the latest): how many were placed; NoSuchSearch,
// BadApplication, BadArgument.
int IsisSrcMfnMap(int app, int termShelf, int search, int first, int count, std::vector<int>& mfns);
// Postings first .. first + count - 1 (from 1, in record order) of a logged
// search: how many were placed; as IsisSrcMfnMap.
int IsisSrcHitMap(int app, int termShelf, int search, int first, int count, std::vector<IsisPosting>& postings);
// Empties the application's search log; numbering starts again at 1: 0, BadApplication.
int IsisSrcLogFileFlush(int app, int reserved);

// The engine's side of keeping inverted files in step with their master files.
namespace IsisSearchIndex {

// The space's inverted file, brought up to date with the space's master file
// when that changed behind its back; nullptr when none is bound.
std::shared_ptr<IsisInvertedFile> current(IsisSpace& space);

// Made around every write of a record into a master file (IsisRecWrite):
// every open inverted file that follows that master file takes the record's
// new keys (none for a deleted record).
class WriteWatch {
public:
    explicit WriteWatch(IsisSpace& space);
    ~WriteWatch();
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;
    // Call after the record was written.
    void written(const IsisRecord& record);
    // Call after the master file changed with no record of its own (a batch's
    // end): the files that were in step take its new stamp.
    void restamp();

private:
    struct Watched;
    QString m_master;
    std::vector<Watched> m_files;
};

// What ref() and l() of a print format reach in a space: its master file and
// its inverted file.
class SpaceDatabase : public IsisFormatDatabase {
public:
    explicit SpaceDatabase(IsisSpace& space) : m_space(space) {}
    int lookup(const QString& key) const override;
    bool readRecord(int mfn, IsisRecord& record) const override;

private:
    IsisSpace& m_space;
    mutable bool m_looked = false;
    mutable std::shared_ptr<IsisInvertedFile> m_file;
};

} // namespace IsisSearchIndex
