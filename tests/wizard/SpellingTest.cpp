#include "RecordingReporters.h"

#include "platform/spell/SpellChecker.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "wizard/CDynamicHelpReporter.h"
#include "wizard/CSpellMistake.h"
#include "wizard/GSemanticMistakes.h"
#include "wizard/ISemanticMistake.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<CSpellMistake> spellingCheck(std::shared_ptr<RecordingReporter>& error,
                                             std::shared_ptr<RecordingReporter>& normal)
{
    auto check = std::make_shared<CSpellMistake>();
    error = std::make_shared<RecordingReporter>();
    normal = std::make_shared<RecordingReporter>();
    check->Create(error, normal);
    return check;
}

} // namespace

TEST(SpellChecker, OpensTheInstalledDictionariesByLexiconName)
{
    struct Case {
        const char* lexicon;
        const char* known;
        const char* unknown;
    };
    const Case cases[] = {
        {"spellUs.lex", "managed", "mangaed"},
        {"spellESP.lex", "currículum", "curículum"},
        {"SPELLESP.LEX", "año", "anyo"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SpellChecker checker;
        ASSERT_TRUE(checker.OpenDictionaries(dir.filePath("lex/") + c.lexicon, dir.filePath("custom.dic")))
            << c.lexicon;
        EXPECT_TRUE(checker.CheckWord(QString::fromUtf8(c.known))) << c.lexicon;
        EXPECT_FALSE(checker.CheckWord(QString::fromUtf8(c.unknown))) << c.lexicon;
        EXPECT_FALSE(checker.Suggestion(QString::fromUtf8(c.unknown), 0).isEmpty()) << c.lexicon;
    }
    SpellChecker none;
    EXPECT_FALSE(none.OpenDictionaries(dir.filePath("spellKlingon.lex"), dir.filePath("custom.dic")));
    EXPECT_FALSE(SpellChecker::lexiconAvailable(dir.filePath("spellKlingon.lex")));
    EXPECT_TRUE(SpellChecker::lexiconAvailable("C:\\Programa\\lex\\spellUs.lex"));
}

TEST(SpellChecker, SpanishSuggestions)
{
    QTemporaryDir dir;
    SpellChecker checker;
    ASSERT_TRUE(checker.OpenDictionaries(dir.filePath("spellESP.lex"), dir.filePath("custom.dic")));
    QStringList found;
    for (int i = 0; !checker.Suggestion(QStringLiteral("experincia"), i).isEmpty(); ++i)
        found.append(checker.Suggestion(QStringLiteral("experincia"), i));
    EXPECT_EQ(found, (QStringList{"experiencia", "pertinencia", "peripecia"}));
}

TEST(SpellChecker, SuggestionsEndWithAnEmptyText)
{
    QTemporaryDir dir;
    SpellChecker checker;
    ASSERT_TRUE(checker.OpenDictionaries(dir.filePath("spellUs.lex"), dir.filePath("custom.dic")));
    int count = 0;
    while (!checker.Suggestion("recieve", count).isEmpty())
        ++count;
    EXPECT_GT(count, 0);
    EXPECT_EQ(checker.Suggestion("recieve", 0), "receive");
    EXPECT_TRUE(checker.Suggestion("recieve", -1).isEmpty());
}

TEST(SpellChecker, UserDictionaryIsAPlainWordList)
{
    QTemporaryDir dir;
    const QString user = dir.filePath("custom.dic");
    {
        QFile file(user);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Brandelmosquin\nPondril");
    }
    SpellChecker checker;
    ASSERT_TRUE(checker.OpenDictionaries(dir.filePath("spellUs.lex"), user));
    EXPECT_TRUE(checker.CheckWord("Brandelmosquin"));
    EXPECT_FALSE(checker.CheckWord("Quillwise"));
    EXPECT_TRUE(checker.AddWord("Quillwise"));
    EXPECT_TRUE(checker.CheckWord("Quillwise"));
    QFile file(user);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Brandelmosquin\nPondril\nQuillwise\n"));

    SpellChecker reopened;
    ASSERT_TRUE(reopened.OpenDictionaries(dir.filePath("spellUs.lex"), user));
    EXPECT_TRUE(reopened.CheckWord("Quillwise"));
}

TEST(SpellChecker, MissingUserDictionaryIsMadeOnTheFirstWord)
{
    QTemporaryDir dir;
    const QString user = dir.filePath("custom.dic");
    SpellChecker checker;
    ASSERT_TRUE(checker.OpenDictionaries(dir.filePath("spellESP.lex"), user));
    EXPECT_FALSE(QFile::exists(user));
    EXPECT_TRUE(checker.AddWord(QStringLiteral("Brandelmosquín")));
    EXPECT_TRUE(checker.CheckWord(QStringLiteral("Brandelmosquín")));
    EXPECT_TRUE(QFile::exists(user));
}

TEST(SpellChecker, WithoutDictionaryEveryWordPasses)
{
    SpellChecker checker;
    EXPECT_FALSE(checker.IsOpen());
    EXPECT_TRUE(checker.CheckWord("xqzt"));
    EXPECT_TRUE(checker.Suggestion("xqzt", 0).isEmpty());
}

TEST(SpellMistake, ReportsTwoMisspeltWordsWithSuggestions)
{
    std::shared_ptr<RecordingReporter> error, normal;
    const auto check = spellingCheck(error, normal);
    ASSERT_TRUE(check->DictionariesOpen());
    EXPECT_FALSE(check->IsOk("Managed the departmnt and recieved awards"));
    EXPECT_EQ(check->Misspelled(), (QStringList{"departmnt", "recieved"}));
    EXPECT_EQ(check->ReportText(),
              "The following words seem to be mispelled: <b>departmnt</b>, <b>recieved</b>. \r\n\r\n"
              "<b>Misspelled word:</b> departmnt\r\n"
              "<b>Possible corrections:</b> department. \r\n\r\n"
              "<b>Misspelled word:</b> recieved\r\n"
              "<b>Possible corrections:</b> received, relieved, reprieved, retrieved, revved. \r\n\r\n");
    const QString report = check->ReportText();
    EXPECT_TRUE(normal->reports.isEmpty());
    check->Report();
    EXPECT_EQ(error->reports, QStringList{report});
}

TEST(SpellMistake, WordsItNeverReports)
{
    std::shared_ptr<RecordingReporter> error, normal;
    const auto check = spellingCheck(error, normal);
    struct Case {
        const char* name;
        const char* text;
        bool passes;
    };
    const Case cases[] = {
        {"misspelt word in capitals", "Worked at XQZTCORP", true},
        {"word starting with a digit", "Led 3rd-party and 12xqzt projects", true},
        {"the pronoun I", "I led it", true},
        {"empty", "", true},
        {"separators only", " ,;.:*+()[]{}<>/\\~_#| ?! ", true},
        {"hyphen joins two known words", "well-known", true},
        {"hyphen splits a misspelt half", "well-knwon", false},
        {"apostrophe kept inside the word", "don't", true},
        {"misspelt word after an apostrophe", "dont'xqzt", false},
        {"e-mail address", "Write to xqzt.vbnm@qwzx-mail.com today", true},
        {"mailto address", "mailto:xqzt@qwzx.org", true},
        {"web address with its scheme", "See https://qwzx.example.net/xqzt?id=3 now", true},
        {"web address with www", "See www.qwzxv.es/xqzt.", true},
        {"bare host with a path", "linkedin.com/in/xqztvbnm", true},
        {"address closing a sentence", "Reach me at xqzt@qwzx.com.", true},
        {"misspelt word beside an address", "Wrte to xqzt@qwzx.com", false},
        {"capitalised domain is a missing blank", "Managed it.Xqzt", false},
    };
    for (const auto& c : cases) {
        normal->reports.clear();
        EXPECT_EQ(check->IsOk(QString::fromUtf8(c.text)), c.passes) << c.name;
        EXPECT_EQ(normal->reports.size(), c.passes ? 1 : 0) << c.name;
        if (c.passes) {
            EXPECT_TRUE(check->ReportText().isEmpty()) << c.name;
        }
    }
}

TEST(SpellMistake, RepeatsAreListedTwice)
{
    std::shared_ptr<RecordingReporter> error, normal;
    const auto check = spellingCheck(error, normal);
    EXPECT_FALSE(check->IsOk("recieved and recieved"));
    EXPECT_EQ(check->Misspelled(), (QStringList{"recieved", "recieved"}));
    EXPECT_EQ(check->ReportText().count("<b>Misspelled word:</b> recieved"), 2);
    EXPECT_TRUE(check->ReportText().contains("<b>recieved</b>, <b>recieved</b>. "));
}

TEST(SpellMistake, AWordWithoutSuggestions)
{
    std::shared_ptr<RecordingReporter> error, normal;
    const auto check = spellingCheck(error, normal);
    EXPECT_FALSE(check->IsOk("qxzvbnmqwrtpsdfg"));
    EXPECT_TRUE(check->ReportText().contains(
        "<b>Misspelled word:</b> qxzvbnmqwrtpsdfg\r\n<b>Possible corrections:</b> no hay sugerencias\r\n\r\n\r\n"))
        << check->ReportText().toStdString();
}

TEST(SpellMistake, UsesTheUsersOwnWords)
{
    QFile file(GApp::LexPath() + "custom.dic");
    QDir().mkpath(GApp::LexPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Brandelmosquin\n");
    file.close();
    std::shared_ptr<RecordingReporter> error, normal;
    const auto check = spellingCheck(error, normal);
    EXPECT_TRUE(check->IsOk("Brandelmosquin"));
    QFile::remove(GApp::LexPath() + "custom.dic");
}

TEST(SpellMistake, MisspellingMakerWritesTheReportAsItsPage)
{
    auto help = std::make_shared<RecordingHelpWindow>();
    const auto check = GSemanticMistakes::makeMisspelling(help, true);
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->IsOk("departmnt recieved"));
    check->Report();
    const auto* reporter = dynamic_cast<CDynamicHelpReporter*>(check->ErrorReporter().get());
    ASSERT_TRUE(reporter);
    QFile page(GFileSystem::deUrlifyPath(reporter->PageUrl()));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains("Misspellings</h3><p>The following words seem to be mispelled: "
                              "<b>departmnt</b>, <b>recieved</b>. \r<br>\r<br><b>Misspelled word:</b> departmnt\r<br>"))
        << html.toStdString();
}
