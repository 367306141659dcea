#include "careerdata/CJobDateComparer.h"
#include "core/CStringList.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

QVariant group(std::initializer_list<const char*> occurrences)
{
    auto list = std::make_shared<CStringList>();
    for (const char* occurrence : occurrences)
        list->AddTail(QString::fromUtf8(occurrence));
    return GVariant::fromObject(list);
}

} // namespace

TEST(CJobDateComparer, ComparesGroupsByTheirLatestValue)
{
    struct Case {
        QVariant first;
        QVariant second;
        int expected;
    };
    const Case cases[] = {
        // The greatest value counts, wherever it stands in the group.
        {group({"^aIT^f2001", "^aIT^f2009", "^aIT^f2004"}), group({"^aSales^f2008"}), 1},
        {group({"^aSales^f2008"}), group({"^aIT^f2001", "^aIT^f2009"}), -1},
        // Equal latest dates compare equal.
        {group({"^f2009", "^f2001"}), group({"^f2009"}), 0},
        // A group without the subfield, and an empty group, come first.
        {group({"^aIT"}), group({"^f1990"}), -1},
        {group({}), group({"^f1990"}), -1},
        {group({}), group({"^aIT"}), 0},
        // Letter case does not count in the comparison.
        {group({"^fabc"}), group({"^fABC"}), 0},
    };
    CJobDateComparer comparer(QStringLiteral("f"));
    int row = 0;
    for (const auto& c : cases)
        EXPECT_EQ(comparer.comp(c.first, c.second), c.expected) << "row " << row++;
}

TEST(CJobDateComparer, FindsTheGreatestValueByCodeAndComparesIgnoringCase)
{
    // By code "b" is above "C", so "b" is the first group's greatest value,
    // which then equals "B" when letter case is ignored.
    CJobDateComparer comparer;
    comparer.Create(QStringLiteral("e"));
    EXPECT_EQ(comparer.CompareBy(), QStringLiteral("e"));
    EXPECT_EQ(comparer.comp(group({"^eb", "^eC"}), group({"^eB"})), 0);
    EXPECT_EQ(comparer.comp(group({"^eC", "^eb"}), group({"^eB"})), 0);
}
