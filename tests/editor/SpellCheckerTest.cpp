// The spelling dialog over short documents with known mistakes.
#include "editor/CSpellChecker.h"
#include "editor/CTextSpeller.h"
#include "wordproc/TxTextControl.h"

#include "DialogDriver.h"
#include "OwnDataFolder.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct SpellFixture : ::testing::Test {
    SpellFixture()
    {
        TestSupport::installModalRecorder();
        TestSupport::modalRequests().clear();
    }
    ~SpellFixture() override { TestSupport::installModalRecorder(); }

    // The texts of the boxes shown so far.
    QStringList shown() const
    {
        QStringList texts;
        for (const auto& r : TestSupport::modalRequests())
            texts << r.text;
        return texts;
    }

    OwnDataFolder data;
    TxTextControl document;
};

} // namespace

TEST_F(SpellFixture, OffersTheSpanishLanguageByDefaultAndBothInTheList)
{
    CSpellChecker dialog;
    dialog.Create(&document);
    EXPECT_TRUE(dialog.dictionaryOpen());
    EXPECT_EQ(dialog.languages()->currentText(), QStringLiteral("Español"));
    EXPECT_EQ(dialog.languages()->count(), 2);
    EXPECT_EQ(dialog.languages()->itemText(0), QStringLiteral("Español"));
    EXPECT_FALSE(dialog.button("change")->isEnabled());
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(SpellFixture, NothingToCheckEndsAtOnce)
{
    const char* const texts[] = {"", "ONU OTAN 2024 3er", "El currículo está listo."};
    for (const char* text : texts) {
        TestSupport::modalRequests().clear();
        document.setPlainText(QString::fromUtf8(text));
        CSpellChecker dialog;
        dialog.Create(&document);
        dialog.Start();
        EXPECT_EQ(shown(), QStringList{QStringLiteral("¡La corrección ortográfica ha finalizado!")}) << text;
        EXPECT_TRUE(dialog.pendingWords().isEmpty()) << text;
    }
}

TEST_F(SpellFixture, WalksTheSpanishMistakesInOrderWithSuggestions)
{
    document.setPlainText(QStringLiteral("El candidto tiene esperiencia. Otro candidto, sin esperiencia.\nFin."));
    CSpellChecker dialog;
    dialog.Create(&document);
    dialog.Start();
    EXPECT_EQ(dialog.wordNotFound(), QStringLiteral("candidto"));
    EXPECT_EQ(document.textCursor().selectedText(), QStringLiteral("candidto"));
    EXPECT_EQ(document.textCursor().selectionStart(), 3);
    EXPECT_EQ(dialog.changeBox()->text(), QStringLiteral("candidato"));
    EXPECT_EQ(dialog.pendingWords(), (QStringList{"esperiencia", "candidto", "esperiencia"}));

    dialog.Change(0);   // the first only
    EXPECT_EQ(dialog.wordNotFound(), QStringLiteral("esperiencia"));
    EXPECT_EQ(dialog.changeBox()->text(), QStringLiteral("experiencia"));
    dialog.Change(1);   // both
    EXPECT_EQ(dialog.wordNotFound(), QStringLiteral("candidto"));
    EXPECT_EQ(document.textCursor().selectedText(), QStringLiteral("candidto"));
    dialog.Ignore(0);
    EXPECT_EQ(document.toPlainText(),
              QStringLiteral("El candidato tiene experiencia. Otro candidto, sin experiencia.\nFin."));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("¡La corrección ortográfica ha finalizado!")});
}

TEST_F(SpellFixture, AddressesAreNotOfferedAsMistakes)
{
    document.setPlainText(QStringLiteral("Escríbeme a ana.perez@correo.es o visita https://www.anaperez.es/trabajos, "
                                         "www.portafolioana.com y linkedin.com/in/anaperezruiz.\nEl candidto."));
    CSpellChecker dialog;
    dialog.Create(&document);
    dialog.Start();
    EXPECT_EQ(dialog.wordNotFound(), QStringLiteral("candidto"));
    EXPECT_TRUE(dialog.pendingWords().isEmpty()) << dialog.pendingWords().join(u' ').toStdString();
}

TEST_F(SpellFixture, IgnoreAllSkipsEveryOccurrenceAndIgnoreOnlyOne)
{
    for (const int index : {0, 1}) {
        TestSupport::modalRequests().clear();
        document.setPlainText(QStringLiteral("zzqx uno zzqx dos zzqx"));
        CSpellChecker dialog;
        dialog.Create(&document);
        dialog.Start();
        dialog.Ignore(index);
        if (index == 1) {
            EXPECT_EQ(shown().size(), 1);
        } else {
            EXPECT_EQ(dialog.wordNotFound(), QStringLiteral("zzqx"));
            EXPECT_EQ(document.textCursor().selectionStart(), 9);
            EXPECT_EQ(dialog.pendingWords().size(), 1);
        }
    }
}

TEST_F(SpellFixture, ChangeAllWithAReplacementHoldingTheWordReplacesEachOnce)
{
    document.setPlainText(QStringLiteral("zzqx y zzqx"));
    CSpellChecker dialog;
    dialog.Create(&document);
    dialog.Start();
    dialog.changeBox()->setText(QStringLiteral("azzqxa"));
    dialog.Change(1);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("azzqxa y azzqxa"));
}

TEST_F(SpellFixture, AWordWithoutSuggestionsShowsItselfInTheChangeBox)
{
    document.setPlainText(QStringLiteral("Hola qqqqzzzzxxxx."));
    CSpellChecker dialog;
    dialog.Create(&document);
    dialog.Start();
    EXPECT_EQ(dialog.changeBox()->text(), QStringLiteral("qqqqzzzzxxxx"));
    ASSERT_EQ(dialog.suggestions()->count(), 1);
    EXPECT_EQ(dialog.suggestions()->item(0)->text(), QStringLiteral("No hay sugerencias"));
    EXPECT_FALSE(dialog.suggestions()->isEnabled());
}

TEST_F(SpellFixture, EnglishTextAfterChoosingTheLanguage)
{
    document.setPlainText(QStringLiteral("The manager is resposible for the sales teams and their budjet."));
    CSpellChecker dialog;
    dialog.Create(&document);
    dialog.chooseLanguage(QStringLiteral("Inglés (Americano)"));
    dialog.Start();
    EXPECT_EQ(dialog.wordNotFound(), QStringLiteral("resposible"));
    EXPECT_EQ(dialog.changeBox()->text(), QStringLiteral("responsible"));
    EXPECT_EQ(dialog.pendingWords(), QStringList{QStringLiteral("budjet")});
}

TEST_F(SpellFixture, AddedWordsPassFromThenOnAndLiveInTheUserDictionary)
{
    document.setPlainText(QStringLiteral("Trabajé en Brandelmosquin y en Brandelmosquin."));
    {
        CSpellChecker dialog;
        dialog.Create(&document);
        dialog.Start();
        ASSERT_EQ(dialog.wordNotFound(), QStringLiteral("Brandelmosquin"));
        dialog.Add();
        EXPECT_TRUE(dialog.pendingWords().isEmpty());
    }
    QFile custom(GApp::LexPath() + QStringLiteral("custom.dic"));
    ASSERT_TRUE(custom.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(custom.readAll()).contains(QStringLiteral("Brandelmosquin")));
    TestSupport::modalRequests().clear();
    CSpellChecker again;
    again.Create(&document);
    again.Start();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("¡La corrección ortográfica ha finalizado!")});
}

TEST_F(SpellFixture, ClosingPutsTheCaretBack)
{
    document.setPlainText(QStringLiteral("Uno dos tres candidto."));
    QTextCursor c = document.textCursor();
    c.setPosition(8);
    document.setTextCursor(c);
    {
        CSpellChecker dialog;
        dialog.Create(&document);
        dialog.Start();
        EXPECT_EQ(document.textCursor().selectionStart(), 13);
    }
    EXPECT_EQ(document.textCursor().position(), 8);
    EXPECT_FALSE(document.textCursor().hasSelection());
}

TEST_F(SpellFixture, TheSpellingCommandsOpenTheDialogOnTheirDocument)
{
    document.setPlainText(QStringLiteral("Un candidto."));
    CTextSpeller speller;
    speller.Create(QVariant::fromValue(static_cast<QObject*>(&document)));
    QString shownWord;
    DialogDriver::whenShown([&] {
        auto* dialog = qobject_cast<CSpellChecker*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->button("start")->click();
        shownWord = dialog->wordNotFound();
        dialog->button("stop")->click();
    });
    speller.exe();
    EXPECT_EQ(shownWord, QStringLiteral("candidto"));
    EXPECT_EQ(document.textCursor().position(), 0);
}
