/*
 * Checks that a page object can outlive its form, and that an error signalled by a navigator bar
 * is reported under the page's class name and the bar's name followed by _OnError. The first test
 * deletes the form and asks the same page for another; the second emits OnError by hand, so no
 * real failure is needed. Both walk a table with a new PageFixture for each row.
 */
#include "PageFixture.h"
#include "ReportRecorder.h"

#include "widgets/common/RepeatableNavX.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

// The edition keeps a page for later runs: after the wizard unloaded its form,
// the page makes a new one that shows and saves the career log as the first did.
TEST(PageRebuild, APageServesASecondRunWithANewForm)
{
    struct Case {
        const char* page;
        const char* box;
        int tag;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"CPersonalInfoPage2", "txtCollegeDegree", CareerLogTag::CollegeDegrees, "^a2009^bGrado en Física^g7^o10^x70",
         "Grado en Física"},
        {"CPersonalInfoPage5", "txtPublicationsTitle", CareerLogTag::Publications, "^aGil, M.^dRiego por goteo",
         "Riego por goteo"},
        {"CPersonalInfoPage6NoParser", "txtReferencesName", CareerLogTag::References, "^dDra.^nAna^aRuiz",
         "Dra. Ana Ruiz"},
        {"CPersonalInfoPage7", "txtHonorsData", CareerLogTag::Honours, "Premio fin de carrera", "Premio fin de carrera"},
    };
    for (const Case& c : cases) {
        PageFixture run(c.page, [&](CareerLogFixture& career) { career.setAll(c.tag, {QString::fromUtf8(c.stored)}); });
        ASSERT_TRUE(run.form) << c.page;
        // run.form dangles until the next line replaces it, and find() searches through it, so no
        // lookup may come in between.
        delete run.form;
        run.form = run.page->Form();
        ASSERT_TRUE(run.form) << c.page;
        QString shown;
        // The box may be of either class, and find() gives null for the wrong one. If neither
        // matches, shown stays empty and the comparison below fails.
        if (auto* box = run.find<QLineEdit>(c.box))
            shown = box->text();
        else if (auto* memo = run.find<QPlainTextEdit>(c.box))
            shown = memo->toPlainText();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.page;
        const QString before = run.career.record();
        run.save();
        EXPECT_EQ(run.career.record(), before) << c.page;
    }
}

TEST(PageNavigatorBars, ErrorsOfTheBarsAreReportedUnderTheirNames)
{
    struct Case {
        const char* page;
        const char* bar;
        // False expects silence: an error of PubNav must leave no report under that name.
        bool reported;
    };
    const Case cases[] = {
        {"CPersonalInfoPage2", "UNdergradNav", true},  {"CPersonalInfoPage2", "CollegeNav", true},
        {"CPersonalInfoPage5", "CompNav", true},       {"CPersonalInfoPage5", "LangNav", true},
        {"CPersonalInfoPage5", "PubNav", false},       {"CPersonalInfoPage6NoParser", "EventsNav", true},
        {"CPersonalInfoPage6NoParser", "Refsnav", true},
    };
    for (const Case& c : cases) {
        // Declared before the page, so it exists while the page is built and is destroyed after
        // it.
        TestSupport::ReportRecorder recorder;
        PageFixture run(c.page);
        auto* bar = run.find<RepeatableNavX>(c.bar);
        ASSERT_TRUE(bar) << c.bar;
        emit bar->OnError(QStringLiteral("fallo del control"));
        EXPECT_EQ(recorder.hasReport(QString::fromLatin1(c.page), QString::fromLatin1(c.bar) + QStringLiteral("_OnError")),
                  c.reported)
            << c.bar;
    }
}
