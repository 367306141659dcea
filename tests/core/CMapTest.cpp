/*
 * Checks how keys of mixed kinds turn into key texts, and what maps and treaps then do with them:
 * which keys count as equal, in what order entries come back and what happens to missing or
 * existing keys. Maps hand out keys and values as arrays in matching order, while treaps hand out
 * iterators and raise events, which a listener here writes into one log so that their order can be
 * compared. Reported failures are read from a ReportRecorder created before the call under test.
 * The closing test holds the random generator to its ranges.
 */
#include "ReportRecorder.h"

#include "core/CMap.h"
#include "core/CNodeKey.h"
#include "core/CRandom.h"
#include "core/CTreap.h"
#include "core/GMap.h"
#include "core/GTreap.h"
#include "core/IIterator.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

// An IObject to put into variants; the tests compare which object it is, not what it contains.
struct Thing : IObject {
    int n = 0;
};

QVariantList keysOf(const CMap& map) { return GVariant::elements(map.Keys()); }

} // namespace

struct KeyTextCase {
    QVariant key;
    const char* text;
};

// The first letter gives the kind: l for numbers, booleans and texts that read as numbers, d for
// dates and texts that read as ISO dates, s for other texts. Equal key texts mean the same key, so
// 10, 10.0 and "10" coincide as l10, while "010" keeps its zero and becomes a separate key. A date
// with time 00:00 loses the time and equals the plain date. The float 0.1f must give l0.1 and not
// the longer digits it would show when widened to double. 31 February is no date, so that text
// stays an s key.
TEST(CNodeKey, TypedKeyTexts)
{
    const KeyTextCase cases[] = {
        {QVariant(10), "l10"},
        {QVariant(QStringLiteral("10")), "l10"},
        {QVariant(QStringLiteral("010")), "l010"},
        {QVariant(10.0), "l10"},
        {QVariant(2.5), "l2.5"},
        {QVariant(0.1f), "l0.1"},
        {QVariant(true), "lTrue"},
        {QVariant(QStringLiteral("2,5")), "l2,5"},
        {QVariant(QStringLiteral("abc")), "sabc"},
        {QVariant(QStringLiteral("")), "s"},
        {QVariant(QDate(2005, 4, 3)), "d2005-04-03"},
        {QVariant(QDateTime(QDate(2005, 4, 3), QTime(0, 0))), "d2005-04-03"},
        {QVariant(QDateTime(QDate(2005, 4, 3), QTime(13, 5, 7))), "d2005-04-03T13:05:07"},
        {QVariant(QStringLiteral("2005-04-03")), "d2005-04-03"},
        {QVariant(QStringLiteral("2005-02-31")), "s2005-02-31"},
        {GVariant::Empty(), "{a20bbe50-4644-11da-94ff-00e08161165f}"},
        {GVariant::Null(), "{d2214b6e-4644-11da-94ff-00e08161165f}"},
        {GVariant::Error(5), "{f7077052-4644-11da-94ff-00e08161165f}"},
    };
    for (const auto& c : cases) {
        // The type name goes into the message because 10 and "10" would otherwise print alike.
        EXPECT_EQ(GTreap::makeNodeKey(c.key).StringRepresentation(), QString::fromUtf8(c.text))
            << c.key.typeName() << " " << c.key.toString().toStdString();
    }
}

// Two things with equal contents must give different keys, while two keys made separately from one
// object must be equal. Both objects stay alive through the comparisons, so they cannot share an
// address.
TEST(CNodeKey, ObjectsAreKeyedByIdentity)
{
    auto a = std::make_shared<Thing>();
    auto b = std::make_shared<Thing>();
    const CNodeKey ka1 = GTreap::makeNodeKey(GVariant::fromObject(a));
    const CNodeKey ka2 = GTreap::makeNodeKey(GVariant::fromObject(a));
    const CNodeKey kb = GTreap::makeNodeKey(GVariant::fromObject(b));
    EXPECT_TRUE(ka1.StringRepresentation().startsWith(QLatin1Char('p')));
    EXPECT_EQ(ka1.compareTo(ka2), 0);
    EXPECT_NE(ka1.compareTo(kb), 0);
}

// A list cannot be a key, yet the call returns normally with a key whose text is empty. That
// differs from the key of an empty string, which is "s".
TEST(CNodeKey, UnsupportedKindIsReportedAndGetsTheEmptyText)
{
    ReportRecorder recorder;
    const CNodeKey key = GTreap::makeNodeKey(QVariant(QVariantList{1, 2}));
    EXPECT_TRUE(key.StringRepresentation().isEmpty());
    // An ASSERT, since front() below needs at least one report.
    ASSERT_TRUE(recorder.hasReport(QStringLiteral("CNodeKey"), QStringLiteral("asString")));
    // The literal is above the largest qint32, so it is unsigned and the cast turns it into the
    // negative value the report carries, -2147220990.
    EXPECT_EQ(recorder.reports().front().number, static_cast<qint32>(0x80040202u));
    EXPECT_TRUE(recorder.reports().front().description.startsWith(
        QStringLiteral("Wrong type of key! Keys can only be Variants")));
}

// An empty map answers with the Empty variant where a filled one gives an array, and Keys2Values
// accepts that Empty as its argument. Callers should therefore test with isEmpty before they take
// elements.
TEST(CMap, EmptyMapGivesEmptyNotEmptyArrays)
{
    CMap map;
    EXPECT_TRUE(GVariant::isEmpty(map.Keys()));
    EXPECT_TRUE(GVariant::isEmpty(map.Items()));
    EXPECT_TRUE(GVariant::isEmpty(map.Keys2Values(map.Keys())));
    // The request is a proper array, but nothing in it exists in the map, and the result is a null
    // pointer that must be checked before use.
    EXPECT_EQ(map.subMap(QVariant(QVariantList{1})), nullptr);
    EXPECT_TRUE(map.IsMapEmpty());
    EXPECT_TRUE(GVariant::isEmpty(map.Item(QStringLiteral("missing"))));
}

// Both keys have the key text l10. The second Add is dropped without a report, and the entry keeps
// value "A" as well as the original text form of its key.
TEST(CMap, TextAndNumberAreOneKeyAndTheFirstValueWins)
{
    ReportRecorder recorder;
    CMap map;
    map.Add(QStringLiteral("10"), QStringLiteral("A"));
    map.Add(10, QStringLiteral("B"));
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map.Item(10).toString(), QStringLiteral("A"));
    const QVariantList keys = keysOf(map);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(GVariant::isText(keys.first()));
    EXPECT_EQ(keys.first().toString(), QStringLiteral("10"));
    EXPECT_TRUE(recorder.reports().empty());
}

// The order is that of the key texts: d2005-04-03, l10, l9, sB, sa, and last the text for Empty,
// whose opening brace sorts after the letters. Numbers thus come in text order and not by size.
TEST(CMap, KeysComeInKeyTextOrder)
{
    CMap map;
    map.Add(QStringLiteral("a"), 1);
    map.Add(9, 2);
    map.Add(10, 3);
    map.Add(QDate(2005, 4, 3), 4);
    map.Add(QStringLiteral("B"), 5);
    map.Add(GVariant::Empty(), 6);
    const QVariantList keys = keysOf(map);
    ASSERT_EQ(keys.size(), 6);
    EXPECT_EQ(keys[0].toDate(), QDate(2005, 4, 3));
    EXPECT_EQ(keys[1].toInt(), 10); // "l10" < "l9"
    EXPECT_EQ(keys[2].toInt(), 9);
    EXPECT_EQ(keys[3].toString(), QStringLiteral("B")); // binary: capitals first
    EXPECT_EQ(keys[4].toString(), QStringLiteral("a"));
    EXPECT_TRUE(GVariant::isEmpty(keys[5]));
    const QVariantList items = GVariant::elements(map.Items());
    // Each value is the position at which its key was added, so the list 4, 3, 2, 5, 1, 6 spells
    // out the reordering.
    EXPECT_EQ(items, (QVariantList{4, 3, 2, 5, 1, 6}));
    EXPECT_EQ(map.Keys2Values(map.Keys()), map.Items());
}

// setItem on a missing key does nothing, so a new entry has to come from Add.
TEST(CMap, ItemWriteChangesExistingKeysOnly)
{
    CMap map;
    map.setItem(QStringLiteral("x"), 1);
    EXPECT_EQ(map.Count(), 0);
    map.Add(QStringLiteral("x"), 1);
    map.setItem(QStringLiteral("x"), 2);
    EXPECT_EQ(map.Item(QStringLiteral("x")).toInt(), 2);
    EXPECT_EQ(map.Count(), 1);
}

// Renaming "old" to the taken key "new" removes the "old" entry together with its value 1, and
// "new" keeps its own 2. Renaming to a free key, as done afterwards, carries the value along.
TEST(CMap, KeyWriteOntoAnExistingKeyDropsTheOldEntry)
{
    CMap map;
    map.Add(QStringLiteral("old"), 1);
    map.Add(QStringLiteral("new"), 2);
    map.setKey(QStringLiteral("old"), QStringLiteral("new"));
    EXPECT_EQ(map.Count(), 1);
    EXPECT_FALSE(map.Exists(QStringLiteral("old")));
    EXPECT_EQ(map.Item(QStringLiteral("new")).toInt(), 2);

    map.setKey(QStringLiteral("new"), QStringLiteral("newer"));
    EXPECT_EQ(map.Item(QStringLiteral("newer")).toInt(), 2);
    EXPECT_FALSE(map.Exists(QStringLiteral("new")));
}

TEST(CMap, ObjectsAreSharedAndTextsCopied)
{
    CMap map;
    auto thing = std::make_shared<Thing>();
    map.Add(QStringLiteral("o"), GVariant::fromObject(thing));
    QString text = QStringLiteral("abc");
    map.Add(QStringLiteral("t"), text);
    // Writing to the text after Add must not reach the map. The object, in contrast, comes back as
    // the very same pointer.
    text[0] = QLatin1Char('X');
    EXPECT_EQ(GVariant::toObject<Thing>(map.Item(QStringLiteral("o"))), thing);
    EXPECT_EQ(map.Item(QStringLiteral("t")).toString(), QStringLiteral("abc"));
}

TEST(CMap, SubMapTakesTheKeysThatExist)
{
    CMap map;
    map.Add(1, QStringLiteral("one"));
    map.Add(2, QStringLiteral("two"));
    EXPECT_EQ(map.subMap(GVariant::Empty()), nullptr);
    // Key 3 is not in the map and is left out silently, so the result has one entry.
    const auto sub = map.subMap(QVariant(QVariantList{2, 3}));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Count(), 1);
    EXPECT_EQ(sub->Item(2).toString(), QStringLiteral("two"));
}

TEST(CMap, ManyKeysStayOrderedThroughRemovals)
{
    CMap map;
    // The numbers are padded to three digits so that text order equals number order; without the
    // padding "k10" would come before "k9".
    for (int i = 0; i < 500; ++i)
        map.Add(QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')), i);
    for (int i = 0; i < 500; i += 2)
        map.Remove(QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(map.Count(), 250);
    const QVariantList items = GVariant::elements(map.Items());
    ASSERT_EQ(items.size(), 250);
    // With the even numbers removed, the values left are the odd ones in order: position 0 holds 1
    // and position 249 holds 499.
    for (int i = 0; i < 250; ++i)
        EXPECT_EQ(items[i].toInt(), 2 * i + 1);
}

// Of the three keys, 1 pairs with "a", the empty list cannot be a key, and 3 has no partner in the
// shorter value list, so one entry is left and nothing is reported. Arguments that are not arrays
// give an empty map and not a null pointer.
TEST(GMap, MakeMapSkipsPairsThatCannotBeStored)
{
    ReportRecorder recorder;
    const auto map = GMap::makeMap(QVariant(QVariantList{1, QVariant(QVariantList{}), 3}),
                                   QVariant(QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(map->Count(), 1);
    EXPECT_EQ(map->Item(1).toString(), QStringLiteral("a"));
    EXPECT_EQ(GMap::makeMap(QVariant(5), QVariant())->Count(), 0);
    EXPECT_TRUE(recorder.reports().empty());
}

// Every event the treap raised, in order.
class TreapEvents {
public:
    // The handlers capture the address of this object, so it must not be copied or moved, and it
    // must outlive the raising of events.
    explicit TreapEvents(CTreap& t)
    {
        // Count is read inside the handler, so the logged number shows whether the treap had
        // already changed when the event came.
        t.onAdd.connect([this](CTreap& tr, const QVariant& k, const QVariant& v) {
            log << QStringLiteral("add %1=%2 count %3").arg(k.toString(), v.toString()).arg(tr.Count());
        });
        t.onKeyChange.connect([this](CTreap&, const QVariant& o, const QVariant& n) {
            log << QStringLiteral("key %1>%2").arg(o.toString(), n.toString());
        });
        t.onValueChange.connect([this](CTreap&, const QVariant& k, const QVariant& v) {
            log << QStringLiteral("value %1=%2").arg(k.toString(), v.toString());
        });
        t.onRemove.connect([this](CTreap& tr, const QVariant& k) {
            log << QStringLiteral("remove %1 count %2").arg(k.toString()).arg(tr.Count());
        });
        t.onEmpty.connect([this](CTreap&) { log << QStringLiteral("empty"); });
    }
    QStringList log;
};

// The refused second Add and the removal of a missing key leave no line in the log. Removing the
// last entry raises onRemove first and then onEmpty, and Clear raises onEmpty again although the
// treap is already empty.
TEST(CTreap, RaisesItsEventsAfterTheChange)
{
    CTreap treap;
    TreapEvents events(treap);
    EXPECT_TRUE(treap.Add(QStringLiteral("a"), 1));
    EXPECT_FALSE(treap.Add(QStringLiteral("a"), 2));
    treap.Remove(QStringLiteral("missing"));
    treap.Remove(QStringLiteral("a"));
    treap.Clear();
    EXPECT_EQ(events.log, (QStringList{QStringLiteral("add a=1 count 1"),
                                       QStringLiteral("remove a count 0"), QStringLiteral("empty"),
                                       QStringLiteral("empty")}));
}

TEST(CTreap, SetValueAndChangeKeyRaiseOnlyTheirOwnEvent)
{
    CTreap treap;
    treap.Add(QStringLiteral("a"), 1);
    treap.Add(QStringLiteral("b"), 2);
    // Attached after the two Adds, so that the log starts with the calls under test.
    TreapEvents events(treap);

    EXPECT_TRUE(treap.setValue(QStringLiteral("a"), 10));
    EXPECT_FALSE(treap.setValue(QStringLiteral("zz"), 1));
    EXPECT_TRUE(treap.changeKey(QStringLiteral("a"), QStringLiteral("c")));
    // False does not mean that nothing happened: the entry "c" is gone, "b" keeps its 2, and
    // onKeyChange is raised. For a missing key, as in the next call, false comes without an event.
    EXPECT_FALSE(treap.changeKey(QStringLiteral("c"), QStringLiteral("b"))); // onto an existing key
    EXPECT_FALSE(treap.changeKey(QStringLiteral("zz"), QStringLiteral("y")));
    EXPECT_EQ(events.log, (QStringList{QStringLiteral("value a=10"), QStringLiteral("key a>c"),
                                       QStringLiteral("key c>b")}));
    EXPECT_EQ(treap.Count(), 1);
    QVariant v;
    EXPECT_TRUE(treap.getValue(QStringLiteral("b"), v));
    EXPECT_EQ(v.toInt(), 2);

    // A one-entry treap emptied for a moment inside setValue raises no onEmpty.
    events.log.clear();
    treap.setValue(QStringLiteral("b"), 3);
    EXPECT_EQ(events.log, QStringList{QStringLiteral("value b=3")});
    // And the switches are on again afterwards.
    treap.Remove(QStringLiteral("b"));
    EXPECT_EQ(events.log.last(), QStringLiteral("empty"));
}

// The argument keeps its 42, so a caller must look at the return value and not at the variant.
TEST(CTreap, GetValueLeavesTheOutArgumentForAMissingKey)
{
    CTreap treap;
    QVariant v(42);
    EXPECT_FALSE(treap.getValue(1, v));
    EXPECT_EQ(v.toInt(), 42);
}

// The words are added unsorted, and each value is the capital form of its key, so keys and values
// cannot be mistaken for each other.
TEST(CTreap, IteratorsWalkBothWays)
{
    CTreap treap;
    const QStringList words{QStringLiteral("m"), QStringLiteral("c"), QStringLiteral("x"),
                            QStringLiteral("a"), QStringLiteral("e"), QStringLiteral("q"),
                            QStringLiteral("z"), QStringLiteral("b")};
    for (const QString& w : words)
        treap.Add(w, w.toUpper());
    // Walks to the end and then asks once more, since getItem must keep answering false there.
    // That check has to be an EXPECT: ASSERT returns without a value, which a lambda returning a
    // list does not allow.
    auto collect = [](const std::shared_ptr<IIterator>& it) {
        QStringList out;
        QVariant item;
        while (it->hasMore() && it->getItem(item))
            out << item.toString();
        EXPECT_FALSE(it->getItem(item));
        return out;
    };
    QStringList sorted = words;
    sorted.sort();
    EXPECT_EQ(collect(treap.Keys(true)), sorted);
    QStringList reversed(sorted.rbegin(), sorted.rend());
    EXPECT_EQ(collect(treap.Keys(false)), reversed);
    QStringList upper;
    for (const QString& s : sorted)
        upper << s.toUpper();
    EXPECT_EQ(collect(treap.Values(true)), upper);
}

TEST(CRandom, StaysInItsRanges)
{
    CRandom random;
    for (int i = 0; i < 1000; ++i) {
        const float r = random.NextSingle();
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 1.0f);
        EXPECT_LT(random.NextLong(), 2147483647);
        // Here the upper end is allowed, unlike for NextSingle, because a float just under 57 can
        // round to 57 when a value is scaled to the interval.
        const float x = random.NextSingleInInterval(48.0f, 57.0f);
        EXPECT_GE(x, 48.0f);
        EXPECT_LE(x, 57.0f);
    }
}
