/*
 * Covers CStringList: an ordered list of texts with optional keys, positions counted from 1, and
 * presenters that are told before and after changes. Most tests build a list with listOf, act on
 * it and compare NewEnum, the full content in order. Observed adds a recording presenter, so that
 * the notification tests can compare exact call sequences. The remaining tests cover sorting,
 * wildcard search, joined and tagged text output, and storage in the registry, where CString is
 * tried as well.
 */
#include "RecordingPresenters.h"

#include "core/CStringList.h"
#include "core/IStringCompare.h"
#include "core/ErrorGuard.h"
#include "TempRegistry.h"
#include "ReportRecorder.h"
#include "core/CString.h"

#include <gtest/gtest.h>

namespace {

// Goes through AddTail, so the items keep their order and have no keys; tests that need a key add
// that item themselves.
std::shared_ptr<CStringList> listOf(const QStringList& items)
{
    auto list = std::make_shared<CStringList>();
    for (const QString& s : items)
        list->AddTail(s);
    return list;
}

// A list with one recording presenter; the subscription's own Changed is left out of the log.
struct Observed {
    // The recorder writes into log, so log must be declared before presenter: members are
    // initialised in declaration order, whatever the initialiser list says. For the same reason an
    // Observed must not be copied or moved.
    explicit Observed(const QStringList& items)
        : list(listOf(items)), presenter(std::make_shared<ListRecorder>(log, "p"))
    {
        list->subscribeMe(presenter);
        log.clear();
    }
    QStringList log;
    std::shared_ptr<CStringList> list;
    std::shared_ptr<ListRecorder> presenter;
};

class ByLength : public IStringCompare {
public:
    // Follows the usual sign convention: "kiwi" against "Banana" gives 4 - 6 = -2, so the shorter
    // text comes first when ascending. Texts of equal length compare as 0.
    int comp(const QString& a, const QString& b) override
    {
        return static_cast<int>(a.size()) - static_cast<int>(b.size());
    }
};

} // namespace

TEST(CStringList, PositionsKeysAndMissingItems)
{
    auto list = std::make_shared<CStringList>();
    EXPECT_EQ(list->Index(QStringLiteral("k")), -1);
    EXPECT_EQ(list->Find(QStringLiteral("*")), -1);
    EXPECT_EQ(list->GetHead(), QString());
    EXPECT_EQ(list->GetTail(), QString());
    EXPECT_TRUE(list->IsEmpty());

    list->Add(QStringLiteral("uno"), QStringLiteral("a"));
    list->Add(QStringLiteral("tres"), QStringLiteral("c"));
    // The third argument is the place to insert before and the fourth the place to insert after;
    // either may be a key or a position.
    list->Add(QStringLiteral("dos"), QStringLiteral("b"), QStringLiteral("c"));
    list->Add(QStringLiteral("cero"), QString(), 1);
    list->Add(QStringLiteral("cuatro"), QString(), QVariant(), QStringLiteral("c"));
    // "dos" went before key c ("tres"), "cero" before position 1, and "cuatro" after key c, which
    // was the end of the list.
    EXPECT_EQ(list->NewEnum(), (QStringList{"cero", "uno", "dos", "tres", "cuatro"}));
    EXPECT_EQ(list->CharSize(), 4 + 3 + 3 + 4 + 6);

    // Keys are unique without regard to letter case; bad places add nothing.
    list->Add(QStringLiteral("dup"), QStringLiteral("A"));
    list->Add(QStringLiteral("bad"), QString(), 9);
    list->Add(QStringLiteral("bad"), QString(), QStringLiteral("nokey"));
    // Giving both a before and an after place is refused, even though position 1 exists.
    list->Add(QStringLiteral("bad"), QString(), 1, 1);
    EXPECT_EQ(list->Count(), 5);

    // A text argument is looked up as a key and a number as a position. Position 0, positions past
    // the end and unknown keys yield an empty text.
    EXPECT_EQ(list->Item(QStringLiteral("B")), QStringLiteral("dos"));
    EXPECT_EQ(list->Item(2), QStringLiteral("uno"));
    EXPECT_EQ(list->Item(0), QString());
    EXPECT_EQ(list->Item(6), QString());
    EXPECT_EQ(list->Item(QStringLiteral("zz")), QString());
    EXPECT_EQ(list->Index(QStringLiteral("c")), 4);

    list->Remove(QStringLiteral("a"));
    // A position past the end is ignored. Key a took out "uno" before it, and position 1 then
    // takes out "cero".
    list->Remove(42);
    list->Remove(1);
    EXPECT_EQ(list->NewEnum(), (QStringList{"dos", "tres", "cuatro"}));
    EXPECT_EQ(list->CharSize(), 3 + 4 + 6);
    EXPECT_EQ(list->RemoveHead(), QStringLiteral("dos"));
    EXPECT_EQ(list->removeTail(), QStringLiteral("cuatro"));
    list->AddHead(QStringLiteral("h"));
    EXPECT_EQ(list->GetHead(), QStringLiteral("h"));
    EXPECT_EQ(list->GetTail(), QStringLiteral("tres"));
    list->Clear();
    EXPECT_EQ(list->CharSize(), 0);
    EXPECT_TRUE(list->IsEmpty());
}

TEST(CStringList, RemovingFromAnEmptyListIsReported)
{
    TestSupport::ReportRecorder reports;
    auto list = std::make_shared<CStringList>();
    // The call still returns an empty text; the failure shows up in the report, which names the
    // method.
    EXPECT_EQ(list->removeTail(), QString());
    EXPECT_EQ(list->RemoveHead(), QString());
    EXPECT_TRUE(reports.hasReport("CStringList", "removeTail"));
    EXPECT_TRUE(reports.hasReport("CStringList", "RemoveHead"));
}

TEST(CStringList, ItemWrites)
{
    // By position: in place, without key; Count + 1 appends, further adds nothing.
    auto list = std::make_shared<CStringList>();
    list->Add(QStringLiteral("a"), QStringLiteral("ka"));
    list->Add(QStringLiteral("b"), QStringLiteral("kb"));
    list->setItem(1, QStringLiteral("A"));
    EXPECT_EQ(list->NewEnum(), (QStringList{"A", "b"}));
    // The write by position has dropped the key, so "ka" no longer finds anything.
    EXPECT_EQ(list->Item(QStringLiteral("ka")), QString());
    list->setItem(3, QStringLiteral("c"));
    // With three items, position 4 would append; 5 would leave a gap and is ignored.
    list->setItem(5, QStringLiteral("e"));
    EXPECT_EQ(list->NewEnum(), (QStringList{"A", "b", "c"}));

    // By key: in place under the same key; an unknown key appends.
    list->setItem(QStringLiteral("kb"), QStringLiteral("B"));
    EXPECT_EQ(list->NewEnum(), (QStringList{"A", "B", "c"}));
    EXPECT_EQ(list->Item(QStringLiteral("kb")), QStringLiteral("B"));
    list->setItem(QStringLiteral("new"), QStringLiteral("n"));
    EXPECT_EQ(list->Item(4), QStringLiteral("n"));
    EXPECT_EQ(list->Item(QStringLiteral("new")), QStringLiteral("n"));

    // An earlier item with the keyed item's text takes the new text's place.
    auto twins = std::make_shared<CStringList>();
    twins->AddTail(QStringLiteral("same"));
    twins->AddTail(QStringLiteral("x"));
    twins->Add(QStringLiteral("same"), QStringLiteral("k"));
    twins->setItem(QStringLiteral("k"), QStringLiteral("new"));
    // The keyed item at position 3 is gone, and its new text stands at 1, where the first "same"
    // was. That "same" and "x" each move down one place.
    EXPECT_EQ(twins->NewEnum(), (QStringList{"new", "same", "x"}));

    // A write removes the old item and then adds the new one, so with a single item the list is
    // empty in between and offers no neighbour to insert next to.
    auto single = listOf({QStringLiteral("only")});
    single->setItem(1, QStringLiteral("changed"));
    EXPECT_EQ(single->NewEnum(), QStringList{"changed"});
}

TEST(CStringList, NotificationSequences)
{
    // expected is the complete log of the call, so an extra notification fails a case just as a
    // missing one does.
    struct Case {
        const char* name;
        std::function<void(CStringList&)> act;
        QStringList expected;
    };
    // Every case starts from the items a and b. An Add without key tells position 1 whatever place
    // was asked for, while AddTail tells the real one, 3. The before call comes ahead of the check
    // of the place, so a failing Add leaves a beforeAddAt with no addedAt after it. An item write
    // wraps a full remove and add inside its update pair, and nAppend wraps its additions in
    // beforeChange and Changed. Sort tells its pair even though a, b is already in order.
    const Case cases[] = {
        {"Add with key", [](CStringList& l) { l.Add(QStringLiteral("x"), QStringLiteral("k")); },
         {"p:beforeAddAt(\"x\",\"k\")", "p:addedAt(\"x\",\"k\")"}},
        {"Add without key", [](CStringList& l) { l.Add(QStringLiteral("x"), QString(), QVariant(), 2); },
         {"p:beforeAddAt(\"x\",1)", "p:addedAt(\"x\",1)"}},
        {"Add failing", [](CStringList& l) { l.Add(QStringLiteral("x"), QString(), 7); },
         {"p:beforeAddAt(\"x\",1)"}},
        {"AddTail", [](CStringList& l) { l.AddTail(QStringLiteral("x")); },
         {"p:beforeAddAt(\"x\",3)", "p:addedAt(\"x\",3)"}},
        {"AddHead", [](CStringList& l) { l.AddHead(QStringLiteral("x")); },
         {"p:beforeAddAt(\"x\",1)", "p:addedAt(\"x\",1)"}},
        {"Remove", [](CStringList& l) { l.Remove(2); },
         {"p:beforeRemoveFrom(\"b\",2)", "p:removedFrom(\"b\",2)"}},
        {"removeTail", [](CStringList& l) { l.removeTail(); },
         {"p:beforeRemoveFrom(\"b\",2)", "p:removedFrom(\"b\",2)"}},
        {"RemoveHead", [](CStringList& l) { l.RemoveHead(); },
         {"p:beforeRemoveFrom(\"a\",1)", "p:removedFrom(\"a\",1)"}},
        {"Item write", [](CStringList& l) { l.setItem(2, QStringLiteral("B")); },
         {"p:beforeUpdateAt(\"B\",2)", "p:beforeRemoveFrom(\"b\",2)", "p:removedFrom(\"b\",2)",
          "p:beforeAddAt(\"B\",1)", "p:addedAt(\"B\",1)", "p:updatedAt(\"B\",2)"}},
        {"Clear", [](CStringList& l) { l.Clear(); }, {"p:beforeChange", "p:Changed"}},
        {"Sort", [](CStringList& l) { l.Sort(true); }, {"p:beforeChange", "p:Changed"}},
        {"SortBySubField", [](CStringList& l) { l.SortBySubField(QStringLiteral("a"), true); },
         {"p:beforeChange", "p:Changed"}},
        {"nAppend", [](CStringList& l) { l.nAppend(*listOf({QStringLiteral("c")})); },
         {"p:beforeChange", "p:beforeAddAt(\"c\",3)", "p:addedAt(\"c\",3)", "p:Changed"}},
        {"removeWhitespaceStrings", [](CStringList& l) { l.removeWhitespaceStrings(); }, {}},
        {"read-only members",
         [](CStringList& l) {
             // The results are dropped on purpose: what counts is that reading tells the presenter
             // nothing.
             l.Item(1);
             l.Find(QStringLiteral("*"));
             l.ConCat(QStringLiteral(","));
             l.AsIsisRecUpdateFormat(10, true);
         },
         {}},
    };
    for (const auto& c : cases) {
        // A new list and log for each case, so no case depends on what an earlier one did to the
        // items.
        Observed o({QStringLiteral("a"), QStringLiteral("b")});
        c.act(*o.list);
        EXPECT_EQ(o.log, c.expected) << c.name;
    }

    Observed o({QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("b")});
    o.list->replace(QStringLiteral("a"), QStringLiteral("A"));
    // replace rewrites every item, including "x" and "b", whose text stays the same, hence three
    // updates for one real change.
    EXPECT_EQ(o.log.filter(QStringLiteral("p:beforeUpdateAt")).size(), 3);
    EXPECT_EQ(o.list->NewEnum(), (QStringList{"x", "A", "b"}));
}

TEST(CStringList, SubscriptionAndFailingOrMeddlingPresenters)
{
    QStringList log;
    auto list = listOf({QStringLiteral("a")});
    auto failing = std::make_shared<ListRecorder>(log, "bad");
    auto good = std::make_shared<ListRecorder>(log, "good");
    // Set before subscribing, so the very first Changed already goes to a failing presenter.
    failing->fail = true;
    list->subscribeMe(failing);
    list->subscribeMe(good);
    EXPECT_EQ(log, (QStringList{"bad:Changed", "good:Changed"}));

    log.clear();
    list->AddTail(QStringLiteral("b"));
    // Both presenters hear beforeAddAt before either hears addedAt, in the order they subscribed.
    // The failing one neither stops the other from being told nor prevents the addition.
    EXPECT_EQ(log, (QStringList{"bad:beforeAddAt(\"b\",2)", "good:beforeAddAt(\"b\",2)", "bad:addedAt(\"b\",2)",
                                "good:addedAt(\"b\",2)"}));
    EXPECT_EQ(list->Count(), 2);

    // A presenter that empties the list while hearing of a removal does no harm.
    failing->fail = false;
    // The handler receives the bare event name, without the prefix and arguments that the log
    // entries carry.
    failing->onEvent = [&](const QString& event) {
        if (event == QLatin1String("beforeRemoveFrom"))
            list->Clear();
    };
    // The text is returned although the handler emptied the list before the removal took place, so
    // a removal must not rely on the item still being there after the presenters were told.
    EXPECT_EQ(list->removeTail(), QStringLiteral("b"));
    // Nothing is left by now, hence the empty text.
    EXPECT_EQ(list->RemoveHead(), QString());
    list->AddTail(QStringLiteral("c"));
    list->Remove(1);
    EXPECT_TRUE(list->IsEmpty());
    // The handler clears the list while Remove(1) is under way; the character total must not be
    // reduced a second time for the same item.
    EXPECT_EQ(list->CharSize(), 0);
}

TEST(CStringList, SortTrueAscendsFalseDescendsAndDropsKeys)
{
    const QStringList mixed{"pera", "Banana", "manzana", "albaricoque", "Cereza", "banana", "kiwi"};
    auto list = listOf(mixed);
    list->Add(QStringLiteral("zanahoria"), QStringLiteral("k"));
    list->Sort(true);
    QStringList got = list->NewEnum();
    EXPECT_EQ(got.first(), QStringLiteral("albaricoque"));
    EXPECT_EQ(got.last(), QStringLiteral("zanahoria"));
    // Neighbours are compared without regard to case and may be equal, so the test doesn't settle
    // which of "Banana" and "banana" comes first.
    for (qsizetype i = 1; i < got.size(); ++i)
        EXPECT_LE(got[i - 1].compare(got[i], Qt::CaseInsensitive), 0) << got.join(',').toStdString();
    EXPECT_EQ(list->Item(QStringLiteral("k")), QString());

    list->Sort(false);
    got = list->NewEnum();
    EXPECT_EQ(got.first(), QStringLiteral("zanahoria"));
    EXPECT_EQ(got.last(), QStringLiteral("albaricoque"));

    // A comparer replaces the text order. The check looks at lengths alone, because the order of
    // equally long items such as "pera" and "kiwi" is left open.
    list->Sort(true, std::make_shared<ByLength>());
    got = list->NewEnum();
    for (qsizetype i = 1; i < got.size(); ++i)
        EXPECT_LE(got[i - 1].size(), got[i].size());

    // Already ordered and reversed input of some size sorts too.
    auto big = std::make_shared<CStringList>();
    // Added from 0500 down to 0001. The padding to four digits makes text order equal number
    // order, so "0250" must end up at position 250; unpadded, "10" would sort before "2".
    for (int i = 500; i > 0; --i)
        big->AddTail(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
    big->Sort(true);
    EXPECT_EQ(big->GetHead(), QStringLiteral("0001"));
    EXPECT_EQ(big->GetTail(), QStringLiteral("0500"));
    EXPECT_EQ(big->Find(QStringLiteral("0250")), 250);
}

TEST(CStringList, SortBySubFieldFalseAscendsTrueDescends)
{
    auto list = listOf({QStringLiteral("^aC^b1"), QStringLiteral("^ab^b2"), QStringLiteral("^b3^aA")});
    // The flag works the other way round from Sort: false ascends here. The a subfields are C, b
    // and A; b falls between A and C because case is ignored, whereas by character code it would
    // come last.
    list->SortBySubField(QStringLiteral("a"), false);
    EXPECT_EQ(list->NewEnum(), (QStringList{"^b3^aA", "^ab^b2", "^aC^b1"}));
    list->SortBySubField(QStringLiteral("a"), true);
    EXPECT_EQ(list->NewEnum(), (QStringList{"^aC^b1", "^ab^b2", "^b3^aA"}));
    // The b subfields are 1, 2 and 3, and ordering by them gives the sequence the items already
    // had.
    list->SortBySubField(QStringLiteral("b"), false);
    EXPECT_EQ(list->NewEnum(), (QStringList{"^aC^b1", "^ab^b2", "^b3^aA"}));
}

// position counts from 1, and -1 stands for no match.
struct FindCase {
    const char* pattern;
    int position;
};
// Patterns are matched against the list in the test below, in exact case and over the whole item:
// "madrid" and "Madri" find nothing. # takes one digit, so "B#" finds B7 and "B##" finds B12. ?
// takes one character and * any number including none, as "Sevilla*" shows. A bracket takes one
// character from a set, or with ! one outside it: "[!a-zM]*" passes over lima and Madrid and stops
// at Sevilla. Inside brackets * is an ordinary character, and an empty pair [] matches nothing at
// all in length.
const FindCase findCases[] = {
    {"Madrid", 2},   {"madrid", -1},  {"M*", 2},       {"*d", 2},        {"?adrid", 2},
    {"B#", 4},       {"B##", 5},      {"[A-C]?", 4},   {"[!a-zM]*", 3},   {"*", 1},
    {"[bM]adrid", 2}, {"a[*]b", 6},   {"*r*d", 2},     {"Madri", -1},    {"", 7},
    {"[]Madrid", 2},  {"Sevilla*", 3},
};

TEST(CStringList, FindMatchesWholeItemsByWildcardPattern)
{
    auto list = listOf({"lima", "Madrid", "Sevilla", "B7", "B12", "a*b", ""});
    for (const auto& c : findCases)
        EXPECT_EQ(list->Find(QString::fromUtf8(c.pattern)), c.position) << c.pattern;

    TestSupport::ReportRecorder reports;
    // An unclosed bracket is not a valid pattern: the result looks like a plain miss, and only the
    // report tells the two apart.
    EXPECT_EQ(list->Find(QStringLiteral("[abc")), -1);
    EXPECT_TRUE(reports.hasReport("CStringList", "Find"));
}

TEST(CStringList, JoiningAndRecordUpdateText)
{
    EXPECT_EQ(listOf({})->ConCat(QStringLiteral(",")), QString());
    EXPECT_EQ(listOf({"solo"})->ConCat(QStringLiteral(",")), QStringLiteral("solo"));
    EXPECT_EQ(listOf({"a", "b", "c"})->ConCat(QStringLiteral(", ")), QStringLiteral("a, b, c"));
    EXPECT_EQ(listOf({"a", "b"})->ConCat(QString()), QStringLiteral("ab"));
    // Cut at the first NUL; characters outside Windows-1252 are kept.
    const QString withNul = QStringLiteral("x") + QChar(u'\0') + QStringLiteral("y");
    // The cut applies to the joined text and not to the single item, so the separator and "z"
    // after the NUL are lost too.
    EXPECT_EQ(listOf({"中", withNul, "z"})->ConCat(QStringLiteral("-")), QStringLiteral("中-x"));

    // The flag matters for an empty list: true gives no text, false gives one line with an empty
    // field. Otherwise each item gets its own line under the same tag, ended by CR LF.
    EXPECT_EQ(listOf({})->AsIsisRecUpdateFormat(42, true), QString());
    EXPECT_EQ(listOf({})->AsIsisRecUpdateFormat(42, false), QStringLiteral("<42></42>\r\n"));
    EXPECT_EQ(listOf({"uno"})->AsIsisRecUpdateFormat(42, true), QStringLiteral("<42>uno</42>\r\n"));
    EXPECT_EQ(listOf({"uno", "^adós"})->AsIsisRecUpdateFormat(7, false),
              QStringLiteral("<7>uno</7>\r\n<7>^adós</7>\r\n"));
}

TEST(CStringList, WhitespaceRemovalReplaceAndAppend)
{
    auto list = listOf({" ", "a", "\t\r\n", "", "b c"});
    list->Add(QStringLiteral("keyed"), QStringLiteral("k"));
    list->removeWhitespaceStrings();
    // Items that are empty or consist of nothing but whitespace go; "b c" stays, since it has
    // other characters.
    EXPECT_EQ(list->NewEnum(), (QStringList{"a", "b c", "keyed"}));

    list->replace(QStringLiteral(" "), QStringLiteral("_"));
    EXPECT_EQ(list->NewEnum(), (QStringList{"a", "b_c", "keyed"}));
    // The key is lost although "keyed" contains no space, because replace rewrites the unchanged
    // items as well.
    EXPECT_EQ(list->Item(QStringLiteral("k")), QString());
    EXPECT_EQ(list->CharSize(), 1 + 3 + 5);

    // Appending a list to itself must add the three items it had at the start; running on to a
    // moving end would never finish.
    list->nAppend(*list);
    EXPECT_EQ(list->NewEnum(), (QStringList{"a", "b_c", "keyed", "a", "b_c", "keyed"}));
}

TEST(CStringList, RegistryLoadAndSaveOnlyUnderAnExistingKey)
{
    TempRegistry registry;
    const QString key = QStringLiteral("Software\\Pondril\\Brandelmosquin\\Conf");
    const QString missing = QStringLiteral("Software\\Pondril\\Nothing");
    // Saving doesn't create a key, so this one has to exist first, while the other stays absent
    // throughout.
    ASSERT_TRUE(RegistryStore::createKey(HKEY_CURRENT_USER, key));

    auto list = listOf({"uno", "dos", "tres"});
    list->saveToRegistry(HKEY_CURRENT_USER, key, QStringLiteral("MRU"), QStringLiteral("#"));
    list->saveToRegistry(HKEY_CURRENT_USER, missing, QStringLiteral("MRU"), QStringLiteral("#"));
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CURRENT_USER, missing));
    registry.reload();

    auto loaded = listOf({"old"});
    loaded->loadFromRegistry(HKEY_CURRENT_USER, key, QStringLiteral("MRU"), QStringLiteral("#"));
    EXPECT_EQ(loaded->NewEnum(), (QStringList{"uno", "dos", "tres"}));
    // An absent key leaves the list alone, so the three items loaded before remain.
    loaded->loadFromRegistry(HKEY_CURRENT_USER, missing, QStringLiteral("MRU"), QStringLiteral("#"));
    EXPECT_EQ(loaded->Count(), 3);
    // An existing key without the value empties the list.
    loaded->loadFromRegistry(HKEY_CURRENT_USER, key, QStringLiteral("absent"), QStringLiteral("#"));
    EXPECT_TRUE(loaded->IsEmpty());

    CString text(QStringLiteral("García"));
    text.saveToRegistry(HKEY_CURRENT_USER, key, QStringLiteral("name"));
    text.saveToRegistry(HKEY_CURRENT_USER, missing, QStringLiteral("name"));
    EXPECT_FALSE(RegistryStore::keyExists(HKEY_CURRENT_USER, missing));
    const auto stored = RegistryStore::value(HKEY_CURRENT_USER, key, QStringLiteral("name"));
    // Stops the test before an empty optional would be dereferenced.
    ASSERT_TRUE(stored.has_value());
    // Compares just the beginning, leaving open what may follow the text in the stored value.
    EXPECT_TRUE(stored->text.startsWith(QStringLiteral("García")));
}
