// The inversion and search routines over real master files: full inversion,
// search numbers, headers, hit maps, the log flush, and inverted files kept
// in step with record writes.
#include "SearchTestSupport.h"
#include "TestFiles.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisFormat.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"
#include "platform/isis/IsisSpace.h"
#include "platform/isis/search/IsisQuery.h"
#include "platform/isis/search/IsisSearchLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace SearchTestSupport;

namespace {

const char* const kTable = "10 4 v10\n14 4 v14^c\n20 0 v10\n70 0 'SEC=' v70\n130 4 v130\n998 0 v998/\n999 0 v999/\n";

class SearchRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = dir.filePath("emp");
        ASSERT_TRUE(TestFiles::write(dir.filePath("emp.fst"), kTable));
        ASSERT_TRUE(TestFiles::write(dir.filePath("emp.stw"), "DE\r\nLA\r\nY\r\nDEL\r\n"));
        app = IsisAppNew();
        space = openSpace(app, base, /*create*/ true);
        for (const IsisRecord& r : companies())
            ASSERT_EQ(write(space, r), r.mfn);
        ASSERT_EQ(fullInversion(space), 0);
    }
    void TearDown() override { IsisAppDelete(app); }

    int openSpace(int application, const QString& master, bool create = false)
    {
        const int s = IsisSpaNew(application);
        EXPECT_EQ(IsisSpaRecShelves(s, 3), 0);
        const int rc = IsisSpaMf(s, master);
        if (create) {
            EXPECT_EQ(rc, IsisCode::NoMasterFile);
            EXPECT_EQ(IsisSpaMfCreate(s), 0);
        }
        EXPECT_EQ(IsisSpaFst(s, dir.filePath("emp.fst")), 0);
        EXPECT_EQ(IsisSpaStw(s, dir.filePath("emp.stw")), 0);
        const int ifRc = IsisSpaIf(s, master);
        EXPECT_TRUE(ifRc == 0 || ifRc == IsisCode::NoInvertedFile) << ifRc;
        return s;
    }

    // Writes the record (new when its number is the next one) through shelf 0.
    static int write(int s, const IsisRecord& r)
    {
        IsisRecord* shelf = IsisEngine::shelfRecord(s, 0);
        *shelf = r;
        const int rc = IsisRecWrite(s, 0);
        return rc == 0 ? shelf->mfn : rc;
    }

    // The steps of the career data store's full inversion.
    static int fullInversion(int s)
    {
        IsisControl control;
        IsisRecControlMap(s, control);
        IsisSpaLnkFix(s, 1, 0);
        int rc = IsisSpaIfCreate(s);
        if (rc != 0 && rc != -207)
            return rc;
        rc = IsisRecLnk(s, 1, control.nxtmfn - 1);
        if (rc == 0) {
            IsisLnkSort(s);
            rc = IsisLnkIfLoad(s);
        }
        return rc;
    }

    std::vector<int> hits(int s, const QString& query, IsisSrcHeader* headerOut = nullptr)
    {
        IsisSrcHeader header;
        const int number = IsisSrcSearch(s, 0, query, header);
        EXPECT_GE(number, 1) << query.toStdString();
        if (headerOut)
            *headerOut = header;
        std::vector<int> mfns;
        EXPECT_EQ(IsisSrcMfnMap(IsisEngine::space(s)->appHandle(), 0, 0, 1, header.hits, mfns), header.hits);
        return mfns;
    }

    // The space's inverted file equals one built afresh from the master file.
    void expectLikeARebuild(int s, const char* step)
    {
        const int other = IsisSpaNew(app);
        IsisSpaMf(other, base);
        IsisSpaFst(other, dir.filePath("emp.fst"));
        IsisSpaStw(other, dir.filePath("emp.stw"));
        IsisSpaIf(other, dir.filePath("fresh"));
        ASSERT_EQ(fullInversion(other), 0);
        EXPECT_EQ(IsisSearchIndex::current(*IsisEngine::space(s))->terms(),
                  IsisSearchIndex::current(*IsisEngine::space(other))->terms())
            << step;
        IsisSpaDelete(other);
    }

    QTemporaryDir dir;
    QString base;
    int app = 0;
    int space = 0;
};

} // namespace

TEST_F(SearchRoutines, HeaderAndMapsOfASearch)
{
    IsisSrcHeader header;
    EXPECT_EQ(hits(space, "sec/(998)", &header), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(header.number, 1);
    EXPECT_EQ(header.postings, 3);
    EXPECT_EQ(header.hits, 3);
    EXPECT_EQ(header.name, QStringLiteral("emp"));
    EXPECT_EQ(header.expression, QStringLiteral("sec/(998)"));

    std::vector<IsisPosting> postings;
    EXPECT_EQ(IsisSrcHitMap(app, 0, 0, 1, 3, postings), 3);
    const std::vector<IsisPosting> sectors = {{5, 998, 1, 1}, {6, 998, 1, 1}, {7, 998, 1, 1}};
    EXPECT_EQ(postings, sectors);

    EXPECT_EQ(hits(space, "(VENTAS + BANCA)", &header), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(header.number, 2);
    EXPECT_EQ(header.postings, 5); // "Banca" is a word (tag 10) and a whole name (tag 20)
    EXPECT_EQ(IsisSrcHitMap(app, 0, 2, 2, 10, postings), 4); // from the second posting on
    const std::vector<IsisPosting> rest = {{1, 130, 1, 5}, {3, 10, 1, 1}, {6, 10, 1, 1}, {6, 20, 1, 1}};
    EXPECT_EQ(postings, rest);

    std::vector<int> mfns;
    EXPECT_EQ(IsisSrcMfnMap(app, 0, 1, 2, 1, mfns), 1); // search 1, still in the log
    EXPECT_EQ(mfns, std::vector<int>{6});
    EXPECT_EQ(IsisSrcMfnMap(app, 0, 0, 9, 5, mfns), 0);
    EXPECT_EQ(IsisSrcMfnMap(app, 0, 0, 0, 5, mfns), IsisCode::BadArgument);
    EXPECT_EQ(IsisSrcMfnMap(app, 0, 0, 1, -1, mfns), IsisCode::BadArgument);
    EXPECT_EQ(IsisSrcMfnMap(app, 0, 77, 1, 1, mfns), IsisCode::NoSuchSearch);
    EXPECT_EQ(IsisSrcMfnMap(987654, 0, 0, 1, 1, mfns), IsisCode::BadApplication);

    EXPECT_EQ(hits(space, "  ", &header), std::vector<int>{}); // finds nothing, still a search
    EXPECT_EQ(header.number, 3);
    EXPECT_EQ(header.hits, 0);
}

TEST_F(SearchRoutines, SearchNumbersRunUntilTheLogIsFlushed)
{
    IsisSrcHeader header;
    int number = 0;
    for (int i = 0; i < 9001; ++i)
        number = IsisSrcSearch(space, 0, "top/(999)", header);
    EXPECT_EQ(number, 9001);
    EXPECT_EQ(header.hits, 1);
    std::vector<int> mfns;
    EXPECT_EQ(IsisSrcMfnMap(app, 0, 9001, 1, 1, mfns), 1);
    EXPECT_EQ(IsisSrcMfnMap(app, 0, 1, 1, 1, mfns), IsisCode::NoSuchSearch); // long gone from the log

    EXPECT_EQ(IsisSrcLogFileFlush(app, 0), 0);
    EXPECT_EQ(IsisSrcMfnMap(app, 0, 0, 1, 1, mfns), IsisCode::NoSuchSearch);
    EXPECT_EQ(IsisSrcSearch(space, 0, "txt/(998)", header), 1);
    EXPECT_EQ(header.hits, 4);

    // Each application has its own log.
    const int other = IsisAppNew();
    const int otherSpace = openSpace(other, base);
    EXPECT_EQ(IsisSrcSearch(otherSpace, 0, "txt/(998)", header), 1);
    EXPECT_EQ(IsisSrcSearch(space, 0, "txt/(998)", header), 2);
    IsisAppDelete(other);
    EXPECT_EQ(IsisSrcLogFileFlush(987654, 0), IsisCode::BadApplication);
}

// A long run that seldom flushes holds the results of few large searches:
// beyond the latest, the log keeps a bounded size of results, and small
// searches up to their count.
TEST(SearchLog, KeepsBoundedResultsAndAlwaysTheLatest)
{
    auto postings = [](size_t n) {
        std::vector<IsisPosting> p(n);
        for (size_t i = 0; i < n; ++i)
            p[i].mfn = int(i + 1);
        return p;
    };
    // Each large search's results take more than a third of what is kept
    // (these postings are kept in 8 bytes each).
    const size_t large = IsisSearchLog::KeptBytes / (3 * sizeof(quint64)) + 1;
    IsisSearchLog log;
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(log.add(QStringLiteral("large"), postings(large)), i);
    EXPECT_EQ(log.find(1), nullptr);
    EXPECT_EQ(log.find(2), nullptr);
    ASSERT_NE(log.find(4), nullptr);
    EXPECT_EQ(log.find(4)->recordCount(), large);
    // The latest stays even when it alone is larger than what is kept.
    log.add(QStringLiteral("huge"), postings(4 * large));
    EXPECT_EQ(log.find(4), nullptr);
    ASSERT_NE(log.find(0), nullptr);
    EXPECT_EQ(log.find(0)->postingCount(), 4 * large);
    // Small searches are kept by count.
    for (int i = 0; i < IsisSearchLog::Kept; ++i)
        log.add(QStringLiteral("small"), postings(3));
    EXPECT_EQ(log.find(5), nullptr);
    EXPECT_NE(log.find(log.lastNumber() - IsisSearchLog::Kept + 1), nullptr);
}

// Before a new search is made, the log lets go of what it would drop once
// the new one is in (above all a large latest search), and of nothing else.
TEST(SearchLog, MakesRoomBeforeANewSearch)
{
    std::vector<IsisPosting> huge(IsisSearchLog::KeptBytes / sizeof(quint64) + 1); // 8 bytes each in the log
    for (size_t i = 0; i < huge.size(); ++i)
        huge[i].mfn = int(i + 1);
    IsisSearchLog log;
    log.add(QStringLiteral("huge"), huge);
    log.makeRoom();
    EXPECT_EQ(log.find(1), nullptr);
    EXPECT_EQ(log.lastNumber(), 1);
    for (int i = 0; i < IsisSearchLog::Kept; ++i)
        log.add(QStringLiteral("small"), {IsisPosting{7, 1, 1, 1}});
    log.makeRoom(); // one place for the coming search
    EXPECT_EQ(log.find(2), nullptr);
    EXPECT_NE(log.find(3), nullptr);
    EXPECT_EQ(log.add(QStringLiteral("next"), {}), IsisSearchLog::Kept + 2);
    EXPECT_NE(log.find(3), nullptr);
}

// The log keeps postings packed when their numbers allow it, and gives back
// exactly what it was given, in any range, in either form.
TEST(SearchLog, GivesBackEveryPostingExactly)
{
    const qint32 big = std::numeric_limits<qint32>::max();
    struct Case {
        const char* name;
        std::vector<IsisPosting> postings;
        size_t bytesEach;
    };
    const Case cases[] = {
        {"small numbers", {{1, 10, 1, 1}, {1, 10, 1, 2}, {1, 130, 2, 7}, {4, 14, 1, 1}, {9, 998, 1, 1}}, 8},
        {"zeros", {{1, 0, 0, 0}, {2, 0, 0, 0}, {2, 0, 0, 1}}, 8},
        {"fields of 32 bits in all", {{3, 65535, 255, 255}, {5, 1, 1, 1}}, 8},
        {"too wide to pack", {{3, 65536, 255, 255}, {5, 1, 1, 1}}, 16},
        {"negative", {{-4, 10, 1, 1}, {2, 10, -1, 1}}, 16},
        {"largest", {{1, 1, 1, 1}, {big, big, big, big}}, 16},
        {"largest record number packs", {{big, 10, 1, 1}}, 8},
        {"none", {}, 8},
    };
    for (const Case& c : cases) {
        IsisSearchLog log;
        log.add(QString::fromUtf8(c.name), c.postings);
        const IsisSearchLog::Search* s = log.find(0);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->bytes(), c.postings.size() * c.bytesEach) << c.name;
        std::vector<int> mfns;
        IsisQuery::records(c.postings, mfns);
        EXPECT_EQ(s->postingCount(), c.postings.size()) << c.name;
        EXPECT_EQ(s->recordCount(), mfns.size()) << c.name;
        // Every range, also past the end.
        for (size_t first = 0; first <= c.postings.size() + 1; ++first)
            for (size_t count = 0; count <= c.postings.size() + 1; ++count) {
                std::vector<IsisPosting> got;
                s->postings(first, count, got);
                const size_t from = std::min(first, c.postings.size());
                const size_t to = std::min(c.postings.size(), from + count);
                EXPECT_EQ(got, std::vector<IsisPosting>(c.postings.begin() + qsizetype(from), c.postings.begin() + qsizetype(to)))
                    << c.name << " " << first << "+" << count;
                std::vector<int> records;
                s->records(first, count, records);
                const size_t rFrom = std::min(first, mfns.size());
                const size_t rTo = std::min(mfns.size(), rFrom + count);
                EXPECT_EQ(records, std::vector<int>(mfns.begin() + qsizetype(rFrom), mfns.begin() + qsizetype(rTo)))
                    << c.name << " " << first << "+" << count;
            }
    }
}

TEST_F(SearchRoutines, FailedSearchesGiveTheirCodes)
{
    IsisSrcHeader header;
    EXPECT_EQ(IsisSrcSearch(space, 0, "banco +", header), IsisCode::SearchSyntax);
    EXPECT_EQ(header.hits, 0);
    EXPECT_EQ(IsisSrcSearch(987654, 0, "banco", header), IsisCode::BadSpace);
    const int bare = IsisSpaNew(app);
    EXPECT_EQ(IsisSrcSearch(bare, 0, "banco", header), IsisCode::NoInvertedFile);
    EXPECT_EQ(IsisSpaIf(bare, dir.filePath("none")), IsisCode::NoInvertedFile);
    EXPECT_EQ(IsisSrcSearch(bare, 0, "banco", header), IsisCode::NoInvertedFile);
    // Failed searches take no number.
    EXPECT_EQ(IsisSrcSearch(space, 0, "banco", header), 1);
}

TEST_F(SearchRoutines, RebuildRoutinesCheckWhatTheyNeed)
{
    const int bare = IsisSpaNew(app);
    EXPECT_EQ(IsisSpaIfCreate(bare), IsisCode::NoInvertedFile);
    EXPECT_EQ(IsisLnkIfLoad(bare), IsisCode::NoInvertedFile);
    EXPECT_EQ(IsisRecLnk(bare, 1, 5), IsisCode::NoMasterFile);
    EXPECT_EQ(IsisSpaFst(bare, dir.filePath("missing.fst")), IsisCode::IoError);
    EXPECT_EQ(IsisSpaStw(bare, dir.filePath("missing.stw")), IsisCode::IoError);
    ASSERT_TRUE(TestFiles::write(dir.filePath("bad.fst"), "10 9 v10"));
    EXPECT_EQ(IsisSpaFst(bare, dir.filePath("bad.fst")), IsisCode::BadFieldSelectTable);
    EXPECT_EQ(IsisSpaLnkFix(987654, 1, 0), IsisCode::BadSpace);

    // A corrupt file is refused, and a new inversion replaces it.
    ASSERT_TRUE(TestFiles::write(dir.filePath("broken.ifp"), "not an inverted file"));
    EXPECT_EQ(IsisSpaIf(bare, dir.filePath("broken")), IsisCode::CorruptInvertedFile);
    IsisSpaMf(bare, base);
    IsisSpaFst(bare, dir.filePath("emp.fst"));
    EXPECT_EQ(fullInversion(bare), 0);
    EXPECT_EQ(hits(bare, "banco"), (std::vector<int>{1, 3}));
}

TEST_F(SearchRoutines, InvertedFileFollowsAddsUpdatesAndDeletes)
{
    EXPECT_EQ(write(space, record(0, "<10>Banco Nuevo</10><998>txt</998>")), 9);
    expectLikeARebuild(space, "add");
    EXPECT_EQ(hits(space, "banco"), (std::vector<int>{1, 3, 9}));

    EXPECT_EQ(write(space, record(1, "<10>Caja de Ahorros</10><14>^cLogroño</14><998>txt</998>")), 1);
    expectLikeARebuild(space, "update");
    EXPECT_EQ(hits(space, "banco"), (std::vector<int>{3, 9}));
    EXPECT_EQ(hits(space, "caja * logrono"), std::vector<int>{1});

    IsisRecRead(space, 0, 3);
    IsisEngine::shelfRecord(space, 0)->status = 1;
    ASSERT_EQ(IsisRecWrite(space, 0), 0);
    expectLikeARebuild(space, "delete");
    EXPECT_EQ(hits(space, "banco"), std::vector<int>{9});
    EXPECT_EQ(hits(space, "txt/(998)"), (std::vector<int>{1, 2, 4, 9}));

    // A space of the same application without the inverted file writes too.
    const int writer = IsisSpaNew(app);
    IsisSpaMf(writer, base);
    EXPECT_EQ(write(writer, record(2, "<10>Seguros Banco</10><998>txt</998>")), 2);
    EXPECT_EQ(hits(space, "banco"), (std::vector<int>{2, 9}));
    expectLikeARebuild(space, "write through another space");
}

TEST_F(SearchRoutines, AWriteTheFileDidNotSeeIsCaughtUp)
{
    IsisAppDelete(app); // the inverted file is written and let go
    const int writerApp = IsisAppNew();
    const int writer = IsisSpaNew(writerApp);
    ASSERT_EQ(IsisSpaMf(writer, base), 0);
    EXPECT_EQ(write(writer, record(0, "<10>Banco Tardío</10><998>txt</998>")), 9);
    IsisAppDelete(writerApp);

    app = IsisAppNew();
    space = openSpace(app, base);
    EXPECT_EQ(hits(space, "tardio"), std::vector<int>{9});
    expectLikeARebuild(space, "caught up");

    // Once caught up, the file on disk holds the change as well.
    IsisAppDelete(app);
    app = IsisAppNew();
    const int reader = IsisSpaNew(app);
    ASSERT_EQ(IsisSpaIf(reader, base), 0);
    IsisSrcHeader header;
    EXPECT_EQ(IsisSrcSearch(reader, 0, "tardio", header), 1); // no master bound: the file as stored
    EXPECT_EQ(header.hits, 1);
}

TEST_F(SearchRoutines, PrintFormatsReachTheirOwnDatabase)
{
    ASSERT_EQ(IsisRecRead(space, 1, 4), 0);
    ASSERT_EQ(IsisSpaPftCisis(space, "v10, ' | ', ref(l('top'), v711^t), ' | ', f(l('sec=1')), ' | ', "
                                     "ref(l('nothing'), v10), ref(4, v14^c)"),
              0);
    QString buffer;
    const int n = IsisRecFormatCisis(space, 1, buffer, 1000);
    EXPECT_EQ(buffer.left(n), QStringLiteral("Ventanas del Sur | banco/(10) | 3 | Sevilla"));
}
