#include "RecordingReporters.h"

#include "core/CSet.h"
#include "wizard/CCharSetMistake.h"
#include "wizard/CEmptyIsisField.h"
#include "wizard/CEmptyIsisSubField.h"
#include "wizard/CLackOfNumericStatements.h"
#include "wizard/CLacksWords.h"
#include "wizard/CLongText.h"
#include "wizard/CMistakeComposite.h"
#include "wizard/CNullSemanticMistake.h"
#include "wizard/CShortText.h"
#include "wizard/CSubstringMistake.h"
#include "wizard/CTooManyLines.h"
#include "wizard/GReporter.h"
#include "wizard/GSemanticMistakes.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    QString text;
    bool passes;
};

// Runs a check over a table, expecting the normal reporter to hear every pass
// and nothing else.
void expectVerdicts(ISemanticMistake& check, const std::vector<TextCase>& cases)
{
    for (const auto& c : cases) {
        auto normal = std::make_shared<RecordingReporter>();
        auto error = std::make_shared<RecordingReporter>();
        check.Create(error, normal);
        EXPECT_EQ(check.IsOk(c.text), c.passes) << c.name;
        EXPECT_EQ(normal->reports.size(), c.passes ? 1 : 0) << c.name;
        EXPECT_TRUE(error->reports.isEmpty()) << c.name;
    }
}

QString chars(int n, QChar c = QLatin1Char('a'))
{
    return QString(n, c);
}

} // namespace

TEST(WritingChecks, LengthChecksCountTheTrimmedText)
{
    CLongText profile;
    profile.setTextSize(630);
    expectVerdicts(profile, {
                                {"630 characters", chars(630), true},
                                {"631 characters", chars(631), false},
                                {"630 between blanks and line breaks", " \r\n\t" + chars(630) + "  \r\n", true},
                                {"empty", "", true},
                            });
    CShortText shortProfile;
    shortProfile.setTextSize(100);
    expectVerdicts(shortProfile, {
                                     {"100 characters", chars(100), false},
                                     {"101 characters", chars(101), true},
                                     {"100 with blanks around", "   " + chars(100) + "   ", false},
                                 });
}

TEST(WritingChecks, LengthChecksStartAtZero)
{
    CLongText longText;
    EXPECT_EQ(longText.TextSize(), 0);
    EXPECT_TRUE(longText.IsOk("   "));
    EXPECT_FALSE(longText.IsOk("a"));
}

TEST(WritingChecks, PersonalPronouns)
{
    auto help = std::make_shared<RecordingHelpWindow>();
    const auto check = GSemanticMistakes::makeHasPersonalPronouns(help);
    ASSERT_TRUE(check);
    const std::vector<TextCase> cases = {
        {"I at the start", "I managed a team", false},
        {"I inside", "Then I led it", false},
        {"I before a line break", "Ask I\r\nthen", false},
        {"I before a tab", "I\tled", false},
        {"ME in capitals", "Call ME now", false},
        {"me before a line break", "Ask me\r\nlater", false},
        {"My in a sentence", "Trained all of My staff", false},
        {"my before a tab", "Led my\tteam", false},
        {"Income", "Income", true},
        {"My at the start", "My duties", true},
        {"me at the very end", "Ask me", true},
        {"lower-case i", "i led it", true},
        {"I at the very end", "Led by I", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check->IsOk(c.text), c.passes) << c.name;
}

TEST(WritingChecks, SubstringComparisonModes)
{
    CSubstringMistake exact;
    exact.setForbiddenSubString("Me");
    exact.setComparison(0);
    EXPECT_FALSE(exact.IsOk("Call Me"));
    EXPECT_TRUE(exact.IsOk("call me"));
    CSubstringMistake anyCase;
    EXPECT_EQ(anyCase.Comparison(), 1);
    anyCase.setForbiddenSubString("Me");
    EXPECT_FALSE(anyCase.IsOk("call me"));
}

TEST(WritingChecks, BulletLikeCharacters)
{
    auto help = std::make_shared<RecordingHelpWindow>();
    const auto check = GSemanticMistakes::makeHasBulletLikeChars(help, true);
    ASSERT_TRUE(check);
    const std::vector<TextCase> cases = {
        {"asterisk at a line start", "Sales\r\n* Led the team", false},
        {"middle dot", QStringLiteral("Sales \u00B7 marketing"), false},
        {"greater-than", "> Led", false},
        {"number sign", "Programmed in C#", false},
        {"plain text", "Led the team - and won", true},
        {"empty", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check->IsOk(c.text), c.passes) << c.name;
}

TEST(WritingChecks, CharSetKeepsItsLastVerdict)
{
    CCharSetMistake check;
    check.setForbiddenSubString("  *#  ");
    EXPECT_EQ(check.ForbiddenSubString(), "*#");
    EXPECT_EQ(check.Comparison(), 0);
    auto normal = std::make_shared<RecordingReporter>();
    check.Create(std::make_shared<RecordingReporter>(), normal);
    EXPECT_TRUE(check.IsOk("plain"));
    EXPECT_TRUE(check.IsOk("  plain  "));     // the same trimmed text: the pass is told again
    EXPECT_EQ(normal->reports.size(), 2);
    EXPECT_FALSE(check.IsOk("C#"));
    EXPECT_FALSE(check.IsOk(" C# "));
    EXPECT_EQ(normal->reports.size(), 2);
}

TEST(WritingChecks, TooManyLines)
{
    CTooManyLines check;
    check.setMaxLines(1);
    expectVerdicts(check, {
                              {"one line", "Team leadership", true},
                              {"two lines", "Team leadership\r\nSales", false},
                              {"a lone line feed is no line break", "Team\nSales", true},
                          });
    check.setMaxLines(3);
    expectVerdicts(check, {
                              {"three lines", "a\r\nb\r\nc", true},
                              {"four lines", "a\r\nb\r\nc\r\nd", false},
                          });
}

TEST(WritingChecks, ActionVerbs)
{
    const auto verbs = GSemanticMistakes::ActionVerbs();
    ASSERT_TRUE(verbs);
    EXPECT_EQ(verbs, GSemanticMistakes::ActionVerbs());
    EXPECT_GT(verbs->Count(), 1000); // past and base forms, a few alike
    for (const char* verb : {"managed", "manage", "led", "lead", "negotiated", "reduced", "built", "wrote"})
        EXPECT_TRUE(verbs->Exists(QString::fromLatin1(verb))) << verb;

    CLacksWords check;
    check.setCSet(verbs);
    expectVerdicts(check, {
                              {"verb after a comma", "Sales,managed the team", true},
                              {"verb in a later word", "Responsible for budgets; reduced costs", true},
                              {"no verb", "Responsible for budgets", false},
                              {"membership is exact", "Managed the team", false},
                              {"empty", "", false},
                          });
}

TEST(WritingChecks, Figures)
{
    CLackOfNumericStatements check;
    expectVerdicts(check, {
                              {"a whole number", "Led a team of 12", true},
                              {"a percentage", "Raised sales by 25%", false},
                              {"a decimal splits into numbers", "Cut costs 3.5 times", true},
                              {"a figure in brackets", "Sales (300)", true},
                              {"no figure", "Led a large team", false},
                              {"digits inside a word", "Worked on a B2B platform", false},
                          });
}

TEST(WritingChecks, Words)
{
    EXPECT_EQ(GSemanticMistakes::words(QStringLiteral("¿Don't?  well-known,team\r\n")),
              (QStringList{"Don", "t", "well-known", "team"}));
    EXPECT_EQ(GSemanticMistakes::words(QStringLiteral("¿Don't? well-known"), GSemanticMistakes::WordsFor::Spelling),
              (QStringList{"Don't", "well", "known"}));
    EXPECT_TRUE(GSemanticMistakes::words(QStringLiteral(" ,;.:*+()[]{}<>/\\~_#|·=¬\"¿?¡!'")).isEmpty());
}

TEST(WritingChecks, EmptyIsisFields)
{
    CEmptyIsisField field;
    expectVerdicts(field, {
                              {"a subfield with text", "^aMadrid^b", true},
                              {"every subfield empty", "^a^b^c", false},
                              {"blanks only", "^a ^b ", false},
                          });

    CEmptyIsisSubField sub;
    sub.setDelim("b");
    sub.setContents("ignored");
    EXPECT_EQ(sub.Contents(), "");
    auto normal = std::make_shared<RecordingReporter>();
    auto error = std::make_shared<RecordingReporter>();
    sub.Create(error, normal);
    EXPECT_TRUE(sub.IsOk("^aMadrid^bSpain"));
    EXPECT_FALSE(sub.IsOk("^aMadrid^b"));
    EXPECT_FALSE(sub.IsOk("^aMadrid"));
    EXPECT_EQ(error->reports.size(), 2); // told at once, without Report
    EXPECT_TRUE(normal->reports.isEmpty());
}

TEST(WritingChecks, LeafReportTellsTheErrorReporter)
{
    CLongText check;
    auto error = std::make_shared<RecordingReporter>();
    check.Create(error, std::make_shared<RecordingReporter>());
    EXPECT_FALSE(check.IsOk("too long"));
    check.Report();
    EXPECT_EQ(error->reports, QStringList{QString()});
}

TEST(MistakeComposite, StopsAtTheFirstFailureAndReportsThroughIt)
{
    auto first = std::make_shared<CLongText>();
    first->setTextSize(10);
    auto second = std::make_shared<CSubstringMistake>();
    second->setForbiddenSubString(" me ");
    auto third = std::make_shared<CLongText>();
    third->setTextSize(3);
    const auto firstError = std::make_shared<RecordingReporter>();
    const auto secondError = std::make_shared<RecordingReporter>();
    const auto thirdError = std::make_shared<RecordingReporter>();
    const auto memberNormal = std::make_shared<RecordingReporter>();
    first->Create(firstError, memberNormal);
    second->Create(secondError, memberNormal);
    third->Create(thirdError, memberNormal);

    CMistakeComposite composite;
    const auto normal = std::make_shared<RecordingReporter>();
    composite.Create(std::make_shared<RecordingReporter>(), normal);
    composite.Add(first);
    composite.Add(second);
    composite.Add(third);
    EXPECT_EQ(composite.Count(), 3);
    // Inside the composite only the composite's own normal reporter speaks.
    EXPECT_TRUE(GReporter::isNullReporter(second->NormalReporter()));

    EXPECT_FALSE(composite.IsOk("ask me now"));
    EXPECT_EQ(composite.ErrorReporter(), secondError);
    composite.Report();
    EXPECT_TRUE(firstError->reports.isEmpty());
    EXPECT_EQ(secondError->reports.size(), 1);
    EXPECT_TRUE(thirdError->reports.isEmpty()); // never asked
    EXPECT_TRUE(normal->reports.isEmpty());

    // Corrected (the third member still fails).
    EXPECT_FALSE(composite.IsOk("ask me"));
    EXPECT_EQ(composite.ErrorReporter(), thirdError);

    EXPECT_TRUE(composite.IsOk("ok"));
    EXPECT_EQ(normal->reports.size(), 1);
    EXPECT_TRUE(memberNormal->reports.isEmpty());
    EXPECT_TRUE(GReporter::isNullReporter(composite.ErrorReporter()));
    composite.Report(); // nothing fails now: nothing is reported
    EXPECT_EQ(secondError->reports.size(), 1);
    EXPECT_EQ(thirdError->reports.size(), 0);
}

TEST(MistakeComposite, WithoutMembersFailsAndReportsNothing)
{
    CMistakeComposite composite;
    EXPECT_FALSE(composite.IsOk("anything"));
    composite.Report();
    EXPECT_EQ(composite.Count(), 0);
}

TEST(MistakeComposite, ErrorReporterCannotBeSet)
{
    CMistakeComposite composite;
    composite.setErrorReporter(std::make_shared<RecordingReporter>());
    EXPECT_TRUE(GReporter::isNullReporter(composite.ErrorReporter()));
}

TEST(NullSemanticMistake, PassesEverythingWithNullReporters)
{
    CNullSemanticMistake check;
    EXPECT_TRUE(check.IsOk("I * me"));
    EXPECT_TRUE(GReporter::isNullReporter(check.NormalReporter()));
    EXPECT_TRUE(GReporter::isNullReporter(check.ErrorReporter()));
}

TEST(SemanticMistakeMakers, SetTheirParameters)
{
    auto help = std::make_shared<RecordingHelpWindow>();
    struct SizeCase {
        const char* name;
        GSemanticMistakes::Mistake (*maker)(const GSemanticMistakes::Help&, bool);
        int size;
        bool isLong;
    };
    const SizeCase cases[] = {
        {"long profile", GSemanticMistakes::makeLongProfile, 630, true},
        {"short profile", GSemanticMistakes::makeShortProfile, 100, false},
        {"long duties", GSemanticMistakes::makeLongDuties, 100, true},
        {"long achievements", GSemanticMistakes::makeLongAchievements, 125, true},
        {"long skill headings", GSemanticMistakes::makeTooLongSkillHeadings, 90, true},
        {"long honors", GSemanticMistakes::makeLongHonors, 200, true},
        {"long activities", GSemanticMistakes::makeLongActivities, 200, true},
        {"long international exposure", GSemanticMistakes::makeLongInternationalExposure, 200, true},
    };
    for (const auto& c : cases) {
        const auto check = c.maker(help, true);
        ASSERT_TRUE(check) << c.name;
        const auto* sized = dynamic_cast<ITextSizeMixIn*>(check.get());
        ASSERT_TRUE(sized) << c.name;
        EXPECT_EQ(sized->TextSize(), c.size) << c.name;
        EXPECT_EQ(dynamic_cast<CLongText*>(check.get()) != nullptr, c.isLong) << c.name;
        EXPECT_TRUE(GReporter::isNullReporter(check->NormalReporter())) << c.name;
        EXPECT_FALSE(GReporter::isNullReporter(check->ErrorReporter())) << c.name;
    }
    const auto skills = GSemanticMistakes::makeTooManySkillHeadings(help, false);
    ASSERT_TRUE(dynamic_cast<CTooManyLines*>(skills.get()));
    EXPECT_EQ(dynamic_cast<CTooManyLines*>(skills.get())->MaxLines(), 1);
    // Not quiet: the shared no-error reporter.
    EXPECT_EQ(skills->NormalReporter(), GReporter::makeNoErrorReporter(help));
    EXPECT_TRUE(GSemanticMistakes::makeLacksActionVerbs(help, true)->IsOk("led a team"));
    EXPECT_FALSE(GSemanticMistakes::makeLackOfNumericStatements(help, true)->IsOk("Led a team"));
}
