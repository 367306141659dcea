/*
 * Splits typed names into treatment, first name, last name and suffix by US and Spanish rules, and
 * checks when a split counts as doubtful. Two tables go through one helper, which calls analize
 * and then reads the parts from the same rules object, so the parts belong to the latest call. The
 * remaining tests cover the null rules, the lists of treatments and suffixes, and the characters
 * that the check shared by the rules lets through.
 */
#include "model/careerdata/CNameRulesES.h"
#include "model/careerdata/CNameRulesNull.h"
#include "model/careerdata/CNameRulesUS.h"
#include "core/GCodePage.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char16_t* typed;
    const char16_t* treatment;
    const char16_t* first;
    const char16_t* last;
    const char16_t* suffix;
    bool weird;
};

// Does not reset the rules it is given, so a caller may pass an object that has already split
// another name; the test of clearing depends on that.
void expectSplit(INameRules& rules, const NameCase& c)
{
    const QString typed = QString::fromUtf16(c.typed);
    rules.analize(typed);
    EXPECT_EQ(rules.Treatment(), QString::fromUtf16(c.treatment)) << typed.toStdString();
    EXPECT_EQ(rules.FirstName(), QString::fromUtf16(c.first)) << typed.toStdString();
    EXPECT_EQ(rules.LastName(), QString::fromUtf16(c.last)) << typed.toStdString();
    EXPECT_EQ(rules.SUFFIX(), QString::fromUtf16(c.suffix)) << typed.toStdString();
    EXPECT_EQ(rules.IsWeird(), c.weird) << typed.toStdString();
}

// Treatment and suffix come off first, and the number of words left decides the split: two give
// one and one, three give one and two, four give two and two. Six give two and four with the flag,
// and a single word is a flagged first name. A comma puts the last name in front, and "Smith,"
// alone is not doubtful. Letter case does not matter for a treatment, as "mr." shows. À raises the
// flag, although the address check accepts it.
const NameCase usCases[] = {
    {u"Mr John Smith", u"Mr", u"John", u"Smith", u"", false},
    {u"  mr. John Smith ", u"mr.", u"John", u"Smith", u"", false},
    {u"Smith, John", u"", u"John", u"Smith", u"", false},
    {u"Smith,", u"", u"", u"Smith", u"", false},
    {u"Smith, Mr John", u"Mr", u"John", u"Smith", u"", false},
    {u"John Smith", u"", u"John", u"Smith", u"", false},
    {u"John Paul Jones", u"", u"John", u"Paul Jones", u"", false},
    {u"John Paul Jones Smith", u"", u"John Paul", u"Jones Smith", u"", false},
    {u"Anna Beth Carla Dora Emma Fiona", u"", u"Anna Beth", u"Carla Dora Emma Fiona", u"", true},
    {u"John", u"", u"John", u"", u"", true},
    {u"John Smith Jr.", u"", u"John", u"Smith", u"Jr.", false},
    // A middle "I" is a suffix: it takes every later word along, last first.
    {u"John I Smith", u"", u"John", u"", u"Smith I", true},
    // A treatment in second place takes the first word along, nearest first.
    {u"John Mr Smith", u"Mr John", u"Smith", u"", u"", true},
    // "Dr" is a treatment before it is a suffix.
    {u"Dr Jane Doe", u"Dr", u"Jane", u"Doe", u"", false},
    {u"Mr Jr", u"Mr", u"", u"", u"Jr", true},
    {u"", u"", u"", u"", u"", true},
    {u" \t\r\n", u"", u"", u"", u"", true},
    {u"John Smith2", u"", u"John", u"Smith2", u"", true},
    {u"Àlex Smith", u"", u"Àlex", u"Smith", u"", true},
    {u"Émile O'Brien", u"", u"Émile", u"O'Brien", u"", false},
    {u"Iñigo Núñez", u"", u"Iñigo", u"Núñez", u"", false},
};

// The words left are shared out as two into one and one, three into one and two, four into two and
// two; five give two and three with the flag. As "sr." is no treatment, it counts as a word and
// becomes the first name, leaving "Juan García" as the last name.
const NameCase esCases[] = {
    {u"Juan Carlos García López", u"", u"Juan Carlos", u"García López", u"", false},
    {u"Pedro", u"", u"Pedro", u"", u"", true},
    {u"", u"", u"", u"", u"", true},
    {u"Juan García", u"", u"Juan", u"García", u"", false},
    {u"Juan García López", u"", u"Juan", u"García López", u"", false},
    {u"Juan Carlos García López Ruiz", u"", u"Juan Carlos", u"García López Ruiz", u"", true},
    {u"Don Juan García", u"Don", u"Juan", u"García", u"", false},
    {u"Dña María Núñez", u"Dña", u"María", u"Núñez", u"", false},
    {u"D.ª María Núñez", u"D.ª", u"María", u"Núñez", u"", false},
    // One final point of a treatment is ignored, as the title tables do.
    {u"Sr. Juan García", u"Sr.", u"Juan", u"García", u"", false},
    // Treatments match with their letter case.
    {u"sr. Juan García", u"", u"sr.", u"Juan García", u"", false},
    {u"Sr Pedro", u"Sr", u"Pedro", u"", u"", true},
    {u"Juan García Jr.", u"", u"Juan", u"García", u"Jr.", false},
    {u"Juan García Jr", u"", u"Juan", u"García", u"Jr", false},
    {u"Juan García 2", u"", u"Juan", u"García 2", u"", true},
    {u"Àngel García", u"", u"Àngel", u"García", u"", true},
    {u"José O'Neill", u"", u"José", u"O'Neill", u"", false},
};

} // namespace

TEST(CNameRulesUS, SplitsByItsRules)
{
    for (const auto& c : usCases) {
        CNameRulesUS rules;
        expectSplit(rules, c);
    }
}

TEST(CNameRulesUS, ClearsTheLastAnalysisFirst)
{
    CNameRulesUS rules;
    // This name fills treatment and suffix, which "Jane Doe" leaves empty, so a leftover "Mr" or
    // "Jr" would show in the second split.
    rules.analize(QStringLiteral("Mr John Smith Jr"));
    expectSplit(rules, {u"Jane Doe", u"", u"Jane", u"Doe", u"", false});
}

TEST(CNameRulesES, SplitsByItsRules)
{
    for (const auto& c : esCases) {
        CNameRulesES rules;
        expectSplit(rules, c);
    }
}

TEST(CNameRulesNull, EveryNameIsDoubtfulWithEmptyParts)
{
    CNameRulesNull rules;
    expectSplit(rules, {u"Mr John Smith", u"", u"", u"", u"", true});
    // The null rules give the number 0 where the other rules give an array, so code that walks
    // these lists has to cope with both.
    EXPECT_EQ(rules.Treatments(), QVariant(0));
    EXPECT_EQ(rules.Suffixes(), QVariant(0));
}

TEST(CNameRules, ListsAreArraysCountedFromZero)
{
    CNameRulesUS us;
    // ubound gives the last index, not the size: 7 stands for 8 treatments and 25 for 26 suffixes.
    EXPECT_EQ(GVariant::ubound(us.Treatments()), 7);
    EXPECT_EQ(GVariant::ubound(us.Suffixes()), 25);
    EXPECT_EQ(GVariant::elements(us.Treatments()).at(0), QVariant(QStringLiteral("Dr")));
    CNameRulesES es;
    EXPECT_EQ(GVariant::ubound(es.Treatments()), 13);
    EXPECT_EQ(GVariant::elements(es.Suffixes()),
              QVariantList({QStringLiteral("Jr"), QStringLiteral("Jr.")}));
}

TEST(CNameRules, AllowsExactlyTheNameCharactersOfTheCodePage)
{
    int allowed = 0;
    for (int code = 0; code < 256; ++code) {
        if (!CNameRulesBase::hasWeirdChars(QString(GCodePage::fromAnsiCode(code))))
            ++allowed;
    }
    // 131 codes pass and 125 are flagged. The loops below pin single characters, which the count
    // cannot do.
    EXPECT_EQ(allowed, 131);
    // × and ÷ lie inside the run from À to ÿ, so a plain range test would let them through. Digits
    // are refused in a name but accepted in an address.
    for (const char16_t c : {u'0', u'9', u'À', u'×', u'÷', u'\t', u'!', u'\u4E2D'})
        EXPECT_TRUE(CNameRulesBase::hasWeirdChars(QString(QChar(c)))) << int(c);
    // Š is U+0160, so the allowed set reaches beyond U+00FF.
    for (const char16_t c : {u' ', u'&', u'\'', u',', u'-', u'.', u'É', u'Ñ', u'ß', u'ÿ', u'Š', u'ª'})
        EXPECT_FALSE(CNameRulesBase::hasWeirdChars(QString(QChar(c)))) << int(c);
}
