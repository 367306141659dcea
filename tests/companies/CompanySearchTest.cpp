/*
 * Follows a company search from typed words to filtered hits. The first tests need no database:
 * they check the translated query, the ranking of postings by field weight, the cut to 2000
 * records and the growth of the hit vector. The CompanySearch tests write a few records through
 * the fixture, open them as a database and check scores, the state a search leaves behind and the
 * wizard's filters. Ranking gives worst first, and the hit lists turn that round when they are
 * read.
 */
#include "CompanyFixture.h"
#include "companies/CCompanyDb.h"
#include "companies/CSearchHits.h"
#include "companies/GRelevance.h"
#include "core/CSet.h"
#include "services/CCompany.h"
#include "services/CHits.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <set>

namespace {

std::vector<IsisPosting> postings(const std::vector<std::pair<int, int>>& mfnAndTag)
{
    std::vector<IsisPosting> out;
    // The last two figures are the same in each posting, so the scores in these tests can differ
    // only through the record and the field tag.
    for (const auto& [mfn, tag] : mfnAndTag)
        out.push_back({mfn, tag, 1, 1});
    return out;
}

QString mfnsOf(const std::vector<CWeightedRecord>& records)
{
    QStringList out;
    for (const auto& r : records)
        out << QStringLiteral("%1:%2").arg(r.mfn).arg(r.score);
    return out.join(QLatin1Char(' '));
}

std::shared_ptr<CSet> setOf(std::initializer_list<int> codes)
{
    auto set = std::make_shared<CSet>();
    for (const int c : codes)
        set->Add(QVariant(qint32(c)));
    return set;
}

} // namespace

TEST(CIsisSyntax, TranslateDropsEveryStopWordOfNoise595)
{
    // Words are upper-cased, lose their accents and punctuation, and are joined with a plus inside
    // one pair of brackets. When no word is left the result is an empty string, not an empty pair
    // of brackets.
    const struct {
        const char* text;
        const char* query;
    } cases[] = {
        {"the marketing of software", "(MARKETING + SOFTWARE)"},
        {"The, of; AND the", ""},
        {"", ""},
        // The first and the last word of the list are stop words too.
        {"a marketing z", "(MARKETING)"},
        {"¿Logística? (Logroño)", "(LOGISTICA + LOGRONO)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCompanyDb::translate(QString::fromUtf8(c.text)), QString::fromUtf8(c.query)) << c.text;
}

TEST(GRelevance, RanksByFieldWeightsWithAStableCountingSort)
{
    // Records 3, 8 and 9 scoring 5, 7 and 5.
    const auto ranked = GRelevance::RankResults(postings({{3, 14}, {3, 11}, {3, 11}, {8, 14}, {8, 130}, {8, 11},
                                                          {9, 130}, {9, 11}, {9, 11}}));
    // The totals fit a weight of 1 for tag 11 and 3 for tags 14 and 130: record 3 has 3 + 1 + 1 =
    // 5, record 8 has 3 + 3 + 1 = 7 and record 9 has 3 + 1 + 1 = 5. The tie keeps 3 before 9, the
    // order of the postings.
    EXPECT_EQ(mfnsOf(ranked), QStringLiteral("3:5 9:5 8:7"));

    // Read best first, as a hit list reads them: 8, 9, 3.
    CHits hits;
    for (const auto& r : ranked) {
        auto hit = std::make_shared<CCompany>();
        hit->Create(QString(), r.mfn, r.score);
        hits.Add(hit);
    }
    QStringList bestFirst;
    hits.MoveToFirst();
    for (int i = 0; i < hits.Count(); ++i, hits.MoveToNext())
        bestFirst << QString::number(hits.Current()->Mfn());
    EXPECT_EQ(bestFirst.join(QLatin1Char(',')), QStringLiteral("8,9,3"));
    EXPECT_EQ(GRelevance::isisHitTagWeight(10), 12);
    EXPECT_EQ(GRelevance::isisHitTagWeight(70), 10);
    EXPECT_EQ(GRelevance::isisHitTagWeight(12), 1);
}

TEST(GRelevance, KeepsTheBest2000TiesAtTheCutLosingTheLowerRecordNumbers)
{
    for (const int found : {1999, 2000, 2001, 2500}) {
        SCOPED_TRACE(found);
        // Scores 1, 2, 3 in turn: record i scores i % 3 + 1.
        std::vector<std::pair<int, int>> list;
        for (int mfn = 1; mfn <= found; ++mfn)
            for (int k = 0; k <= mfn % 3; ++k)
                list.push_back({mfn, 11});
        auto ranked = GRelevance::RankResults(postings(list));
        // The ranking is worst first, so the surplus is cut from the front. Of 2500 records, 500
        // go: the 833 with score 1 are the multiples of 3, so 3 to 1500 are dropped and 1503 is
        // the worst kept. Up to 2000 records firstKept gives 0 and nothing is erased.
        ranked.erase(ranked.begin(), ranked.begin() + qsizetype(GRelevance::firstKept(ranked.size())));
        EXPECT_EQ(int(ranked.size()), std::min(found, 2000));
        // Every record left out scores no more than the worst kept, and a left-out
        // record of the same score has a lower number.
        const CWeightedRecord worst = ranked.front();
        std::set<int> kept;
        for (const auto& r : ranked)
            kept.insert(r.mfn);
        for (int mfn = 1; mfn <= found; ++mfn) {
            if (kept.count(mfn))
                continue;
            const int score = mfn % 3 + 1;
            EXPECT_LE(score, worst.score) << mfn;
            if (score == worst.score)
                EXPECT_LT(mfn, worst.mfn) << mfn;
        }
        EXPECT_TRUE(std::is_sorted(ranked.begin(), ranked.end(),
                                   [](const auto& a, const auto& b) { return a.score < b.score; }));
    }
}

TEST(CSearchHitVector, GrowsByTwoHundredFiftySixAtATime)
{
    CSearchHitVector vector;
    EXPECT_EQ(vector.Room(), CSearchHitVector::kGrowth);
    // One hit more than 256, so the vector has to grow while filling. Items count from 1, and an
    // index below 1 or above Count gives an empty pointer.
    for (int i = 1; i <= 257; ++i) {
        auto hit = std::make_shared<CSearchHit>();
        hit->Create(i, 0, 0, 0, 0, 0, QString());
        vector.Add(hit);
    }
    EXPECT_EQ(vector.Count(), 257);
    EXPECT_GT(vector.Room(), size_t(256));
    ASSERT_TRUE(vector.Item(257));
    EXPECT_EQ(vector.Item(257)->Mfn(), 257);
    EXPECT_FALSE(vector.Item(0));
    EXPECT_FALSE(vector.Item(258));
}

class CompanySearch : public ::testing::Test {
protected:
    // googletest builds a new object for each test, so each one writes its own records. The write
    // has to come before open.
    CompanyFixture fixture;
};

TEST_F(CompanySearch, ScoresTheFieldsEveryOccurrenceLiesIn)
{
    ASSERT_TRUE(fixture.write({
        CompanyFixture::company(QStringLiteral("Quesos Quesos Ruiz"), QStringLiteral("Venta de quesos")),
        CompanyFixture::company(QStringLiteral("Talleres Ruiz")),
        {{10, QStringLiteral("Maderas Gil")}, {11, QStringLiteral("Calle de los Quesos, 4")}, {998, QStringLiteral("txt")}},
    }));
    auto db = fixture.open();
    ASSERT_TRUE(db->IsDbOk());
    // The stop word is dropped from the query, so only quesos is looked up. Record 2 does not
    // contain it and is no hit; the record numbers follow the order of the write above, from 1.
    const auto hits = db->ReturnHits(QStringLiteral("the quesos"), true);
    ASSERT_EQ(hits->Count(), 2);
    // Best first: 12 + 12 + 3, then 1 for the street.
    hits->MoveToFirst();
    EXPECT_EQ(hits->Current()->Mfn(), 1);
    EXPECT_EQ(hits->Current()->Score(), 27);
    hits->MoveToNext();
    EXPECT_EQ(hits->Current()->Mfn(), 3);
    EXPECT_EQ(hits->Current()->Score(), 1);
    // ReturnHits leaves the database's own state alone.
    EXPECT_FALSE(db->HasSearches());
    EXPECT_EQ(db->HitCount(), 0);
}

TEST_F(CompanySearch, SearchUpdatesTheStateAndTheCurrentHitShowsItsRelevance)
{
    ASSERT_TRUE(fixture.write({
        {{10, QStringLiteral("Uno")}, {11, QStringLiteral("Roble Roble Roble")}, {998, QStringLiteral("txt")}},
        {{10, QStringLiteral("Dos")}, {11, QStringLiteral("Roble Roble")}, {998, QStringLiteral("txt")}},
    }));
    auto db = fixture.open();
    db->CurrentCompany(); // the company of the day takes the first formatting
    db->Search(QStringLiteral("roble"));
    EXPECT_TRUE(db->HasSearches());
    EXPECT_TRUE(db->HasHits());
    EXPECT_EQ(db->HitCount(), 2);
    EXPECT_EQ(db->CurrentHitName(), QStringLiteral("Uno"));
    EXPECT_TRUE(db->CurrentHit().contains("100% relevant"));
    db->MoveToNextHit();
    EXPECT_EQ(db->CurrentHitName(), QStringLiteral("Dos"));
    // 2 of the best 3.
    const QByteArray rtf = db->CurrentHit();
    // The percentage is cut, not rounded: 2 of 3 is 66.7 and shows as 66.
    EXPECT_TRUE(rtf.contains("66% relevant")) << rtf.constData();
    // The zero byte belongs to the array's own contents and counts in its size.
    EXPECT_TRUE(rtf.endsWith('\0'));

    // A query of stop words alone also clears what the earlier search left: its two hits are gone,
    // not kept.
    db->Search(QStringLiteral("the of"));
    EXPECT_FALSE(db->HasSearches());
    EXPECT_FALSE(db->HasHits());
    EXPECT_EQ(db->HitCount(), 0);
}

TEST_F(CompanySearch, WizardHitsReadBadFiguresAsZeroAndFilterWithinTheirBounds)
{
    ASSERT_TRUE(fixture.write({
        CompanyFixture::company(QStringLiteral("Acero A"), {}, 1, 1, QStringLiteral("10"), QStringLiteral("5")),
        CompanyFixture::company(QStringLiteral("Acero B"), {}, 1, 2, QStringLiteral("50"), QStringLiteral("500")),
        CompanyFixture::company(QStringLiteral("Acero C"), {}, 2, 1, QStringLiteral("9"), QStringLiteral("50")),
        CompanyFixture::company(QStringLiteral("Acero D"), {}, 2, 2, QStringLiteral("n/d"), QString()),
        CompanyFixture::company(QStringLiteral("Acero E"), {}, 1, 1, QStringLiteral("51"), QStringLiteral("50")),
    }));
    auto db = fixture.open();
    CSearchHits hits;
    hits.Create(fixture.app(), db->Space(), CCompanyDb::kHitShelf, CCompanyDb::translate(QStringLiteral("acero")));
    ASSERT_EQ(hits.RawCount(), 5);
    // D is looked up by name, so the test does not depend on how five equally relevant hits are
    // ordered.
    for (int i = 1; i <= 5; ++i)
        if (hits.Item(i)->Name() == QStringLiteral("Acero D")) {
            EXPECT_EQ(hits.Item(i)->Sales(), 0.0f);
            EXPECT_EQ(hits.Item(i)->Employees(), 0.0f);
            EXPECT_EQ(hits.Item(i)->SectorCode(), 2);
        }

    // Each row gives the maximum before the minimum, as the call takes them. A true null flag
    // leaves that range out, whatever its bounds say. Every pass starts again from the full set:
    // the fourth row finds all 5 after narrower ones.
    const struct {
        float maxSales, minSales, maxEmployees, minEmployees;
        bool nullSales, nullEmployees;
        int count;
    } filters[] = {
        {50, 10, 100, 0, false, false, 1}, // A: B has too many people, C and E are out of the sales range
        {50, 10, 0, 0, false, true, 2},    // sales alone, both bounds included: A and B
        {0, 0, 50, 50, true, false, 2},    // employees alone: C and E
        {0, 0, 0, 0, true, true, 5},
        {9, 0, 50, 0, false, false, 2},    // C, and D whose unreadable figures count as 0
    };
    for (const auto& f : filters) {
        hits.FilterBySalesAndEmployees(f.maxSales, f.minSales, f.maxEmployees, f.minEmployees, f.nullSales,
                                       f.nullEmployees);
        EXPECT_EQ(hits.SalesAndEmployeesCount(), f.count)
            << f.minSales << ".." << f.maxSales << " / " << f.minEmployees << ".." << f.maxEmployees;
    }

    hits.FilterByStateAndSector(setOf({1}), setOf({1}));
    EXPECT_EQ(hits.StateAndSectorCount(), 2); // A and E
    hits.FilterBySalesAndEmployees(50, 10, 100, 0, false, false);
    EXPECT_EQ(hits.SalesAndEmployeesCount(), 1);
    // A null set lets nothing through, even with both codes allowed in the other set. The second
    // count drops from 1 to 0 with it, although its own filter is not called again.
    hits.FilterByStateAndSector(setOf({1, 2}), nullptr);
    EXPECT_EQ(hits.StateAndSectorCount(), 0);
    EXPECT_EQ(hits.SalesAndEmployeesCount(), 0);
}
