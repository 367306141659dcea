#include "model/careerdata/CJobDateComparer.h"
#include "model/careerdata/GPersonalInfo.h"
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

TEST(GPersonalInfo, RemoveDoublePunctuationReducesEachMarkInTurn)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"Nada que cambiar, ni aquí; ni allí.", u"Nada que cambiar, ni aquí; ni allí."},
        {u"a.. b,, c;; d. .", u"a. b, c; d."},
        // Each pass runs once over the text as the pass before left it.
        {u"...", u".."},
        {u"....", u".."},
        {u",,,", u",,"},
        // ". ." comes last, so what it leaves is not looked at again.
        {u". ..", u"."},
        {u". . .", u". ."},
        {u".. .", u"."},
        {u";;.;;", u";.;"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GPersonalInfo::removeDoublePunctuation(QString::fromUtf16(c.text)),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(GPersonalInfo, IsPhoneNumberAcceptsOnlyTheTelephoneCharacters)
{
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"+34 (91) 555.12.34 x12", true},
        {"#31", true},
        {"", false},
        {"91-555-12-34", false},
        {"555 1234 X12", false},
        {"tel. 555", false},
        {"555\t1234", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GPersonalInfo::isPhoneNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(GPersonalInfo, DecodeAllEvilCharsUndoesBothEscapes)
{
    const QString stored = QString(QChar(30)) + QStringLiteral("1 ") + QChar(20) + QStringLiteral("a")
        + QChar(19) + QStringLiteral(" ") + QChar(29) + QChar(18) + QChar(28);
    EXPECT_EQ(GPersonalInfo::decodeAllEvilChars(stored), QStringLiteral("#1 (a) <=>"));
}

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
