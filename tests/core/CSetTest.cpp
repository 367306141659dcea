/*
 * Checks sets, maps from a key to a set, and a cache map that forgets its oldest entries. Items
 * and keys are matched as in the maps, so a text and a number that read alike are one, and the
 * form added first stays. The multimap hands out its sets as shared objects, so a change made
 * through a returned set is seen in the map as well. The cache needs Create with a limit before
 * use, and repeated Adds count towards that limit too.
 */
#include "ReportRecorder.h"

#include "core/CException.h"
#include "core/CMemoMap.h"
#include "core/CMultiMap.h"
#include "core/CSet.h"

#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

TEST(CSet, TextAndNumberAreOneItemAndTheFirstIsKept)
{
    CSet set;
    set.Add(QStringLiteral("10"));
    set.Add(10);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_TRUE(set.Exists(10));
    const QVariantList items = GVariant::elements(set.Items());
    ASSERT_EQ(items.size(), 1);
    // A lookup by the number 10 succeeds, but what comes out is the text that was added first.
    EXPECT_TRUE(GVariant::isText(items.first()));
}

TEST(CSet, EmptySetAndUnion)
{
    ReportRecorder recorder;
    CSet set;
    CSet other;
    EXPECT_TRUE(GVariant::isEmpty(set.Items()));
    EXPECT_TRUE(set.AsCollection().isEmpty());
    EXPECT_TRUE(set.IsSetEmpty());
    set.Union(other);
    EXPECT_EQ(set.Count(), 0);

    other.Add(QStringLiteral("b"));
    other.Add(QStringLiteral("a"));
    set.Add(QStringLiteral("a"));
    // Union changes the set it is called on. The shared "a" stays single, and the result is in key
    // order, not in the order of adding.
    set.Union(other);
    EXPECT_EQ(set.AsCollection(), (QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
    set.Remove(QStringLiteral("a"));
    EXPECT_FALSE(set.Exists(QStringLiteral("a")));
    set.RemoveAll();
    EXPECT_TRUE(set.IsSetEmpty());
    EXPECT_TRUE(recorder.reports().empty());
}

// Loading replaces the content, so "old" is gone. The entry is split at the # sign, and "Mujer"
// comes first because of key order, although it is second in the entry.
TEST(CSet, LoadFromResGivesKeyOrder)
{
    CSet set;
    set.Add(QStringLiteral("old"));
    set.loadFromRes(3002); // "Varón#Mujer"
    EXPECT_EQ(set.AsCollection(), (QVariantList{QStringLiteral("Mujer"), QStringLiteral("Varón")}));
}

// The old content is dropped even when the load fails, and the report comes under GString, not
// under CSet.
TEST(CSet, LoadFromResOfAMissingEntryEmptiesTheSet)
{
    ReportRecorder recorder;
    CSet set;
    set.Add(1);
    set.loadFromRes(999999);
    EXPECT_TRUE(set.IsSetEmpty());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GString"),
                                   QStringLiteral("rcString with ResId = 999999")));
}

TEST(CMultiMap, GroupsValuesInSharedSets)
{
    CMultiMap multi;
    multi.Add(QStringLiteral("k"), QStringLiteral("x"));
    multi.Add(QStringLiteral("k"), QStringLiteral("x"));
    EXPECT_EQ(multi.Count(), 1);
    EXPECT_EQ(multi.Item(QStringLiteral("k"))->Count(), 1);

    multi.Add(QStringLiteral("j"), 1);
    multi.Item(QStringLiteral("j"))->Add(2); // the stored set itself
    EXPECT_EQ(multi.Item(QStringLiteral("j"))->Count(), 2);
    // "j" comes before "k" in key order although it was added later, so sets[0] is the set of "j".
    const QVariantList sets = GVariant::elements(multi.Items());
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(GVariant::toObject<CSet>(sets[0]), multi.Item(QStringLiteral("j")));
    EXPECT_EQ(multi.Keys2Values(multi.Keys()), multi.Items());

    const auto sub = multi.subMap(QVariant(QVariantList{QStringLiteral("k"), QStringLiteral("z")}));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Count(), 1);
    // The partial map holds the same set object and no copy, so adding through one map would show
    // in the other.
    EXPECT_EQ(sub->Item(QStringLiteral("k")), multi.Item(QStringLiteral("k")));
    EXPECT_EQ(multi.subMap(GVariant::Empty()), nullptr);
}

// Unlike CMap, which returns Empty for a missing key, Item throws here and leaves no report.
// Writing a set to a missing key does not create the entry.
TEST(CMultiMap, ItemOfAMissingKeyFailsToTheCaller)
{
    ReportRecorder recorder;
    CMultiMap multi;
    EXPECT_THROW(multi.Item(QStringLiteral("none")), CException);
    EXPECT_TRUE(recorder.reports().empty());
    multi.setItem(QStringLiteral("none"), std::make_shared<CSet>());
    EXPECT_FALSE(multi.Exists(QStringLiteral("none")));
}

struct TrimCase {
    int limit;
    int adds;
    int kept;
};

// When the number of Adds on record reaches the limit, the newest tenth is kept, rounded down but
// at least one: 50 leaves 5, 15 leaves 1, and 5 also leaves 1. With 49 Adds nothing is trimmed
// yet, and a 51st Add after the trim makes 6.
TEST(CMemoMap, KeepsTheNewestTenthWhenTheRecordReachesTheLimit)
{
    const TrimCase cases[] = {{50, 50, 5}, {50, 49, 49}, {5, 5, 1}, {15, 15, 1}, {100, 100, 10},
                              {500, 500, 50}, {50, 51, 6}};
    for (const auto& c : cases) {
        CMemoMap memo;
        memo.Create(c.limit);
        for (int i = 1; i <= c.adds; ++i)
            memo.Add(i, i * 10);
        int kept = 0;
        for (int i = 1; i <= c.adds; ++i)
            kept += memo.Exists(i) ? 1 : 0;
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", adds " << c.adds);
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(memo.Exists(c.adds));
        EXPECT_EQ(memo.Item(c.adds).toInt(), c.adds * 10);
        // The key checked is the newest one dropped, for example 50 - 5 = 45, which pins the exact
        // edge. Without a trim the difference is 0, a key that was never added.
        if (c.kept < c.adds) {
            EXPECT_FALSE(memo.Exists(c.adds - c.kept));
        }
    }
}

// With limit 3, the Adds a, a, b fill the record although there are just two different keys, and
// the trim keeps one entry, the newest.
TEST(CMemoMap, RepeatedAddKeepsTheFirstValueAndCountsTowardsTheLimit)
{
    CMemoMap memo;
    memo.Create(3);
    memo.Add(QStringLiteral("a"), 1);
    memo.Add(QStringLiteral("a"), 2);
    EXPECT_EQ(memo.Item(QStringLiteral("a")).toInt(), 1);
    memo.Add(QStringLiteral("b"), 3); // third record entry: only "b" is left
    EXPECT_FALSE(memo.Exists(QStringLiteral("a")));
    EXPECT_TRUE(memo.Exists(QStringLiteral("b")));
}

TEST(CMemoMap, ItemWriteChangesCachedKeysOnly)
{
    CMemoMap memo;
    memo.Create(10);
    memo.setItem(QStringLiteral("x"), 1);
    EXPECT_FALSE(memo.Exists(QStringLiteral("x")));
    // Reading a key that is not cached gives Empty and does not create an entry.
    EXPECT_TRUE(GVariant::isEmpty(memo.Item(QStringLiteral("x"))));
    memo.Add(QStringLiteral("x"), 1);
    memo.setItem(QStringLiteral("x"), 2);
    EXPECT_EQ(memo.Item(QStringLiteral("x")).toInt(), 2);
    memo.RemoveAll();
    EXPECT_FALSE(memo.Exists(QStringLiteral("x")));
}

TEST(CMemoMap, UnusableBeforeCreate)
{
    ReportRecorder recorder;
    CMemoMap memo;
    memo.Add(1, 1); // silently nothing
    // Before Create the answer is false and not an exception, but the call leaves a report.
    EXPECT_FALSE(memo.Exists(1));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CMemoMap"), QStringLiteral("Exists")));
}
