/*
 * Exercises the containers, comparers and higher-order routines that work on QVariant values, from
 * pairs and stacks to sorting, mapping, filtering and list surgery. Small functor classes are
 * defined beside the tests and handed to GHighOrder as shared pointers, each built so that its
 * effect shows in the result. Arrays are wrapped with arrayOf on the way in and unpacked with
 * GVariant::elements before being compared. Where a failure is meant to be reported rather than
 * thrown, a ReportRecorder is created before the call and asked afterwards for class and method.
 */
#include "ReportRecorder.h"
#include "core/CDefaultComparison.h"
#include "core/CIdentityComparison.h"
#include "core/CIsisStringCompare.h"
#include "core/CPair.h"
#include "core/CSet.h"
#include "core/CStack.h"
#include "core/CStringCompare.h"
#include "core/GDictionary.h"
#include "core/GHighOrder.h"
#include "core/GPair.h"
#include "core/IBooleanFunctor.h"
#include "core/ISingleFunctor.h"
#include "core/IVariantCompare.h"
#include "core/IVariantFunctor.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QVariant arrayOf(const QVariantList& items) { return GVariant::array(items); }

class ByNumber : public IVariantCompare {
public:
    int comp(const QVariant& a, const QVariant& b) override
    {
        // The text "boom" on either side makes the comparison throw, so a sort can be made to fail
        // halfway through its work.
        if (a.toString() == QLatin1String("boom") || b.toString() == QLatin1String("boom"))
            throw std::runtime_error("cannot compare");
        // Only the sign counts for ordering: 2 against 3 gives -1. The subtraction cannot overflow
        // with the small numbers used here.
        return a.toInt() - b.toInt();
    }
};

class Doubler : public IVariantFunctor {
public:
    QVariant exe(const QVariant& v) override
    {
        // Throws for anything that is not a number, which lets the mapping test see what becomes
        // of a single failing item.
        if (!GVariant::isNumber(v))
            throw std::runtime_error("not a number");
        return v.toInt() * 2;
    }
};

// Stop condition for iterativeImprove: accepts a value once it has reached the limit, the limit
// itself included.
class AtLeast : public IBooleanFunctor {
public:
    explicit AtLeast(float limit) : m_limit(limit) {}
    bool Exec(const QVariant& x) override { return x.toFloat() >= m_limit; }

private:
    float m_limit;
};

class AddOne : public ISingleFunctor {
public:
    // The step is 1.5, not 1, and the expected result of the improvement test depends on it.
    float Exec(const QVariant& x) override { return x.toFloat() + 1.5f; }
};

} // namespace

TEST(CPairAndCStack, HoldValuesAndObjects)
{
    auto object = std::make_shared<CStack>();
    const auto pair = GPair::makePair(QStringLiteral("key"), GVariant::fromObject(object));
    EXPECT_EQ(pair->first(), QVariant(QStringLiteral("key")));
    // The pair must hold the very same object, not an equal one, so the raw addresses are
    // compared.
    EXPECT_EQ(GVariant::identity(pair->second()), object.get());
    pair->setFirst(7);
    EXPECT_EQ(pair->first(), QVariant(7));

    CStack stack;
    // Filled beforehand so that a pop or peek on the empty stack that wrote to its argument, even
    // an empty value, would show.
    QVariant out = QStringLiteral("untouched");
    stack.pop(&out);
    stack.peek(&out);
    EXPECT_EQ(out, QVariant(QStringLiteral("untouched")));
    stack.pop(); // nothing to remove, no harm
    EXPECT_TRUE(stack.IsEmpty());

    stack.push(1);
    stack.push(QStringLiteral("two"));
    EXPECT_EQ(stack.Count(), 2);
    stack.peek(&out);
    EXPECT_EQ(out, QVariant(QStringLiteral("two")));
    stack.pop();
    EXPECT_EQ(stack.Count(), 1);
    stack.pop(&out);
    EXPECT_EQ(out, QVariant(1));
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(Comparers, TextOrdersAndEqualityPolicies)
{
    CStringCompare text;
    EXPECT_EQ(text.comp(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_EQ(text.comp(QStringLiteral("b"), QStringLiteral("A")), 1);
    EXPECT_EQ(text.comp(QStringLiteral("a"), QStringLiteral("B")), -1);

    // Only the named subfield is compared, ignoring case. By "a", B against b gives 0 although the
    // "c" parts differ; by "c", X before Y gives -1. With an empty subfield name the two texts
    // here still compare without regard to case.
    CIsisStringCompare bySubfield(QStringLiteral("a"));
    EXPECT_EQ(bySubfield.comp(QStringLiteral("^aB^cX"), QStringLiteral("^ab^cY")), 0);
    EXPECT_EQ(bySubfield.comp(QStringLiteral("^aA^cZ"), QStringLiteral("^ab^cY")), -1);
    bySubfield.setSubField(QStringLiteral("c"));
    EXPECT_EQ(bySubfield.comp(QStringLiteral("^aB^cX"), QStringLiteral("^ab^cY")), -1);
    bySubfield.setSubField(QString());
    EXPECT_EQ(bySubfield.comp(QStringLiteral("^aB"), QStringLiteral("^ab")), 0);

    CDefaultComparison byValue;
    const auto object = GVariant::fromObject(std::make_shared<CStack>());
    struct Case {
        QVariant a, b;
        bool equal;
    };
    // The less obvious rules: Null equals nothing, not even Null; an empty QVariant equals both 0
    // and an empty text; true equals -1; a number never equals its text form here, and objects are
    // equal only if they are the same instance.
    const Case cases[] = {
        {GVariant::Null(), GVariant::Null(), false}, {QStringLiteral("a"), QStringLiteral("A"), false},
        {1, 1.0, true},   {1, QStringLiteral("1"), false}, {QVariant(), 0, true},
        {QVariant(), QString(), true}, {true, -1, true},   {object, object, true},
        {object, GVariant::fromObject(std::make_shared<CStack>()), false}, {object, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(byValue.areEqual(c.a, c.b), c.equal) << c.a.toString().toStdString() << " vs "
                                                        << c.b.toString().toStdString();

    TestSupport::ReportRecorder reports;
    CIdentityComparison byIdentity;
    EXPECT_TRUE(byIdentity.areEqual(object, object));
    EXPECT_FALSE(byIdentity.areEqual(object, GVariant::fromObject(std::make_shared<CStack>())));
    // Asked before the next comparison, since two different objects are a valid question and must
    // leave no report. Comparing plain values such as 1 and 1 gives false and does report.
    EXPECT_FALSE(reports.hasReport("CIdentityComparison", "areEqual"));
    EXPECT_FALSE(byIdentity.areEqual(1, 1));
    EXPECT_TRUE(reports.hasReport("CIdentityComparison", "areEqual"));
}

class ByFirstLetter : public IVariantCompare {
public:
    int comp(const QVariant& a, const QVariant& b) override
    {
        // Ignores all but the first letter, so items such as "a02" and "a05" count as equal while
        // their digits still show which came first.
        return a.toString().left(1).compare(b.toString().left(1));
    }
};

// Items that compare equal come out in the same order on every run (the pivot
// is drawn at random): in their own order ascending, reversed descending.
TEST(GHighOrder, EqualItemsKeepTheirOrderOnEveryRun)
{
    const auto byLetter = std::make_shared<ByFirstLetter>();
    QVariantList items;
    // Letters cycle c, b, a while the number rises: c00, b01, a02, c03 and so on up to c39. Each
    // letter therefore has many equal items, spread over the whole list.
    for (int i = 0; i < 40; ++i)
        items.append(QStringLiteral("%1%2").arg(QChar(u'c' - i % 3)).arg(i, 2, 10, QLatin1Char('0')));
    // The expected order is built without sorting: one pass over the items for each letter keeps
    // their own order, giving a02, a05, and so on, then the b items, then the c items.
    QVariantList ascending;
    for (const QChar letter : {u'a', u'b', u'c'})
        for (const QVariant& item : items)
            if (item.toString().startsWith(letter))
                ascending.append(item);
    // Descending is the exact mirror, so equal items are reversed too: it starts with c39 and ends
    // with a02.
    QVariantList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // One run could pass by luck with a random pivot, hence the repetition. ASSERT stops at the
    // first run that differs and prints its number.
    for (int run = 0; run < 20; ++run) {
        ASSERT_EQ(GHighOrder::sortCollection(items, byLetter, true), ascending) << run;
        ASSERT_EQ(GHighOrder::sortCollection(items, byLetter, false), descending) << run;
    }
}

TEST(GHighOrder, SortMapAndImprove)
{
    const auto byNumber = std::make_shared<ByNumber>();
    const QVariantList items{2, 3, 1};
    EXPECT_EQ(GHighOrder::sortCollection(items, byNumber, true), (QVariantList{1, 2, 3}));
    EXPECT_EQ(GHighOrder::sortCollection(items, byNumber, false), (QVariantList{3, 2, 1}));
    EXPECT_TRUE(GHighOrder::sortCollection({}, byNumber, true).isEmpty());
    // When the comparer throws, the exception stays inside the sort and the list comes back in its
    // original order, not half sorted.
    const QVariantList failing{2, QStringLiteral("boom"), 1};
    EXPECT_EQ(GHighOrder::sortCollection(failing, byNumber, true), failing);

    // The item that makes the functor throw becomes an empty QVariant in its own place, so the
    // results still line up with the input.
    const QVariant mapped =
        GHighOrder::mapArray(arrayOf({1, QStringLiteral("x"), 3}), std::make_shared<Doubler>());
    EXPECT_EQ(GVariant::elements(mapped), (QVariantList{2, QVariant(), 6}));
    EXPECT_TRUE(GVariant::isEmpty(GHighOrder::mapArray(QStringLiteral("no array"), std::make_shared<Doubler>())));

    // Steps from 1.0 through 2.5 and 4.0 to 5.5, the first value not below 5.
    EXPECT_FLOAT_EQ(GHighOrder::iterativeImprove(std::make_shared<AtLeast>(5.0f), std::make_shared<AddOne>(), 1.0f),
                    5.5f);
    TestSupport::ReportRecorder reports;
    EXPECT_FLOAT_EQ(GHighOrder::iterativeImprove(nullptr, std::make_shared<AddOne>(), 1.0f), 0.0f);
    EXPECT_TRUE(reports.hasReport("GHighOrder", "iterativeImprove"));
}

class IsText : public IBooleanFunctor {
public:
    bool Exec(const QVariant& v) override { return GVariant::isText(v); }
};

TEST(GHighOrder, FilterSetKeepsAcceptedItemsInKeyOrder)
{
    TestSupport::ReportRecorder reports;
    auto set = std::make_shared<CSet>();
    for (const QVariant& v : {QVariant(QStringLiteral("b")), QVariant(3), QVariant(QStringLiteral("a"))})
        set->Add(v);
    // The set was filled as b, 3, a, yet the texts come out as a, b. The source set keeps its
    // three items.
    const auto texts = GHighOrder::filterSet(set, std::make_shared<IsText>());
    ASSERT_TRUE(texts);
    EXPECT_EQ(GVariant::elements(texts->Items()), (QVariantList{"a", "b"}));
    EXPECT_EQ(set->Count(), 3);

    // An empty set needs no predicate, so a null one is accepted here without a report.
    const auto none = GHighOrder::filterSet(std::make_shared<CSet>(), nullptr);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->IsSetEmpty());
    EXPECT_TRUE(reports.reports().empty());
}

TEST(GDictionary, ArrayRoutines)
{
    const QDate date(2020, 5, 1);
    // The date is neither text nor number. Selector 0 picks the texts, 1 picks whole and
    // fractional numbers alike, and the unknown selector 2 gives an empty result.
    const QVariant mixed = arrayOf({QStringLiteral("a"), 1, 2.5, date, QStringLiteral("b")});
    EXPECT_EQ(GVariant::elements(GDictionary::FilterType(mixed, 0)), (QVariantList{"a", "b"}));
    EXPECT_EQ(GVariant::elements(GDictionary::FilterType(mixed, 1)), (QVariantList{1, 2.5}));
    EXPECT_TRUE(GVariant::isEmpty(GDictionary::FilterType(mixed, 2)));
    EXPECT_TRUE(GVariant::isEmpty(GDictionary::FilterType(arrayOf({date}), 0)));

    // Membership follows value equality: 1.0 finds the 1, but "A" does not find "a".
    EXPECT_TRUE(GDictionary::IsMember(1.0, mixed));
    EXPECT_FALSE(GDictionary::IsMember(QStringLiteral("A"), mixed));
    EXPECT_FALSE(GDictionary::IsMember(1, QVariant()));
    EXPECT_TRUE(GDictionary::IsString(QStringLiteral("")));
    EXPECT_FALSE(GDictionary::IsString(1));

    EXPECT_EQ(GVariant::elements(GDictionary::variantCons(QStringLiteral("x"), QVariant())), QVariantList{"x"});
    EXPECT_EQ(GVariant::elements(GDictionary::variantCons(0, arrayOf({1, 2}))), (QVariantList{0, 1, 2}));
    // Substitution changes only the first match, whereas variantRemove below takes out every
    // match.
    EXPECT_EQ(GVariant::elements(GDictionary::variantSubst(2, 9, arrayOf({1, 2, 2}))), (QVariantList{1, 9, 2}));
    EXPECT_EQ(GVariant::elements(GDictionary::variantSubst(7, 9, arrayOf({1, 2}))), (QVariantList{1, 2}));
    EXPECT_TRUE(GVariant::isEmpty(GDictionary::variantSubst(7, 9, QVariant())));
    EXPECT_EQ(GVariant::elements(GDictionary::variantRemove(arrayOf({1, 2, 1}), 1)), QVariantList{2});
    EXPECT_TRUE(GVariant::isEmpty(GDictionary::variantRemove(arrayOf({1, 1}), 1)));
    EXPECT_EQ(GVariant::elements(GDictionary::variantRemove(arrayOf({1, 2}), 3)), (QVariantList{1, 2}));
    // The text is built from the last item to the first, with a blank after each one, the final
    // one included.
    EXPECT_EQ(GDictionary::listToString(arrayOf({"a", "b", "c"})), QStringLiteral("c b a "));
}

TEST(GDictionary, SortVariantAndOrderTests)
{
    EXPECT_TRUE(GVariant::isEmpty(GDictionary::SortVariant(QVariant())));
    EXPECT_EQ(GVariant::elements(GDictionary::SortVariant(arrayOf({5}))), QVariantList{5});
    // Numbers before texts, texts by character codes.
    const QVariant sorted = GDictionary::SortVariant(arrayOf({"b", 10, "B", 2.5, "a", -1}));
    // "B" is code 66 and "a" is 97, so the capital goes before both small letters.
    EXPECT_EQ(GVariant::elements(sorted), (QVariantList{-1, 2.5, 10, "B", "a", "b"}));
    EXPECT_TRUE(GDictionary::isSorted(sorted, false));
    EXPECT_FALSE(GDictionary::isSorted(sorted, true));
    EXPECT_TRUE(GDictionary::isSorted(arrayOf({3, 2, 2, 1}), true));
    // The second argument asks for descending order. Here the null between 2 and 1 keeps the drop
    // from counting against ascending order.
    EXPECT_TRUE(GDictionary::isSorted(arrayOf({2, GVariant::Null(), 1}), false));

    // Nulls do not keep the sort from ending; they come first.
    const QVariant withNulls = GDictionary::SortVariant(arrayOf({3, 1, GVariant::Null(), 2, GVariant::Null()}));
    const QVariantList got = GVariant::elements(withNulls);
    // Must be an ASSERT, as the next lines index into the list.
    ASSERT_EQ(got.size(), 5);
    EXPECT_TRUE(GVariant::isNull(got[0]) && GVariant::isNull(got[1]));
    EXPECT_EQ(got.mid(2), (QVariantList{1, 2, 3}));
}
