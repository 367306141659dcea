/*
 * Drives the wizard page for languages, computer skills and publications over a career log and
 * checks both directions: what stored occurrences put in the boxes, and what the boxes write back.
 * Each test builds its own PageFixture, seeding the log through a lambda where needed, then finds
 * widgets by object name and reads the log after save(). Occurrences are flat texts of marked
 * subfields, such as ^t for the item and ^z for its level, so the comparisons cover order and
 * blanks too.
 */
#include "PageFixture.h"

#include "core/GString.h"
#include "widgets/common/RepeatableNavX.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

// Values that differ only in case are separate items, while exact repeats are one. Stored "Inglés"
// matches a proposal and adds nothing, "inglés" adds an item, and "Esperanto", stored twice, adds
// one: 24 + 2 = 26 languages. The empty level of "inglés" adds no level, so that list has 5 + 1 =
// 6 items.
TEST(LanguagesPage, CombosJoinTheProposalsAndTheStoredValuesLetterCaseCounting)
{
    PageFixture run("CPersonalInfoPage5", [](CareerLogFixture& career) {
        career.setAll(CareerLogTag::Languages, {QStringLiteral("^tInglés^zNativo"), QStringLiteral("^tEsperanto^znativo"),
                                                QStringLiteral("^tinglés^z"), QStringLiteral("^tEsperanto^zNativo")});
        career.setAll(CareerLogTag::ComputerSkills, {QStringLiteral("^tAutoCAD^zAlto"), QStringLiteral("^tExcel^zExperto")});
    });
    struct Case {
        const char* combo;
        int proposals;
        QStringList added;
    };
    const Case cases[] = {
        {"cboLanguages", 24, {QStringLiteral("Esperanto"), QStringLiteral("inglés")}},
        {"cboLanguagesLevel", 5, {QStringLiteral("nativo")}},
        {"cboComputerSkills", 21, {QStringLiteral("AutoCAD")}},
        {"cboComputerSkillsLevel", 3, {QStringLiteral("Experto")}},
    };
    for (const Case& c : cases) {
        const QStringList items = PageFixture::itemsOf(run.find<QComboBox>(c.combo));
        EXPECT_EQ(items.size(), c.proposals + c.added.size()) << c.combo << ": " << items.join('|').toStdString();
        for (const QString& value : c.added)
            EXPECT_EQ(items.count(value), 1) << c.combo << ": " << value.toStdString();
        // QSet compares letter case as well, so equal sizes mean no exact duplicate, even among
        // the proposals, which the total above could not tell.
        EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), items.size()) << c.combo;
    }
    // The item lists are in alphabetical order, the levels in the order proposed.
    const QStringList languages = PageFixture::itemsOf(run.find<QComboBox>("cboLanguages"));
    EXPECT_EQ(languages.first(), QStringLiteral("Alemán"));
    // By code point "Á" comes after "B", so a plain QString sort would fail here; the order has to
    // be the one of the language.
    EXPECT_LT(languages.indexOf(QStringLiteral("Árabe")), languages.indexOf(QStringLiteral("Búlgaro")));
    EXPECT_EQ(PageFixture::itemsOf(run.find<QComboBox>("cboLanguagesLevel")).mid(0, 2),
              (QStringList{QStringLiteral("Nativo"), QStringLiteral("Bilingüe")}));
}

TEST(LanguagesPage, ATypedLanguageJoinsTheListAndIsStored)
{
    PageFixture run("CPersonalInfoPage5");
    auto* language = run.find<QComboBox>("cboLanguages");
    auto* level = run.find<QComboBox>("cboLanguagesLevel");
    language->setEditText(QStringLiteral("Esperanto"));
    // The box is left before its list is read, as happens when a person moves on to the level.
    PageFixture::leave(language);
    level->setEditText(QStringLiteral("Básico"));
    PageFixture::leave(level);
    EXPECT_TRUE(PageFixture::itemsOf(language).contains(QStringLiteral("Esperanto")));
    EXPECT_TRUE(PageFixture::itemsOf(level).contains(QStringLiteral("Básico")));
    EXPECT_EQ(language->currentText(), QStringLiteral("Esperanto"));
    // Language and level typed one after the other belong to a single entry, made by typing in an
    // empty section without pressing New.
    EXPECT_EQ(run.find<RepeatableNavX>("LangNav")->count(), 1);
    run.save();
    EXPECT_EQ(run.career.occurrences(CareerLogTag::Languages), QStringList{QStringLiteral("^tEsperanto^zBásico")});
    // A section nobody typed in must not leave an empty occurrence behind.
    EXPECT_TRUE(run.career.occurrences(CareerLogTag::ComputerSkills).isEmpty());
}

TEST(LanguagesPage, SavesEachSectionAsTyped)
{
    struct Case {
        const char* what;
        const char* itemCombo;
        const char* item;
        const char* levelCombo;
        const char* level;
        int tag;
        const char* expected;
    };
    const Case cases[] = {
        {"language with its level", "cboLanguages", "Francés", "cboLanguagesLevel", "Intermedio",
         CareerLogTag::Languages, "^tFrancés^zIntermedio"},
        {"computer skill without level", "cboComputerSkills", "SAP", "cboComputerSkillsLevel", "",
         CareerLogTag::ComputerSkills, "^tSAP^z"},
        {"blanks around are dropped", "cboComputerSkills", " Excel ", "cboComputerSkillsLevel", " Alto",
         CareerLogTag::ComputerSkills, "^tExcel^zAlto"},
        {"a level alone is an occurrence too", "cboLanguages", "", "cboLanguagesLevel", "Nativo",
         CareerLogTag::Languages, "^t^zNativo"},
    };
    // A new page for each case keeps the log empty at the start, so the one-element list expected
    // below also rules out stray occurrences. The boxes are not left before save(), which has to
    // pick up their text itself. An empty half keeps its mark: "SAP" without level is stored as
    // "^tSAP^z".
    for (const Case& c : cases) {
        PageFixture run("CPersonalInfoPage5");
        run.find<QComboBox>(c.itemCombo)->setEditText(QString::fromUtf8(c.item));
        run.find<QComboBox>(c.levelCombo)->setEditText(QString::fromUtf8(c.level));
        run.save();
        EXPECT_EQ(run.career.occurrences(c.tag), QStringList{QString::fromUtf8(c.expected)}) << c.what;
    }
}

TEST(LanguagesPage, APublicationKeepsItsHiddenSubfieldsAndANewOneHasNone)
{
    PageFixture run("CPersonalInfoPage5", [](CareerLogFixture& career) {
        career.setAll(CareerLogTag::Publications,
                      {QStringLiteral("^aRuiz, A.^dSuelos calizos^sRevista de Edafología^y2019^zISSN 0000-0000")});
    });
    // Saving an untouched page must give back the same record, subfields without a visible box
    // included.
    const QString before = run.career.record();
    run.save();
    EXPECT_EQ(run.career.record(), before);

    // This edit goes to the stored publication; after New the same boxes belong to the second one,
    // so the order of the two steps decides which occurrence changes.
    run.find<QLineEdit>("txtPublicationsAuthors")->setText(QStringLiteral("Ruiz, A.; Gil, M."));
    run.find<RepeatableNavX>("PubNav")->button(RepeatableNavX::New)->click();
    // If txtZ kept its text after New, the ISSN of the first publication would be saved with the
    // second.
    EXPECT_EQ(run.find<QLineEdit>("txtZ")->text(), QString());
    run.find<QLineEdit>("txtPublicationsTitle")->setText(QStringLiteral("Riego por goteo"));
    run.save();
    const QStringList stored = run.career.occurrences(CareerLogTag::Publications);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], QStringLiteral("^aRuiz, A.; Gil, M.^dSuelos calizos^sRevista de Edafología^y2019^zISSN 0000-0000"));
    EXPECT_FALSE(stored[1].contains(QStringLiteral("ISSN"))) << stored[1].toStdString();
    EXPECT_TRUE(stored[1].contains(QStringLiteral("^dRiego por goteo"))) << stored[1].toStdString();
}

TEST(LanguagesPage, TheVariantWithoutPublicationsLeavesThemAlone)
{
    PageFixture run("CPersonalInfoPage5NoPubs", [](CareerLogFixture& career) {
        career.setAll(CareerLogTag::Publications, {QStringLiteral("^aRuiz, A.^dSuelos calizos")});
    });
    EXPECT_EQ(run.page->Title(), GString::rcString(41003));
    // With no boxes for publications, the save below has nothing to write for them and must not
    // take that as an empty section: the stored one has to come back unchanged.
    EXPECT_EQ(run.find<QLineEdit>("txtPublicationsAuthors"), nullptr);
    run.find<QComboBox>("cboComputerSkills")->setEditText(QStringLiteral("Excel"));
    run.save();
    EXPECT_EQ(run.career.occurrences(CareerLogTag::ComputerSkills), QStringList{QStringLiteral("^tExcel^z")});
    EXPECT_EQ(run.career.occurrences(CareerLogTag::Publications), QStringList{QStringLiteral("^aRuiz, A.^dSuelos calizos")});
}
