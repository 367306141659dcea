/*
 * Exercises a list of pointers, which are pairs of Field and Occ with an optional key, and the
 * text form they are stored in. The list cuts its text at the commas and leaves each piece to a
 * CIsisPointer, so a bad piece is reported by the pointer and not by the list. Entries are reached
 * by position or by key, and changes to the list shift the positions.
 */
#include "model/careerdata/CIsisPointer.h"
#include "model/careerdata/CIsisPointers.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Gives the pairs in list order, so that whole lists can be compared at once. Keys are left out
// and need checks of their own.
std::vector<std::pair<int, int>> pairsOf(const CIsisPointers& list)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& p : list.NewEnum())
        out.emplace_back(p->Field(), p->Occ());
    return out;
}

TEST(CIsisPointers, TextFormRoundTrips)
{
    CIsisPointers list;
    EXPECT_EQ(list.TextRepresentation(), QString());
    list.Add(10, 1);
    list.Add(52, 2, QStringLiteral("job"));
    // Every pair ends with a comma, the last one too, and reading the text back makes no extra
    // pointer from that final comma.
    EXPECT_EQ(list.TextRepresentation(), QStringLiteral("10:1,52:2,"));

    CIsisPointers back;
    // An entry with a key is put in first to show that reading replaces the old content and its
    // keys.
    back.Add(99, 9, QStringLiteral("old"));
    back.FromTextRepresentation(QStringLiteral("10:1,52:2,"));
    EXPECT_EQ(pairsOf(back), (std::vector<std::pair<int, int>>{{10, 1}, {52, 2}}));
    EXPECT_FALSE(back.Exists(QStringLiteral("old")));
    EXPECT_FALSE(back.Exists(QStringLiteral("job"))); // keys are not part of the text form

    back.FromTextRepresentation(QString());
    EXPECT_EQ(back.Count(), 0);
}

TEST(CIsisPointers, ItemsByPositionAndKey)
{
    TestSupport::ReportRecorder reports;
    CIsisPointers list;
    EXPECT_FALSE(list.Exists(1));
    list.Add(10, 1, QStringLiteral("name"));
    list.Add(20, 3);
    // Keys match without regard to letter case. The check is fatal because the next line uses the
    // pointer.
    ASSERT_TRUE(list.Item(QStringLiteral("NAME")));
    EXPECT_EQ(list.Item(QStringLiteral("name"))->Field(), 10);
    EXPECT_EQ(list.Item(2)->Occ(), 3);
    EXPECT_EQ(list.Item(QStringLiteral("missing")), nullptr);
    // Positions count from one, so 3 is past the end of two entries. An unknown position or key
    // gives null without a report.
    EXPECT_EQ(list.Item(3), nullptr);
    EXPECT_FALSE(list.Exists(QStringLiteral("missing")));
    EXPECT_TRUE(reports.reports().empty());

    list.Add(30, 1, QStringLiteral("name")); // a used key: reported, nothing added
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(reports.hasReport("CIsisPointers", "AddPointer"));

    list.Remove(QStringLiteral("name"));
    EXPECT_EQ(pairsOf(list), (std::vector<std::pair<int, int>>{{20, 3}}));
    // The entry that was second has moved up to position 1.
    list.Remove(1);
    EXPECT_EQ(list.Count(), 0);
    list.Add(1, 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(CIsisPointer, ReadsItsTextForm)
{
    struct Case { const char* text; int field; int occ; bool reported; };
    // Empty pieces around the colons are skipped, so ":12:3:" gives 12 and 3. The zeros are the
    // values a new pointer starts with.
    const Case cases[] = {
        {"52:2", 52, 2, false},
        {"7", 7, 7, false},    // no ":" gives both the same number
        {":12:3:", 12, 3, false},
        {"x:2", 0, 0, true},   // nothing set once the field is not a number
        {"41:y", 41, 0, true}, // the field was read before the failure
        {"", 0, 0, true},
    };
    for (const auto& c : cases) {
        TestSupport::ReportRecorder reports;
        CIsisPointer p;
        p.FromTextRepresentation(QString::fromUtf8(c.text));
        EXPECT_EQ(p.Field(), c.field) << c.text;
        EXPECT_EQ(p.Occ(), c.occ) << c.text;
        EXPECT_EQ(reports.hasReport("CIsisPointer", "FromTextRepresentation"), c.reported) << c.text;
    }
}

TEST(CIsisPointers, BadPieceIsReportedAndStillAppended)
{
    TestSupport::ReportRecorder reports;
    CIsisPointers list;
    list.FromTextRepresentation(QStringLiteral("10:1,bad,52:2,"));
    // The bad piece keeps its place as 0 and 0, so "52:2" is still the third entry.
    EXPECT_EQ(pairsOf(list), (std::vector<std::pair<int, int>>{{10, 1}, {0, 0}, {52, 2}}));
    EXPECT_TRUE(reports.hasReport("CIsisPointer", "FromTextRepresentation"));
}

} // namespace
