/*
 * Checks how the text boxes of CPersonalInfoPage7 map to repeated fields of the career log, in
 * both directions. Each test builds a PageFixture, which fills the log before the form is made,
 * then finds a box by its object name, types or reads, and calls save(). What was stored is read
 * back from the log, not from the form.
 */
#include "PageFixture.h"

#include "wizard/CPersonalInfoPage7.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

TEST(OtherInformationPage, EachLineOfABoxIsOneOccurrence)
{
    struct Case {
        const char* what;
        const char* typed;
        QStringList expected;
    };
    const Case cases[] = {
        {"an empty line between two", "Premio Emprendedores 2019\n\nBeca Erasmus", {"Premio Emprendedores 2019", "Beca Erasmus"}},
        {"blank lines and blanks around the text", "\n  Premio Emprendedores 2019\n   \nBeca Erasmus  \n\n",
         {"Premio Emprendedores 2019", "Beca Erasmus"}},
        {"carriage returns too", "Primera\r\nSegunda\rTercera", {"Primera", "Segunda", "Tercera"}},
        {"blanks inside a line stay", "Voluntaria  en Cruz Roja", {"Voluntaria  en Cruz Roja"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        // A new page and log for each case, so occurrences saved by one cannot count in the next.
        PageFixture run("CPersonalInfoPage7");
        run.find<QPlainTextEdit>("txtHonorsData")->setPlainText(QString::fromUtf8(c.typed));
        run.save();
        EXPECT_EQ(run.career.occurrences(CareerLogTag::Honours), c.expected) << c.what;
    }
}

TEST(OtherInformationPage, StoredOccurrencesComeBackOneALineAndStayAsTheyWere)
{
    PageFixture run("CPersonalInfoPage7", [](CareerLogFixture& career) {
        career.setAll(CareerLogTag::Activities, {QStringLiteral("Club de montaña Peñalara"), QStringLiteral("Coro municipal")});
        career.setAll(CareerLogTag::InternationalExposure, {QStringLiteral("Un año en Lyon (Francia)")});
        career.setAll(CareerLogTag::Honours, {QStringLiteral("Premio fin de carrera")});
    });
    // Taken before saving, as the reference for a page nobody typed in.
    const QString before = run.career.record();
    EXPECT_EQ(run.find<QPlainTextEdit>("txtActivitiesData")->toPlainText(),
              QStringLiteral("Club de montaña Peñalara\nCoro municipal"));
    EXPECT_EQ(run.find<QPlainTextEdit>("txtInternationalExposure")->toPlainText(),
              QStringLiteral("Un año en Lyon (Francia)"));
    // Loading joined the occurrences with line feeds and saving splits there again, so the two
    // activities must come back as two.
    run.save();
    EXPECT_EQ(run.career.record(), before);

    // Emptying a box removes its field; the others stay.
    run.find<QPlainTextEdit>("txtActivitiesData")->clear();
    run.save();
    EXPECT_TRUE(run.career.occurrences(CareerLogTag::Activities).isEmpty());
    EXPECT_EQ(run.career.occurrences(CareerLogTag::Honours), QStringList{QStringLiteral("Premio fin de carrera")});
}

TEST(OtherInformationPage, ForbiddenCharactersNeverReachTheCareerLog)
{
    PageFixture run("CPersonalInfoPage7");
    // Stored values mark their subfields with a caret, as in ^aRuiz, so a typed one could be read
    // as a marker. Just the forbidden character goes and its neighbour stays: "Erasmus^a" becomes
    // "Erasmusa".
    run.find<QPlainTextEdit>("txtInternationalExposure")->setPlainText(QStringLiteral("Erasmus^a en §Lyon"));
    run.save();
    EXPECT_EQ(run.career.occurrences(CareerLogTag::InternationalExposure), QStringList{QStringLiteral("Erasmusa en Lyon")});
}
