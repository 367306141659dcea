/*
 * Exercises the references and events page in two variants: CPersonalInfoPage6NoParser stores a
 * typed name whole in ^n, while CPersonalInfoPage6 splits it into its parts. The tests fill the
 * log through PageFixture, work the boxes and the Refsnav bar, save, and compare raw occurrences.
 * A typed name is taken in when its box loses the focus, when the navigator moves or, at the
 * latest, on saving. An occurrence that was edited comes out with its subfields in letter order,
 * while an untouched one keeps the order it was stored in.
 */
#include "DetailsAnswer.h"
#include "PageFixture.h"

#include "widgets/common/RepeatableNavX.h"
#include "wizard/CPersonalInfoPage6.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr int kReferences = CareerLogTag::References;
constexpr int kEvents = CareerLogTag::Events;

} // namespace

TEST(ReferencesPage, ComposesTheNameFromItsParts)
{
    struct Case {
        const char* treatment;
        const char* first;
        const char* surname;
        const char* suffix;
        const char* shown;
    };
    // Parts are trimmed, blank ones are skipped and the rest are joined by one space: " Sr. ", "
    // Luis ", "  " and "" give "Sr. Luis", with no blank left where the surname would be.
    const Case cases[] = {
        {"Dra.", "Ana", "Ruiz", "", "Dra. Ana Ruiz"},
        {"", "", "", "", ""},
        {"", "Ana", "", "", "Ana"},
        {"", "Juan", "Gil Pérez", "hijo", "Juan Gil Pérez hijo"},
        {" Sr. ", " Luis ", "  ", "", "Sr. Luis"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPersonalInfoPage6::composeName(QString::fromUtf8(c.treatment), QString::fromUtf8(c.first),
                                                  QString::fromUtf8(c.surname), QString::fromUtf8(c.suffix)),
                  QString::fromUtf8(c.shown))
            << c.shown;
}

// The Spanish editions' page: the name box shows the parts and a typed name is
// stored whole, never doubling the parts it replaces.
TEST(ReferencesPage, ANameIsShownFromItsPartsAndStoredWhole)
{
    struct Case {
        const char* what;
        const char* stored;
        const char* shown;
        const char* typed; // nullptr: nothing typed
        const char* expected;
    };
    // Emptied subfields stay as bare markers, and those the occurrence never had are not added.
    // Typing over "^dDra.^nAna^aRuiz^sjr." leaves ^a, ^d and ^s empty with the whole name in ^n,
    // but "^nAna^aRuiz" gains neither ^d nor ^s.
    const Case cases[] = {
        {"untouched parts stay", "^dDra.^nAna^aRuiz^cClínica Sur", "Dra. Ana Ruiz", nullptr,
         "^dDra.^nAna^aRuiz^cClínica Sur"},
        {"a new name replaces every part", "^dDra.^nAna^aRuiz^sjr.^cClínica Sur", "Dra. Ana Ruiz jr.",
         "Ana Ruiz López", "^a^cClínica Sur^d^nAna Ruiz López^s"},
        {"the treatment typed with the name stays in the name", "^nAna^aRuiz", "Ana Ruiz", "Dra. Ana Ruiz",
         "^a^nDra. Ana Ruiz"},
        {"an emptied name empties the parts", "^dDra.^nAna^aRuiz^cClínica Sur", "Dra. Ana Ruiz", "",
         "^a^cClínica Sur^d^n"},
    };
    for (const Case& c : cases) {
        PageFixture run("CPersonalInfoPage6NoParser",
                        [&](CareerLogFixture& career) { career.setAll(kReferences, {QString::fromUtf8(c.stored)}); });
        QLineEdit* name = run.find<QLineEdit>("txtReferencesName");
        // EXPECT with continue instead of ASSERT, which would leave the test and skip the
        // remaining cases.
        EXPECT_TRUE(name) << c.what;
        if (!name)
            continue;
        EXPECT_EQ(name->text(), QString::fromUtf8(c.shown)) << c.what;
        // A null pointer and an empty string differ here: the first leaves the box alone, the
        // second clears it and must empty the parts.
        if (c.typed) {
            // setText() moves no focus, so the loss is sent by hand to follow the path of a user
            // leaving the box.
            name->setText(QString::fromUtf8(c.typed));
            PageFixture::leave(name);
        }
        run.save();
        EXPECT_EQ(run.career.occurrences(kReferences), QStringList{QString::fromUtf8(c.expected)}) << c.what;
        // Saved again, as each step of the wizard does, nothing doubles.
        run.save();
        EXPECT_EQ(run.career.occurrences(kReferences), QStringList{QString::fromUtf8(c.expected)}) << c.what;
    }
}

TEST(ReferencesPage, ANameTypedThenMovedAwayFromIsStoredWithItsReference)
{
    PageFixture run("CPersonalInfoPage6NoParser", [](CareerLogFixture& career) {
        career.setAll(kReferences, {QStringLiteral("^dDra.^nAna^aRuiz"), QStringLiteral("^nLuis^aGil")});
    });
    auto* nav = run.find<RepeatableNavX>("Refsnav");
    QLineEdit* name = run.find<QLineEdit>("txtReferencesName");
    // No focus change: the move itself takes the name in.
    name->setText(QStringLiteral("Ana Ruiz Soto"));
    // The pending name must go into the first reference before the second is loaded; taken in any
    // later, it would land on Luis Gil.
    nav->button(RepeatableNavX::Next)->click();
    EXPECT_EQ(name->text(), QStringLiteral("Luis Gil"));
    nav->button(RepeatableNavX::Previous)->click();
    EXPECT_EQ(name->text(), QStringLiteral("Ana Ruiz Soto"));
    run.save();
    // Just the first reference was edited, so its old parts are emptied, while the second still
    // has ^n ahead of ^a as it was stored.
    EXPECT_EQ(run.career.occurrences(kReferences),
              (QStringList{QStringLiteral("^a^d^nAna Ruiz Soto"), QStringLiteral("^nLuis^aGil")}));
}

TEST(ReferencesPage, ANewReferenceStartsEmpty)
{
    PageFixture run("CPersonalInfoPage6NoParser", [](CareerLogFixture& career) {
        career.setAll(kReferences, {QStringLiteral("^dDra.^nAna^aRuiz^cClínica Sur^j^p954 000 111^eana@sur.example")});
    });
    run.find<RepeatableNavX>("Refsnav")->button(RepeatableNavX::New)->click();
    // The last four boxes hold the parts of the name. They are checked as well because a part left
    // over from Ana Ruiz could be saved with the new reference without showing in the other boxes.
    for (const char* box : {"txtReferencesName", "txtReferencesCompany", "txtReferencesPosition", "txtReferencesPhone",
                            "txtReferencesEmail", "txtD", "txtN", "txtA", "txtS"})
        EXPECT_EQ(run.find<QLineEdit>(box)->text(), QString()) << box;
    run.find<QLineEdit>("txtReferencesName")->setText(QStringLiteral("Pedro Sanz"));
    run.find<QLineEdit>("txtReferencesCompany")->setText(QStringLiteral("Transportes Norte"));
    run.save();
    // Index 1 is the occurrence after the one already stored. value() gives an empty string if it
    // is missing, so a lost reference fails the comparison instead of reading out of range. A new
    // reference carries a marker for each box, filled or not.
    EXPECT_EQ(run.career.occurrences(kReferences).value(1), QStringLiteral("^a^cTransportes Norte^d^e^j^nPedro Sanz^p^s"));
}

TEST(ReferencesPage, EventsKeepTheirInvolvementAndYear)
{
    PageFixture run("CPersonalInfoPage6NoParser", [](CareerLogFixture& career) {
        career.setAll(kEvents, {QStringLiteral("^aCongreso de Enología^d2019^lUniversidad de La Rioja^pPonente"),
                                QStringLiteral("^aJornadas de Riego^d2021^lIFAPA^pAsistente")});
    });
    const QStringList involvements = PageFixture::itemsOf(run.find<QComboBox>("cboEventsInvolvement"));
    // Both stored involvements appear once among the five entries, so loading an event must not
    // list its value a second time.
    EXPECT_EQ(involvements.size(), 5) << involvements.join('|').toStdString();
    EXPECT_EQ(involvements.count(QStringLiteral("Ponente")), 1);
    EXPECT_EQ(involvements.count(QStringLiteral("Asistente")), 1);
    // Typing alone adds nothing to the list.
    run.find<QComboBox>("cboEventsInvolvement")->setEditText(QStringLiteral("Moderadora"));
    EXPECT_EQ(PageFixture::itemsOf(run.find<QComboBox>("cboEventsInvolvement")).size(), 5);
    // The first event is the one on show, so both edits belong to it. The year is stored as typed:
    // 98 stays 98 and is not widened to four digits.
    run.find<QComboBox>("cboEventsDate")->setEditText(QStringLiteral("98"));
    run.save();
    EXPECT_EQ(run.career.occurrences(kEvents).value(0),
              QStringLiteral("^aCongreso de Enología^d98^lUniversidad de La Rioja^pModeradora"));
}

TEST(ReferencesPage, AVisitWithoutTypingLeavesTheRecordAsItWas)
{
    for (const char* page : {"CPersonalInfoPage6NoParser", "CPersonalInfoPage6"}) {
        PageFixture run(page, [](CareerLogFixture& career) {
            // The second reference has its whole name in ^n and no ^a. Even the page that splits
            // names must leave it so, since nobody typed it there.
            career.setAll(kReferences, {QStringLiteral("^dDra.^nAna^aRuiz^sjr.^cClínica Sur"),
                                        QStringLiteral("^nLuis Gil^ePersonal^xnota")});
            career.setAll(kEvents, {QStringLiteral("^aCongreso de Enología^d2019^pPonente^zsala 3")});
        });
        const QString before = run.career.record();
        // Moving to the second reference and back makes the page leave and reload them, so the
        // check covers what the navigator does as well as what save() does.
        run.find<RepeatableNavX>("Refsnav")->button(RepeatableNavX::Next)->click();
        run.find<RepeatableNavX>("Refsnav")->button(RepeatableNavX::First)->click();
        run.save();
        EXPECT_EQ(run.career.record(), before) << page;
    }
}

// The default edition's page: a typed name is split by the edition's rules.
TEST(ReferencesPageWithParser, ATypedNameIsSplitAndShownRecomposed)
{
    struct Case {
        const char* what;
        const char* typed;
        int answer; // the details window's answer, when it is asked
        const char* shown;
    };
    const Case cases[] = {
        {"a clear name", "  Ana   Ruiz  ", 1, "Ana Ruiz"},
        {"a name with a treatment", "Dra. Ana Ruiz", 1, "Dra. Ana Ruiz"},
    };
    for (const Case& c : cases) {
        // Must be in place before the name is typed, in case the page asks. For these names it
        // should not, which the check on asked confirms.
        DetailsAnswer answer([&](QDialog*) { return c.answer; });
        PageFixture run("CPersonalInfoPage6");
        QLineEdit* name = run.find<QLineEdit>("txtReferencesName");
        EXPECT_TRUE(name) << c.what;
        if (!name)
            continue;
        name->setText(QString::fromUtf8(c.typed));
        PageFixture::leave(name);
        // The box is filled again from the parts, which is why the extra blanks of "  Ana   Ruiz
        // " are gone.
        EXPECT_EQ(name->text(), QString::fromUtf8(c.shown)) << c.what;
        // The part boxes must compose to the very text on show, or the page would display one name
        // and save another.
        EXPECT_EQ(CPersonalInfoPage6::composeName(run.find<QLineEdit>("txtD")->text(), run.find<QLineEdit>("txtN")->text(),
                                                  run.find<QLineEdit>("txtA")->text(), run.find<QLineEdit>("txtS")->text()),
                  QString::fromUtf8(c.shown))
            << c.what;
        EXPECT_TRUE(answer.asked.isEmpty()) << c.what;
        run.save();
        const QString stored = run.career.occurrences(kReferences).value(0);
        // With "Ana" and "Ruiz" in separate subfields, the text "Ana Ruiz" cannot occur anywhere
        // in the occurrence.
        EXPECT_FALSE(stored.contains(QString::fromUtf8(c.shown))) << c.what << ": the parts, not the whole name";
        EXPECT_TRUE(stored.contains(QStringLiteral("^aRuiz"))) << c.what << ": " << stored.toStdString();
    }
}

TEST(ReferencesPageWithParser, TheNameButtonAlwaysOpensTheDetailsWindow)
{
    // Plays the user: fills the window's own boxes and returns 1, the value of QDialog::Accepted.
    DetailsAnswer answer([](QDialog* window) {
        window->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("Luis"));
        window->findChild<QLineEdit*>(QStringLiteral("txtSurname"))->setText(QStringLiteral("Gil Sanz"));
        return 1;
    });
    PageFixture run("CPersonalInfoPage6");
    // Also for an empty name box.
    run.find<QPushButton>("cmdReferencesName")->click();
    EXPECT_EQ(answer.asked.size(), 1);
    EXPECT_EQ(run.find<QLineEdit>("txtReferencesName")->text(), QStringLiteral("Luis Gil Sanz"));
    // The log started without references, so the accepted name must have created one.
    EXPECT_EQ(run.find<RepeatableNavX>("Refsnav")->count(), 1);
    run.save();
    // "Gil Sanz" goes to ^a as one surname, just as the window gave it, and is not split again at
    // the blank.
    EXPECT_EQ(run.career.occurrences(kReferences), QStringList{QStringLiteral("^aGil Sanz^c^d^e^j^nLuis^p^s")});
}

TEST(ReferencesPageWithParser, ANameTypedThenMovedAwayFromIsStoredSplit)
{
    DetailsAnswer answer([](QDialog*) { return 2; });
    PageFixture run("CPersonalInfoPage6", [](CareerLogFixture& career) {
        career.setAll(kReferences, {QStringLiteral("^nLuis^aGil"), QStringLiteral("^nPedro^aSanz")});
    });
    run.find<QLineEdit>("txtReferencesName")->setText(QStringLiteral("Ana Ruiz"));
    // No focus loss is sent first, so the move itself has to split the name and store it before
    // Pedro Sanz is loaded.
    run.find<RepeatableNavX>("Refsnav")->button(RepeatableNavX::Next)->click();
    EXPECT_EQ(run.find<QLineEdit>("txtReferencesName")->text(), QStringLiteral("Pedro Sanz"));
    run.save();
    // Both old parts are replaced: nothing of Luis Gil may remain beside the new name.
    EXPECT_EQ(run.career.occurrences(kReferences).value(0), QStringLiteral("^aRuiz^nAna"));
}
