/*
 * Covers names from the form of address upwards: title tables that give a gender, a CName that
 * derives its gender from its title, and a CNameParser that splits a text by name rules and builds
 * a CName from the parts. The derivation belongs to Create, and a title written later leaves the
 * gender alone. A title strategy is handed in or, failing that, sought from the current version,
 * which is shared state that one test replaces and afterwards puts back. Tests that look at
 * failures set up a ReportRecorder before the call that is to report.
 */
#include "TestSupport.h"

#include "model/careerdata/CEnglishNameTitle.h"
#include "model/careerdata/CName.h"
#include "model/careerdata/CNameParser.h"
#include "model/careerdata/CNameRulesNull.h"
#include "model/careerdata/CNameRulesUS.h"
#include "model/careerdata/CSpanishNameTitle.h"
#include "model/careerdata/GVersion.h"
#include "core/CString.h"
#include "shell/CBaseVersion.h"

#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

struct TitleCase {
    const char16_t* title;
    EGender gender;
};

// Letter case counts: "Don" is found, "DON" and "sra" are not. One final point is dropped before
// the look-up, so "Sra." matches as "Sra" does, while "Sr.." still ends in a point and matches
// nothing. The full word "Señor" is not in the table.
const TitleCase spanishTitles[] = {
    {u"Dña.", eFemale}, {u"Dña", eFemale},  {u"Don", eMale},     {u"DON", eUndetermined},
    {u"Señor", eUndetermined}, {u"Sra.", eFemale}, {u"sra", eUndetermined}, {u"Dr.", eMale},
    {u"D.ª", eFemale},  {u"Dª", eFemale},   {u"Dª.", eFemale},  {u"Srta", eFemale}, {u"D.", eMale},
    {u"", eUndetermined},
    {u".", eUndetermined}, {u"Sr..", eUndetermined},
};

// "Dr." leaves the gender open in English, whereas the Spanish table takes it as male, so the
// result depends on the strategy and not on the title alone.
const TitleCase englishTitles[] = {
    {u"Mr", eMale}, {u"Mr.", eMale}, {u"Mrs", eFemale}, {u"Ms.", eFemale},
    {u"Dr.", eUndetermined}, {u"mrs", eUndetermined}, {u"", eUndetermined},
};

// Gives new rules on every call, since the parser asks for them at each parse.
NameRulesSource usRules()
{
    return [] { return std::make_shared<CNameRulesUS>(); };
}

} // namespace

TEST(CSpanishNameTitle, GenderComesFromTheTable)
{
    CSpanishNameTitle titles;
    for (const auto& c : spanishTitles)
        EXPECT_EQ(titles.getGender(QString::fromUtf16(c.title)), c.gender)
            << QString::fromUtf16(c.title).toStdString();
}

TEST(CEnglishNameTitle, GenderComesFromTheTable)
{
    CEnglishNameTitle titles;
    for (const auto& c : englishTitles)
        EXPECT_EQ(titles.getGender(QString::fromUtf16(c.title)), c.gender)
            << QString::fromUtf16(c.title).toStdString();
}

TEST(CName, UndeterminedGenderIsDerivedFromTheTitle)
{
    const auto spanish = std::make_shared<CSpanishNameTitle>();
    CName name;
    name.Create(QStringLiteral("Ana"), QStringLiteral("Ruiz"), QStringLiteral("Sra."),
                QString(), eUndetermined, spanish);
    EXPECT_EQ(name.Gender(), eFemale);
    // The same object is created again. Its gender goes from female back to undetermined, so
    // Create keeps nothing of the earlier result.
    name.Create(QStringLiteral("Ana"), QStringLiteral("Ruiz"), QString(), QString(),
                eUndetermined, spanish);
    EXPECT_EQ(name.Gender(), eUndetermined);
    // A stated gender is kept whatever the title says.
    name.Create(QStringLiteral("Ana"), QStringLiteral("Ruiz"), QStringLiteral("Sra"), QString(),
                eMale, spanish);
    EXPECT_EQ(name.Gender(), eMale);
    // Writing the title later does not derive again.
    name.setTitle(QStringLiteral("Sr"));
    // Female is set on purpose against the title "Sr". The table has "Don" as male, so a
    // derivation in setTitle would change the gender and fail the check.
    name.setGender(eFemale);
    name.setTitle(QStringLiteral("Don"));
    EXPECT_EQ(name.Gender(), eFemale);
}

TEST(CName, WithoutATitleStrategyTheDerivationIsReportedAndGivesMale)
{
    // An edition that has no form-of-address strategy to give.
    class CVersionWithoutTitles : public CBaseVersion {
    public:
        std::shared_ptr<INameTitle> NameTitle() override { return nullptr; }
    };
    // Create gets no strategy below and so depends on the current version, whose NameTitle gives
    // null.
    GVersionTesting::setCurrent(std::make_shared<CVersionWithoutTitles>());
    ReportRecorder recorder;
    CName name;
    name.Create(QStringLiteral("Ana"), QStringLiteral("Ruiz"), QStringLiteral("Sra"), QString(),
                eUndetermined);
    // With a Spanish strategy "Sra" would give female, so male comes from the failed derivation.
    // The gender alone does not reveal the failure; the report does.
    EXPECT_EQ(name.Gender(), eMale);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CName"), QStringLiteral("getGenderFromTitle")));
    // The current version outlives this test, so without this line later tests would run with a
    // version that has no title strategy.
    GVersionTesting::setCurrent(nullptr);
}

TEST(CName, ToStringJoinsTitleFirstAndLastNameAndTrimsTheEnds)
{
    CName name;
    name.Create(QStringLiteral("Juan"), QStringLiteral("García"), QStringLiteral("Sr."),
                QStringLiteral("Jr"), eMale);
    // The suffix "Jr" is stored but does not appear in the text.
    EXPECT_EQ(name.toString(), QStringLiteral("Sr. Juan García"));
    EXPECT_EQ(name.ToCString()->Text(), QStringLiteral("Sr. Juan García"));
    name.setFirstName(QString());
    // Both joints write their blank even around an empty first name, and trimming reaches the ends
    // alone, so two blanks stay in the middle.
    EXPECT_EQ(name.toString(), QStringLiteral("Sr.  García"));
    name.setTitle(QString());
    EXPECT_EQ(name.toString(), QStringLiteral("García"));
}

TEST(CNameParser, GivesTheRulesSplitAndANameWithTheDerivedGender)
{
    CNameParser parser(usRules(), std::make_shared<CEnglishNameTitle>());
    parser.Parse(QStringLiteral("Mrs Jane Doe Jr"));
    EXPECT_FALSE(parser.IsWeird());
    EXPECT_EQ(parser.Treatment(), QStringLiteral("Mrs"));
    EXPECT_EQ(parser.Forename(), QStringLiteral("Jane"));
    EXPECT_EQ(parser.Surname(), QStringLiteral("Doe"));
    EXPECT_EQ(parser.SUFFIX(), QStringLiteral("Jr"));
    EXPECT_TRUE(parser.RawInput().isEmpty());
    const CName name = parser.getName();
    EXPECT_EQ(name.Title(), QStringLiteral("Mrs"));
    EXPECT_EQ(name.FirstName(), QStringLiteral("Jane"));
    EXPECT_EQ(name.LastName(), QStringLiteral("Doe"));
    EXPECT_EQ(name.SUFFIX(), QStringLiteral("Jr"));
    // The split holds no gender; getName has it derived from "Mrs" by the English titles given to
    // the parser.
    EXPECT_EQ(name.Gender(), eFemale);

    // A corrected split written back is what the name is made of.
    parser.setTreatment(QStringLiteral("Mr"));
    // The outer blanks are gone in the name that getName gives, and its gender follows the
    // corrected treatment.
    parser.setSurname(QStringLiteral(" Doe-Smith "));
    EXPECT_EQ(parser.getName().LastName(), QStringLiteral("Doe-Smith"));
    EXPECT_EQ(parser.getName().Gender(), eMale);

    // The next parse replaces every part.
    parser.Parse(QString());
    // An empty text is itself doubtful and clears the parts, including those written by the
    // setters above.
    EXPECT_TRUE(parser.IsWeird());
    EXPECT_TRUE(parser.Treatment().isEmpty());
    EXPECT_TRUE(parser.Forename().isEmpty());
    EXPECT_TRUE(parser.Surname().isEmpty());
    EXPECT_TRUE(parser.SUFFIX().isEmpty());
}

TEST(CNameParser, AsksForNewRulesOnEveryParse)
{
    int made = 0;
    CNameParser parser(
        [&made] {
            ++made;
            return std::make_shared<CNameRulesNull>();
        },
        std::make_shared<CEnglishNameTitle>());
    parser.Parse(QStringLiteral("Mr John Smith"));
    parser.Parse(QStringLiteral("Mr John Smith"));
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(parser.IsWeird());
}

TEST(CNameParser, WithoutRulesTheFailureIsReportedAndTheSplitDoubtful)
{
    ReportRecorder recorder;
    CNameParser parser([] { return std::shared_ptr<INameRules>(); },
                       std::make_shared<CEnglishNameTitle>());
    // Parse returns normally without rules, so a caller learns of the failure from the flag and
    // the report.
    parser.Parse(QStringLiteral("Mr John Smith"));
    EXPECT_TRUE(parser.IsWeird());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CNameParser"), QStringLiteral("Parse")));
}
