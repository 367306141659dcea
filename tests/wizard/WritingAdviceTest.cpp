#include "RecordingReporters.h"

#include "core/GString.h"
#include "services/GApp.h"
#include "widgets/html/HtmlView.h"
#include "wizard/CMistakeComposite.h"
#include "wizard/CNoIsisForbiddenChars.h"
#include "wizard/CSimpleHelp.h"
#include "wizard/CSpellMistake.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/GAdviceLanguage.h"
#include "wizard/GCheckContext.h"
#include "wizard/GHelp.h"
#include "wizard/GReporter.h"
#include "wizard/GSemanticMistakes.h"
#include "wizard/ISemanticMistake.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// The profile's checks as the profile page makes them.
std::shared_ptr<ISemanticMistake> profileChecks(const std::shared_ptr<IHelpWindow>& help)
{
    auto checks = std::make_shared<CMistakeComposite>();
    checks->Create(GReporter::makeNullReporter(), GReporter::makeNoErrorReporter(help));
    checks->Add(GSemanticMistakes::makeLongProfile(help, true));
    checks->Add(GSemanticMistakes::makeHasPersonalPronouns(help));
    checks->Add(GSemanticMistakes::makeHasBulletLikeChars(help, true));
    checks->Add(GSemanticMistakes::makeMisspelling(help, true));
    return checks;
}

// Two boxes of a page with their topics, the first carrying the profile's checks.
struct AdvicePage {
    std::shared_ptr<CSimpleHelp> help = std::make_shared<CSimpleHelp>();
    QWidget form;
    QPlainTextEdit* profile = new QPlainTextEdit(&form);
    QLineEdit* other = new QLineEdit(&form);
    CVRestrictedTextbox wrapper;

    AdvicePage()
    {
        profile->setProperty("Tag", QStringLiteral("340"));
        other->setProperty("Tag", QStringLiteral("339"));
        wrapper.Create(profile, std::make_shared<CNoIsisForbiddenChars>(), profileChecks(help));
        help->setControlInUse(profile);
        help->showHelp(340);
    }
    QString shown() const { return help->browser()->plainText(); }
    // Sets the profile's text as the window does; true once the pane shows the
    // expected text (the spelling arrives from its own thread).
    bool write(const QString& text, const QString& expected)
    {
        wrapper.setText(text);
        return waitFor([&] { return shown().contains(expected); });
    }
};

QString repeated(const QString& sentence, int length)
{
    QString text;
    while (text.size() < length)
        text += sentence;
    return text;
}

} // namespace

TEST(WritingAdvice, TheProfilesAdviceIsShownInSpanishUntilTheTextIsRight)
{
    const AdviceLanguage spanish(QLocale::Spanish);
    AdvicePage page;
    ASSERT_TRUE(page.shown().contains(QStringLiteral("Perfil profesional")));
    struct Case {
        const char* what;
        QString text;
        const char* heading; // nullptr: the normal help
        const char* more;
    };
    const QString caps = QStringLiteral("RESPONSABLE DE ALMACÉN CON AMPLIA ESPERIENCIA. ");
    const Case cases[] = {
        {"the issue's profile: too long first",
         caps + repeated(QStringLiteral("Yo tengo esperiencia en logística y yo también atencion al cliente. "
                                        "I managed a team of five. "), 700),
         "Tu perfil es demasiado largo", "No debería pasar de diez líneas"},
        {"repeating yo", caps + QStringLiteral("Yo tengo esperiencia y yo también atencion al cliente."),
         "Evita los pronombres personales, como yo, me o mi", "«conmigo»"},
        {"in English", QStringLiteral("I managed a team of five."), "Evita los pronombres personales", "«my»"},
        {"misspelt", caps + QStringLiteral("Tengo esperiencia en logística, tambien atencion al cliente."),
         "Posibles faltas de ortografía", "experiencia"},
        {"right", caps + QStringLiteral("Tengo experiencia en logística y también en atención al cliente."), nullptr,
         "Perfil profesional"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(page.write(c.text, QString::fromUtf8(c.heading ? c.heading : c.more))) << c.what;
        const QString shown = page.shown();
        if (c.heading) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.heading))) << c.what << "\n" << shown.toStdString();
            EXPECT_FALSE(page.help->shownAdvice().isEmpty()) << c.what;
        } else {
            EXPECT_TRUE(page.help->shownAdvice().isEmpty()) << c.what;
        }
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.more))) << c.what << "\n" << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("Your"))) << c.what;
        EXPECT_TRUE(shown.contains(QStringLiteral("Ayuda de Brandelmosquin"))) << c.what << ": the pane's own frame";
    }
    // The spelling advice names every doubtful word with its corrections.
    EXPECT_TRUE(page.write(QStringLiteral("Tengo esperiencia y tambien atencion."), QStringLiteral("tambien")));
    const QString spelling = page.shown();
    for (const char* word : {"esperiencia", "tambien", "atencion", "también", "atención",
                             "Estas palabras podrían estar mal escritas", "Posibles correcciones"})
        EXPECT_TRUE(spelling.contains(QString::fromUtf8(word))) << word << "\n" << spelling.toStdString();
}

TEST(WritingAdvice, TheAdviceOfABoxShowsWhileTheBoxIsInUse)
{
    const AdviceLanguage spanish(QLocale::Spanish);
    AdvicePage page;
    page.help->setControlInUse(page.other);
    page.help->showHelp(339);
    // The window sets the profile's text while the person works elsewhere.
    page.wrapper.setText(QStringLiteral("Yo dirijo el equipo."));
    EXPECT_TRUE(page.shown().contains(QStringLiteral("Experiencia laboral")));
    EXPECT_TRUE(page.help->shownAdvice().isEmpty());
    page.help->setControlInUse(page.profile);
    page.help->showHelp(340);
    EXPECT_TRUE(page.shown().contains(QStringLiteral("Evita los pronombres personales")));
    page.help->setControlInUse(page.other);
    page.help->showHelp(339);
    EXPECT_TRUE(page.shown().contains(QStringLiteral("Experiencia laboral")));
    page.help->setControlInUse(page.profile);
    page.help->showHelp(340);
    EXPECT_TRUE(page.write(QStringLiteral("Dirijo el equipo."), QStringLiteral("Perfil profesional")));
    EXPECT_TRUE(page.help->shownAdvice().isEmpty());
}

TEST(WritingAdvice, AFailingCheckLeavesTheFocusWhereItIs)
{
    AdvicePage page;
    page.form.show();
    QApplication::setActiveWindow(&page.form);
    page.other->setFocus();
    ASSERT_TRUE(page.other->hasFocus());
    page.wrapper.setText(QStringLiteral("I lead it. ") + repeated(QStringLiteral("x"), 700));
    EXPECT_TRUE(page.other->hasFocus());
    EXPECT_FALSE(page.profile->hasFocus());
}

TEST(WritingAdvice, TheUSEditionsKeepTheEnglishAdvice)
{
    const AdviceLanguage english(QLocale::English);
    EXPECT_FALSE(GAdviceLanguage::spanish());
    EXPECT_EQ(GAdviceLanguage::textId(10023), 10023);
    EXPECT_EQ(GAdviceLanguage::lexiconId(), 8740);
    AdvicePage page;
    EXPECT_TRUE(page.write(QStringLiteral("Then I led it."), QStringLiteral("Avoid personal pronouns")))
        << page.shown().toStdString();
    // "yo" is no English pronoun.
    const auto pronouns = GSemanticMistakes::makeHasPersonalPronouns(nullptr);
    EXPECT_TRUE(pronouns->IsOk(QStringLiteral("Worked with yo and mi team")));
}

TEST(WritingAdvice, EverySpanishAdviceHasItsOwnTextAndHeading)
{
    const AdviceLanguage spanish(QLocale::Spanish);
    EXPECT_EQ(GAdviceLanguage::lexiconId(), 8741);
    for (int id : {10004, 10005, 10006, 10007, 10021, 10022, 10023, 10024, 10025, 10026, 10028, 10029, 10030}) {
        const int text = GAdviceLanguage::textId(id);
        const int heading = GAdviceLanguage::textId(id + 1000);
        ASSERT_TRUE(GString::hasString(text)) << id;
        ASSERT_TRUE(GString::hasString(heading)) << id;
        EXPECT_NE(GString::rcString(text), GString::rcString(id)) << id;
        EXPECT_NE(GString::rcString(heading), GString::rcString(id + 1000)) << id;
        const QString page = GReporter::adviceHtml(id);
        EXPECT_TRUE(page.contains(GString::rcString(heading))) << id;
        EXPECT_FALSE(page.contains(QStringLiteral("<p></p>"))) << id;
        // No bare addresses of a site nobody can reach from here.
        EXPECT_FALSE(page.contains(QStringLiteral("http"))) << id;
    }
    EXPECT_TRUE(GReporter::adviceHtml(10003).contains(QStringLiteral("Vas por buen camino")));
    for (int id : {12000, 12001, 12002})
        EXPECT_TRUE(GString::hasString(GAdviceLanguage::textId(id))) << id;
}

TEST(WritingAdvice, SpanishPronounsBesideTheEnglishOnes)
{
    const AdviceLanguage spanish(QLocale::Spanish);
    const auto pronouns = GSemanticMistakes::makeHasPersonalPronouns(nullptr);
    struct Case {
        const char* text;
        bool passes;
    };
    const Case cases[] = {
        {"Yo dirigí el equipo", false},
        {"Dirigí el equipo y yo\r\nllevé las cuentas", false},
        {"Con mi equipo vendimos más", false},
        {"Todos mis logros", false},
        {"Quien trabaja conmigo sabe", false},
        {"Ella me\tcontrató", false},
        {"Then I led it", false},
        {"Dirigí el equipo", true},          // verbs are left alone
        {"Mi equipo vendió más", true},       // no blank before it, as "My duties"
        {"Desde mayo de 2020 en Mayo Ltd.", true},
        {"El mismo día, misión cumplida", true},
        {"Trabajo con mi", true},             // at the very end of the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(pronouns->IsOk(QString::fromUtf8(c.text)), c.passes) << c.text;
}

TEST(WritingAdvice, SpanishTextIsSpeltWithTheSpanishDictionaryAndTheUsersWords)
{
    const AdviceLanguage spanish(QLocale::Spanish);
    QDir().mkpath(GApp::LexPath());
    QFile user(GApp::LexPath() + "custom.dic");
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("Brandelmosquin\n");
    user.close();
    {
        auto check = std::make_shared<CSpellMistake>();
        auto error = std::make_shared<RecordingReporter>();
        check->Create(error, std::make_shared<RecordingReporter>());
        ASSERT_TRUE(check->DictionariesOpen());
        EXPECT_TRUE(check->IsOk(QStringLiteral("Atención al cliente también en Brandelmosquin")));
        EXPECT_FALSE(check->IsOk(QStringLiteral("Tengo esperiencia")));
        EXPECT_EQ(check->Misspelled(), QStringList{"esperiencia"});
        EXPECT_TRUE(check->ReportText().startsWith(
            QStringLiteral("Estas palabras podrían estar mal escritas: <b>esperiencia</b>. \r\n\r\n")))
            << check->ReportText().toStdString();
        EXPECT_TRUE(check->ReportText().contains(QStringLiteral("<b>Posibles correcciones:</b> experiencia")));
    }
    QFile::remove(GApp::LexPath() + "custom.dic");
}

TEST(WritingAdvice, SpellingInsideABoxNeverWaitsForTheDictionary)
{
    const AdviceLanguage spanish(QLocale::Spanish);
    auto check = std::make_shared<CSpellMistake>();
    auto error = std::make_shared<RecordingReporter>();
    check->Create(error, std::make_shared<RecordingReporter>());
    QWidget box;
    int checkedAgain = 0;
    const QString text = QStringLiteral("Experiencia en ventas y atencion al cliente, sin esperiencia");
    {
        const GCheckContext::Scope scope(&box, [&] { ++checkedAgain; });
        EXPECT_FALSE(check->IsOk(text)); // not judged yet
        EXPECT_TRUE(check->Pending());
        check->Report();
        EXPECT_EQ(error->reports, QStringList{QString()}) << "nothing to report before the words arrive";
    }
    ASSERT_TRUE(waitFor([&] { return checkedAgain > 0; }));
    EXPECT_EQ(checkedAgain, 1);
    const GCheckContext::Scope scope(&box, [&] { ++checkedAgain; });
    EXPECT_FALSE(check->IsOk(text)); // judged now, from what has arrived
    EXPECT_FALSE(check->Pending());
    EXPECT_EQ(check->Misspelled(), (QStringList{"atencion", "esperiencia"}));
    check->Report();
    ASSERT_EQ(error->reports.size(), 2);
    EXPECT_TRUE(error->reports.last().contains(QStringLiteral("<b>atencion</b>, <b>esperiencia</b>.")));
    EXPECT_EQ(checkedAgain, 1);
}

TEST(WritingAdvice, TheHelpFollowsTheControlInUse)
{
    QWidget form;
    auto* heading = new QLabel(&form);
    heading->setProperty("Tag", QStringLiteral("340"));
    auto* profile = new QPlainTextEdit(&form);
    profile->setProperty("Tag", QStringLiteral("340"));
    auto* job = new QLineEdit(&form);
    job->setProperty("Tag", QStringLiteral("339"));
    auto* next = new QLineEdit; // outside the page, as the wizard's buttons
    form.show();
    QApplication::setActiveWindow(&form);
    // Nothing used yet: the page's first topic, not its smallest.
    EXPECT_EQ(GHelp::topicOf(GHelp::controlInUse(&form)), 340);
    job->setFocus();
    EXPECT_EQ(GHelp::controlInUse(&form), job);
    profile->setFocus();
    EXPECT_EQ(GHelp::controlInUse(&form), profile);
    // A window the page opened (a phrase picker) keeps the box it was opened for.
    QDialog picker(&form);
    auto* phrase = new QLineEdit(&picker);
    picker.show();
    QApplication::setActiveWindow(&picker);
    phrase->setFocus();
    ASSERT_FALSE(form.isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(GHelp::controlInUse(&form), profile);
    EXPECT_EQ(GHelp::topicOf(GHelp::controlInUse(&form)), 340);
    delete next;
}
