/*
 * Checks the wizard's closing page in three variants: one that shows a message, and two whose
 * buttons make a résumé. The makers of résumé commands are replaced by recorders, so a click
 * leaves a style and a name in a static list instead of a document. The button tests click,
 * process the waiting events and then look at that list, the wizard's window handle and the
 * messages shown to the user.
 */
#include "PageFixture.h"
#include "TestSupport.h"

#include "controls/IAction.h"
#include "core/CPair.h"
#include "core/GPair.h"
#include "core/GString.h"
#include "services/GApp.h"
#include "shell/GActions.h"
#include "wizard/GResumeCommands.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(ClosingPage, ShowsItsMessageAndWritesNothing)
{
    PageFixture run("CPersonalInfoPage8", [](CareerLogFixture& career) {
        career.set(CareerLogTag::Email, QStringLiteral("ana@correo.example"));
    });
    // Taken after the fixture has filled the email and before the page is hidden and saved, so a
    // field written by either step would show as a difference.
    const QString before = run.career.record();
    EXPECT_EQ(run.page->Title(), QStringLiteral("¡Misión Cumplida!"));
    EXPECT_EQ(run.find<QLabel>("lblTitle")->text(), QStringLiteral("¡Esta es toda la información que necesita el asistente!"));
    EXPECT_TRUE(run.find<QLabel>("lblMsg")->text().startsWith(QStringLiteral("Pulsa \"Finalizar\"")));
    EXPECT_FALSE(run.find<QLabel>("Image1")->pixmap().isNull());
    EXPECT_TRUE(run.page->beforePageHide(nullptr, 0));
    run.save();
    EXPECT_EQ(run.career.record(), before);
}

namespace {

// The one-step résumé commands the closing pages run, recorded instead of made.
struct RecordedCommand : IAction {
    void Create(const QVariant&) override {}
    void exe() override { ran.push_back({style, name}); }
    int style = -1;
    QString name;
    // The page asks for its commands and runs them itself, so the test has no command to look at.
    // The results therefore gather in one list, which outlives a run and has to be cleared before
    // the next.
    static inline std::vector<std::pair<int, QString>> ran;
};

// Replaces both makers for as long as it lives and puts the real ones back at the end, so later
// tests are not left with recorders.
class RecordedCommands {
public:
    RecordedCommands()
    {
        RecordedCommand::ran.clear();
        // The first maker serves buttons without a name box and leaves name empty; the second also
        // records the name it was given.
        GResumeCommands::setMakers(
            [](qint32 style) {
                auto command = std::make_shared<RecordedCommand>();
                command->style = style;
                return command;
            },
            [](qint32 style, const QString& name) {
                auto command = std::make_shared<RecordedCommand>();
                command->style = style;
                command->name = name;
                return command;
            });
        TestSupport::modalRequests().clear();
    }
    ~RecordedCommands() { GResumeCommands::setMakers(&GActions::makeFastResumeMaker, &GActions::makeNamedFastResumeMaker); }
};

// The page alone in a running wizard, as the edition that lists it runs it,
// with its résumé commands recorded.
struct ClosingRun {
    explicit ClosingRun(const char* className)
        : page(GPersonalInfoPages::make(QString::fromLatin1(className)))
    {
        // The controller exists once runWizard has been called, so it is fetched afterwards.
        career.log->runWizard({GVariant::fromObject(GPair::makePair(1, GVariant::fromObject(page)))});
        controller = std::dynamic_pointer_cast<CPersonalInfoController>(career.log->WizardController());
        if (const auto base = std::dynamic_pointer_cast<CPersonalInfoPageBase>(page))
            form = base->Form();
    }
    template <class Control>
    Control* find(const char* name) const
    {
        // form stays null if the page is not a CPersonalInfoPageBase; a search then gives null, as
        // it does for a name that is not on the form.
        return form ? form->findChild<Control*>(QString::fromLatin1(name)) : nullptr;
    }
    // Declared first, so it is built before the page and destroyed after it: the recorders are in
    // place for the page's whole life.
    RecordedCommands commands;
    CareerLogFixture career;
    ObjectRef page;
    std::shared_ptr<CPersonalInfoController> controller;
    QWidget* form = nullptr;
};

} // namespace

TEST(ClosingPageWithResumeButtons, EachButtonMakesItsResumeThenClosesTheWizard)
{
    struct Case {
        const char* button;
        int style;
    };
    const Case cases[] = {{"cmdChrono", 2}, {"cmdFunctional", 0}};
    for (const Case& c : cases) {
        ClosingRun run("CPersonalInfoPage8ZQT");
        ASSERT_TRUE(run.controller) << c.button;
        run.find<QPushButton>(c.button)->click();
        // Lets everything the click left in the event queue run before the results are checked.
        QApplication::processEvents();
        ASSERT_EQ(RecordedCommand::ran.size(), 1u) << c.button;
        EXPECT_EQ(RecordedCommand::ran[0].first, c.style) << c.button;
        EXPECT_EQ(run.controller->hWndWizard(), 0) << c.button;
        EXPECT_EQ(run.career.log->WizardController(), nullptr) << c.button;
    }
}

// A refused name leads to one message, no command and a wizard that stays open. The accepted name
// is trimmed of its outer spaces, reaches the command and closes the wizard without a message.
TEST(ClosingPageWithResumeName, OnlyANewValidNameMakesTheResume)
{
    const QString taken = QStringLiteral("CV para Bodegas Najerilla");
    // A folder of that name is what makes a résumé name count as taken. It is removed at the end
    // so that it does not outlast the test.
    QDir().mkpath(GApp::DispatchPath() + taken);
    struct Case {
        const char* what;
        QString typed;
        const char* told; // the start of what the user is told, "" for nothing
        bool made;
    };
    const Case cases[] = {
        {"no name", QStringLiteral("   "), "Debes elegir un nombre", false},
        {"the prompt left in the box", GString::rcString(2520), "", false},
        {"a colon", QStringLiteral("CV: enología"), "", false},
        {"a reserved device name", QStringLiteral("CON"), "", false},
        {"a name taken by another résumé", taken, "Ya existe un currículo", false},
        {"a new name", QStringLiteral("  CV para Viñedos del Alto  "), nullptr, true},
    };
    for (const Case& c : cases) {
        ClosingRun run("CPersonalInfoPage8ZQTES");
        ASSERT_TRUE(run.controller) << c.what;
        run.find<QLineEdit>("txtName")->setText(c.typed);
        run.find<QPushButton>("cmdChrono")->click();
        QApplication::processEvents();
        if (c.made) {
            ASSERT_EQ(RecordedCommand::ran.size(), 1u) << c.what;
            EXPECT_EQ(RecordedCommand::ran[0], (std::pair<int, QString>{2, QStringLiteral("CV para Viñedos del Alto")}));
            EXPECT_EQ(run.controller->hWndWizard(), 0) << c.what;
            EXPECT_TRUE(TestSupport::modalRequests().empty()) << c.what;
        } else {
            EXPECT_TRUE(RecordedCommand::ran.empty()) << c.what;
            ASSERT_EQ(TestSupport::modalRequests().size(), 1u) << c.what;
            // Any text starts with an empty string, so in the cases with "" it is the count of one
            // message above that does the checking.
            EXPECT_TRUE(TestSupport::modalRequests()[0].text.startsWith(QString::fromUtf8(c.told))) << c.what;
            EXPECT_NE(run.controller->hWndWizard(), 0) << c.what;
            // After a refusal the wizard is still running and has to be closed before this run is
            // destroyed.
            run.controller->silentClose();
        }
    }
    QDir(GApp::DispatchPath() + taken).removeRecursively();
}

// The pasted text has 70 characters and the box keeps the last 59, so the first 11 are lost. The
// message quotes the text in full, as it was before the cut.
TEST(ClosingPageWithResumeName, ATooLongNameIsToldAndCutToItsLastCharacters)
{
    ClosingRun run("CPersonalInfoPage8ZQTES");
    ASSERT_TRUE(run.controller);
    auto* box = run.find<QLineEdit>("txtName");
    EXPECT_EQ(box->text(), GString::rcString(2520));
    const QString pasted = QStringLiteral("Currículum para la candidatura de enóloga en Bodegas de Alto Najerilla");
    // Guards the test's own data: a shorter text might not go over the limit at all.
    ASSERT_EQ(pasted.size(), 70);
    box->setText(pasted);
    EXPECT_EQ(box->text(), pasted.right(59));
    ASSERT_FALSE(TestSupport::modalRequests().empty());
    EXPECT_TRUE(TestSupport::modalRequests().back().text.contains(QStringLiteral("[b]\"") + pasted + QStringLiteral("\"[/b]")));
    run.controller->silentClose();
}
