#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "model/careerdata/CName.h"
#include "model/careerdata/IGreeting.h"
#include "model/careerdata/IVersion.h"
#include "controls/HyperLabel.h"
#include "core/GString.h"
#include "mail/UEmailSettings.h"
#include "printing/UPaperSize.h"
#include "services/CRegistry.h"
#include "shell/CBaseVersion.h"
#include "shell/CGreetingES.h"
#include "shell/CGreetingUS.h"
#include "shell/CGreetingsConfView.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UGreetingsPreferencesView.h"
#include "shell/UResumeSettings.h"
#include "shell/UTabbedOptionsPanel.h"

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

QString optionsTestStr(const char16_t* text) { return QString::fromUtf16(text); }

void store(const QString& name, const QVariant& value)
{
    CRegistry registry;
    ASSERT_TRUE(registry.OpenKey(GApp::RegistryRootKey()));
    if (value.typeId() == QMetaType::QString)
        registry.WriteString(name, value.toString());
    else
        registry.WriteLong(name, value.toInt());
}

bool stored(const QString& name) { return CRegistry().ValueExists(GApp::RegistryRootKey(), name, CRegistry().RootKey()); }

QString readString(const QString& name)
{
    CRegistry registry;
    registry.OpenKeyReadOnly(GApp::RegistryRootKey());
    return registry.ReadString(name);
}

qint32 readLong(const QString& name)
{
    CRegistry registry;
    registry.OpenKeyReadOnly(GApp::RegistryRootKey());
    return registry.ReadLong(name);
}

// A settings key of the test's own and the Spanish edition in force.
struct SettingsFixture : ::testing::Test {
    TempRegistry registry;
    OwnDataFolder data;
    void SetUp() override
    {
        GApp::loadFromRegistry();
        GApp::createKey();
        GVersionTesting::setCurrent(std::make_shared<CVersionES>());
    }
    void TearDown() override { GVersionTesting::setCurrent(nullptr); }
};

CName nameOf(const QString& first, const QString& last, int gender)
{
    CName name;
    name.Create(first, last, QString(), QString(), static_cast<EGender>(gender));
    return name;
}

// Types as the user does, so the box reports an edit.
void typeInto(QLineEdit* box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

} // namespace

using Salutations = SettingsFixture;

TEST_F(Salutations, BothMakersByGenderWithAndWithoutTheUsersTemplates)
{
    store(QStringLiteral("GenericTemplate"), QStringLiteral("A la atención de {name} {surname}"));
    store(QStringLiteral("MaleTemplate"), QStringLiteral("Estimado Sr. {surname}"));
    store(QStringLiteral("FemaleTemplate"), QString());
    struct Case {
        const char* row;
        bool english;
        bool own;
        int gender;
        const char16_t* last;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"en male", true, false, 0, u"Smith", u"Dear Mr. Smith"},
        {"en female", true, false, 1, u"Smith", u"Dear Ms. Smith"},
        {"en generic", true, false, 2, u"Smith", u"Dear Sir / Madam"},
        {"en other is female", true, false, 3, u"Smith", u"Dear Ms. Smith"},
        {"en no surname keeps the blank", true, false, 0, u"", u"Dear Mr. "},
        {"es male", false, false, 0, u"Gil", u"Estimado Sr. Gil:"},
        {"es generic", false, false, 2, u"Gil", u"Estimados señores:"},
        {"es female", false, false, 1, u"Gil", u"Estimada Sra. Gil:"},
        {"es other", false, false, 3, u"Gil", u"Estimada Sra. Gil:"},
        {"es no surname greets generically", false, false, 1, u" ", u"Estimados señores:"},
        {"own no surname keeps the template", false, true, 0, u"", u"Estimado Sr. "},
        {"own male", false, true, 0, u"Gil", u"Estimado Sr. Gil"},
        {"own generic", true, true, 2, u"Gil", u"A la atención de Ana Gil"},
        {"own empty female gives nothing", true, true, 1, u"Gil", u""},
        {"own empty female, other gender", false, true, 3, u"Gil", u""},
    };
    for (const auto& c : cases) {
        store(QStringLiteral("HasUserDefinedTemplates"), c.own ? 1 : 0);
        std::unique_ptr<IGreeting> maker(c.english ? static_cast<IGreeting*>(new CGreetingUS) : new CGreetingES);
        EXPECT_EQ(maker->HasUserDefinedTemplates(), c.own) << c.row;
        EXPECT_EQ(maker->Exec(nameOf(QStringLiteral("Ana"), optionsTestStr(c.last), c.gender)), optionsTestStr(c.expected)) << c.row;
    }
}

TEST_F(Salutations, TemplateAccessorsChangeOnlyTheMakersCopy)
{
    CGreetingUS maker;
    EXPECT_EQ(maker.DefaultMaleTemplate(), QStringLiteral("Dear Mr. {surname}"));
    maker.setDefaultMaleTemplate(QStringLiteral("Hi {name}"));
    EXPECT_EQ(maker.Exec(nameOf(QStringLiteral("Bo"), QStringLiteral("Lee"), 0)), QStringLiteral("Hi Bo"));
    maker.setUserDefinedMaleTemplate(QStringLiteral("Yo {surname}"));
    EXPECT_FALSE(stored(QStringLiteral("MaleTemplate")));
    EXPECT_EQ(CGreetingUS().DefaultMaleTemplate(), QStringLiteral("Dear Mr. {surname}"));
}

TEST_F(Salutations, PlaceholdersAreShownInSpanishAndStoredInTheirOwnForm)
{
    UGreetingsPreferencesView view;
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"Dear Mr. {surname}", "Dear Mr. {apellidos}"},
        {"Hola {name} {surname}", "Hola {nombre} {apellidos}"},
        {"{surname}{name}{surname}", "{apellidos}{nombre}{apellidos}"},
        {"Muy señor mío", "Muy señor mío"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view.localizeMetaStrings(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_EQ(view.unlocalizeMetaStrings(QString::fromUtf8(c.shown)), QString::fromUtf8(c.stored)) << c.stored;
    }
    // The explanation names the shown placeholders.
    EXPECT_TRUE(view.Explanation().contains(QStringLiteral("Nombre: [b]{nombre}[/b]")));
    EXPECT_EQ(view.txtMale()->text(), QStringLiteral("Estimado Sr. {apellidos}:"));
    EXPECT_EQ(view.txtFemale()->text(), QStringLiteral("Estimada Sra. {apellidos}:"));
}

TEST_F(Salutations, TheViewStoresWhatWasTypedWhenTheFocusLeavesItOrOnSave)
{
    QWidget window;
    auto* view = new UGreetingsPreferencesView(&window);
    auto* elsewhere = new QLineEdit(&window);
    view->setGeometry(0, 0, 600, 420);
    elsewhere->setGeometry(0, 430, 100, 20);
    window.show();
    QApplication::setActiveWindow(&window);
    view->loadLocaleDefaults();

    // Visiting and leaving without typing stores nothing.
    view->txtMale()->setFocus();
    elsewhere->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(stored(QStringLiteral("HasUserDefinedTemplates")));

    // Typed, then left: stored as Guardar would, placeholders in their own form, blanks trimmed.
    view->txtMale()->setFocus();
    view->txtMale()->clear();
    typeInto(view->txtMale(), QStringLiteral("  Estimado Sr. {apellidos}  "));
    view->txtFemale()->setText(QString());
    EXPECT_TRUE(view->Edited());
    elsewhere->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(readLong(QStringLiteral("HasUserDefinedTemplates")), 1);
    EXPECT_EQ(readString(QStringLiteral("MaleTemplate")), QStringLiteral("Estimado Sr. {surname}"));
    EXPECT_EQ(readString(QStringLiteral("GenericTemplate")), QStringLiteral("Estimados señores:"));
    EXPECT_EQ(readString(QStringLiteral("FemaleTemplate")), QString());
    EXPECT_FALSE(view->Edited());
    EXPECT_EQ(CGreetingES().Exec(nameOf(QStringLiteral("Luis"), QStringLiteral("Gil"), 0)),
              QStringLiteral("Estimado Sr. Gil"));
    // The user's templates come back into the boxes the next time.
    view->loadLocaleDefaults();
    EXPECT_EQ(view->txtMale()->text(), QStringLiteral("Estimado Sr. {apellidos}"));

    // "Usar lo recomendado" puts the built-in ones in force at once; a later focus change stores nothing.
    view->txtGeneric()->setFocus();
    typeInto(view->txtGeneric(), QStringLiteral("x"));
    view->cmdDefault()->click();
    EXPECT_EQ(readLong(QStringLiteral("HasUserDefinedTemplates")), 0);
    EXPECT_EQ(view->txtMale()->text(), QStringLiteral("Estimado Sr. {apellidos}:"));
    elsewhere->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(readLong(QStringLiteral("HasUserDefinedTemplates")), 0);
    EXPECT_EQ(readString(QStringLiteral("GenericTemplate")), QStringLiteral("Estimados señores:"));

    // Guardar stores at once.
    typeInto(view->txtGeneric(), QStringLiteral(" {nombre}"));
    view->cmdSave()->click();
    EXPECT_EQ(readLong(QStringLiteral("HasUserDefinedTemplates")), 1);
    EXPECT_EQ(readString(QStringLiteral("GenericTemplate")), QStringLiteral("Estimados señores: {name}"));
}

// The first-use window lists the salutations the letters then get: the
// built-in ones, and the person's own once they set them.
TEST_F(Salutations, TheWindowAnnouncesWhatTheLettersUse)
{
    const CName names[] = {nameOf(QStringLiteral("Ana"), QStringLiteral("Gutiérrez Vidal"), 2),
                           nameOf(QStringLiteral("Luis"), QStringLiteral("Gutiérrez Vidal"), 0),
                           nameOf(QStringLiteral("Ana"), QStringLiteral("Gutiérrez Vidal"), 1)};
    const char* const firstNames[] = {"Ana", "Luis", "Ana"};
    for (bool own : {false, true}) {
        SCOPED_TRACE(own ? "own templates" : "built-in templates");
        if (own) {
            store(QStringLiteral("GenericTemplate"), QStringLiteral("A quien corresponda:"));
            store(QStringLiteral("MaleTemplate"), QStringLiteral("Apreciado {name} {surname}:"));
            store(QStringLiteral("FemaleTemplate"), QStringLiteral("Apreciada <b>{name}</b>:"));
            store(QStringLiteral("HasUserDefinedTemplates"), 1);
        }
        const QString announced = CGreetingsConfView::announcedSalutations();
        static const QRegularExpression item(QStringLiteral("\\[\\*\\]«([^»]*)»"));
        QStringList items;
        for (const auto& m : item.globalMatch(announced))
            items << m.captured(1);
        ASSERT_EQ(items.size(), 3) << announced.toStdString();
        EXPECT_FALSE(announced.contains(QStringLiteral("Muy señor mío")));
        const auto maker = GVersion::Current()->Greeting();
        for (int i = 0; i < 3; ++i) {
            const QString used = maker->Exec(names[i]);
            const QString shown = QString(items[i])
                                      .replace(QStringLiteral("{nombre}"), QString::fromUtf8(firstNames[i]))
                                      .replace(QStringLiteral("{apellidos}"), QStringLiteral("Gutiérrez Vidal"));
            EXPECT_EQ(shown, GString::escapeLabelMarkup(used)) << i;
        }
        if (!own)
            EXPECT_EQ(maker->Exec(names[1]), QStringLiteral("Estimado Sr. Gutiérrez Vidal:"));
    }
    // The window shows that text.
    TestSupport::installModalRecorder();
    TestSupport::modalRequests().clear();
    TestSupport::setModalAnswer(CGreetingsConfView::Closed);
    CGreetingsConfView question;
    question.queryModifyAddressingOptions();
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests().front().text, CGreetingsConfView::announcedSalutations());
    TestSupport::setModalAnswer(0);
}

TEST(SalutationQuestion, OkAcceptsAndCambiarOpensTheSalutationsTab)
{
    SpanishMainWindow w;
    TestSupport::installModalRecorder();
    struct Case {
        int answer;
        bool expected;
        qint32 state;
    };
    const Case cases[] = {{CGreetingsConfView::Accepted, true, 6}, {CGreetingsConfView::Closed, false, 6},
                          {CGreetingsConfView::Change, false, 27}};
    for (const auto& c : cases) {
        w.presenter->setState(6);
        TestSupport::setModalAnswer(c.answer);
        CGreetingsConfView question;
        EXPECT_EQ(question.queryModifyAddressingOptions(), c.expected) << c.answer;
        EXPECT_EQ(w.presenter->State(), c.state) << c.answer;
        EXPECT_FALSE(question.isVisible()) << c.answer;
    }
    auto* options = dynamic_cast<UTabbedOptionsPanel*>(w.view->Panel(QStringLiteral("PreferencesPanel")));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->CurrentTab(), 3);
    TestSupport::setModalAnswer(0);
    TestSupport::installModalRecorder();
}

TEST(OptionsPanel, FirstRunShowsTheDefaultsAndAChoiceIsInForceAtOnce)
{
    SpanishMainWindow w;
    w.presenter->setState(27);
    auto* options = dynamic_cast<UTabbedOptionsPanel*>(w.view->Panel(QStringLiteral("PreferencesPanel")));
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->Options()->count(), 5);
    const QStringList captions = {QStringLiteral("Correo electrónico (Servidor SMTP)"),
                                  QStringLiteral("Configuración para Creación de Currículo"),
                                  QStringLiteral("Configuración para Creación de Cartas de Presentación"),
                                  QStringLiteral("Encabezamiento de cartas"), QStringLiteral("Tamaño del Papel")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(options->Options()->tabText(i).replace(QLatin1Char('\n'), QLatin1Char(' ')), captions.at(i)) << i;
    EXPECT_TRUE(options->ResumeSettings()->optOn()->isChecked());
    EXPECT_TRUE(options->CoverSettings()->optOff()->isChecked());
    EXPECT_TRUE(options->PaperSizeSettings()->optOn()->isChecked()) << "DIN A4 in the Spanish edition";
    EXPECT_FALSE(stored(QStringLiteral("fSortWorkExperience")));
    EXPECT_FALSE(stored(QStringLiteral("PaperSize")));

    struct Case {
        const char* row;
        std::function<void()> click;
        const char* value;
        qint32 expected;
        std::function<bool()> inForce;
    };
    const Case cases[] = {
        {"jobs as entered", [&] { options->ResumeSettings()->optOff()->click(); }, "fSortWorkExperience", 0,
         [] { return !GApp::SortWorkExperience(); }},
        {"résumé recommended", [&] { options->ResumeSettings()->cmdRecommended()->click(); }, "fSortWorkExperience", 1,
         [] { return GApp::SortWorkExperience(); }},
        {"emphasis on", [&] { options->CoverSettings()->optOn()->click(); }, "fEmphasizeCoverLetter", 1,
         [] { return GApp::EmphasizeCoverLetter(); }},
        {"cover recommended", [&] { options->CoverSettings()->cmdRecommended()->click(); }, "fEmphasizeCoverLetter", 0,
         [&] { return !GApp::EmphasizeCoverLetter() && options->CoverSettings()->optOff()->isChecked(); }},
        {"US Letter", [&] { options->PaperSizeSettings()->optOff()->click(); }, "PaperSize", 1, [] { return true; }},
        {"DIN A4", [&] { options->PaperSizeSettings()->optOn()->click(); }, "PaperSize", 9, [] { return true; }},
    };
    for (const auto& c : cases) {
        c.click();
        EXPECT_EQ(readLong(QString::fromLatin1(c.value)), c.expected) << c.row;
        EXPECT_TRUE(c.inForce()) << c.row;
    }

    // Paper back to the edition's own: the value goes and DIN A4 shows again.
    options->PaperSizeSettings()->optOff()->click();
    options->PaperSizeSettings()->cmdRecommended()->click();
    EXPECT_FALSE(stored(QStringLiteral("PaperSize")));
    EXPECT_TRUE(options->PaperSizeSettings()->optOn()->isChecked());

    // Showing the panel again rereads and opens on the first tab.
    options->setCurrentTab(4);
    store(QStringLiteral("PaperSize"), 5);
    w.presenter->setState(6);
    w.presenter->setState(27);
    EXPECT_EQ(options->CurrentTab(), 0);
    EXPECT_TRUE(options->PaperSizeSettings()->optOff()->isChecked()) << "any other number shows US Letter";
}

TEST_F(Salutations, ThePaperOfTheDefaultEditionIsUSLetter)
{
    GVersionTesting::setCurrent(std::make_shared<CBaseVersion>());
    UPaperSize page;
    page.Create();
    EXPECT_TRUE(page.optOff()->isChecked());
    EXPECT_FALSE(stored(QStringLiteral("PaperSize")));
}

TEST_F(Salutations, TheSiblingProductShowsOnlySalutationsAndPaper)
{
    USimpleTabbedPreferencesPanel panel;
    panel.Create(ObjectRef(), QStringLiteral("Opciones"));
    ASSERT_EQ(panel.Options()->count(), 2);
    EXPECT_EQ(panel.Options()->tabText(0), QStringLiteral("Encabezamiento de cartas"));
    EXPECT_EQ(panel.Options()->tabText(1), QStringLiteral("Tamaño del Papel"));
    EXPECT_EQ(panel.CurrentTab(), 0);
    EXPECT_EQ(panel.AddressingSettings()->BorderColor(), 255 + 256 * 125 + 65536 * 2);
}

// Every tab is in sight on a common screen: long captions take two lines instead of
// pushing the last tabs behind the scroll arrows.
TEST(OptionsPanel, EveryTabFitsTheWindow)
{
    for (int width : {1400, 1100}) {
        SpanishMainWindow w;
        w.view->resize(width, 900);
        w.view->show();
        w.presenter->setState(27);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        w.view->resize(width, 900);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        auto* options = dynamic_cast<UTabbedOptionsPanel*>(w.view->Panel(QStringLiteral("PreferencesPanel")));
        ASSERT_NE(options, nullptr);
        QTabWidget* tabs = options->Options();
        ASSERT_GT(tabs->width(), width - 400) << "the panel fills the window";
        EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width()) << width;
        EXPECT_TRUE(tabs->tabText(2).contains(QLatin1Char('\n'))) << width;
        EXPECT_FALSE(tabs->tabText(4).contains(QLatin1Char('\n'))) << "a short caption stays on one line";
    }
}

TEST(OptionsPanel, Screenshot)
{
    const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    SpanishMainWindow w;
    w.view->resize(1100, 720);
    w.view->show();
    w.presenter->setState(27);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    w.view->resize(1100, 720);
    auto* options = dynamic_cast<UTabbedOptionsPanel*>(w.view->Panel(QStringLiteral("PreferencesPanel")));
    ASSERT_NE(options, nullptr);
    for (int tab : {1, 3, 4}) {
        options->setCurrentTab(tab);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(w.view->grab().save(QDir(dir).filePath(QStringLiteral("issue-29-options-%1.png").arg(tab))));
    }
}

// Another panel took the options' place while the mail settings held untested
// changes: "Cancelar" on the question brings the person back to them.
TEST(OptionsPanel, StayingWithUntestedMailSettingsComesBackToThem)
{
    SpanishMainWindow w;
    w.view->show();
    w.presenter->setState(27);
    auto* options = dynamic_cast<UTabbedOptionsPanel*>(w.view->Panel(QStringLiteral("PreferencesPanel")));
    ASSERT_NE(options, nullptr);
    UEmailSettings* mail = options->EmailSettings();
    ASSERT_TRUE(mail->isVisible());
    mail->txtSMTP()->setText(QStringLiteral("smtp.example.test"));
    ASSERT_TRUE(mail->hasUntestedChanges());
    int asked = 0;
    GModalHook::install([&](const GModalHook::Request& r) {
        asked += r.kind == QLatin1String("UEmailSettings.leave") ? 1 : 0;
        return r.kind == QLatin1String("UEmailSettings.leave") ? 2 : 0;
    });
    w.presenter->setState(6);
    QApplication::processEvents();
    QApplication::processEvents();
    TestSupport::installModalRecorder();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.view->State(), 27);
    EXPECT_TRUE(options->isVisible());
    EXPECT_TRUE(mail->isVisible());
    EXPECT_EQ(mail->SMTPServer(), QStringLiteral("smtp.example.test"));
}
