#include "PageFixture.h"
#include "TestSupport.h"
#include "../wizard/RecordingReporters.h"

#include "widgets/html/HtmlView.h"
#include "wizard/CSimpleHelp.h"
#include "wizard/GHelp.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// The profile page in Spanish, shown and active, the focus in the profile and
// the help pane told so.
struct ProfileOnThePage {
    ProfileOnThePage()
    {
        help = std::dynamic_pointer_cast<CSimpleHelp>(run.controller->Help());
        profile = run.find<QPlainTextEdit>("txtProfile");
        if (!help || !profile)
            return;
        run.form->show();
        QApplication::setActiveWindow(run.form);
        profile->setFocus();
        help->setControlInUse(GHelp::controlInUse(run.form));
    }

    const AdviceLanguage spanish{QLocale::Spanish};
    PageFixture run{"CPersonalInfoPage4"};
    std::shared_ptr<CSimpleHelp> help;
    QPlainTextEdit* profile = nullptr;
};

} // namespace

TEST(WritingAdviceOnThePage, TheProfilesAdviceShowsInTheHelpPane)
{
    ProfileOnThePage page;
    ASSERT_TRUE(page.help && page.profile);
    const auto& help = page.help;
    QPlainTextEdit* profile = page.profile;
    help->showHelp(GHelp::topicOf(GHelp::controlInUse(page.run.form)));
    const auto shown = [&] { return help->browser()->plainText(); };
    ASSERT_TRUE(shown().contains(QStringLiteral("Perfil profesional")));

    // In capitals, "yo" again and again, misspelt, over 630 characters, "I managed a team".
    QString text = QStringLiteral("JEFE DE ALMACÉN. ");
    while (text.size() < 700)
        text += QStringLiteral("Yo tengo esperiencia en logística y yo tambien en atencion al cliente. I managed a team. ");
    profile->setPlainText(text);
    EXPECT_TRUE(waitFor([&] { return shown().contains(QStringLiteral("Tu perfil es demasiado largo")); }))
        << shown().toStdString();
    profile->setPlainText(QStringLiteral("JEFE DE ALMACÉN. Yo tengo esperiencia en logística."));
    EXPECT_TRUE(waitFor([&] { return shown().contains(QStringLiteral("Evita los pronombres personales")); }));
    profile->setPlainText(QStringLiteral("JEFE DE ALMACÉN. Tengo esperiencia en logística y tambien en atencion al cliente."));
    EXPECT_TRUE(waitFor([&] { return shown().contains(QStringLiteral("Posibles faltas de ortografía")); }));
    profile->setPlainText(QStringLiteral("JEFE DE ALMACÉN. Tengo experiencia en logística y también en atención al cliente."));
    EXPECT_TRUE(waitFor([&] { return shown().contains(QStringLiteral("Perfil profesional")); }));
    EXPECT_TRUE(help->shownAdvice().isEmpty());
    EXPECT_TRUE(profile->hasFocus());
}

TEST(WritingAdviceOnThePage, TheHelpTopicFollowsThePageAndTheBoxInUse)
{
    struct Case {
        const char* page;
        const char* box; // nullptr: nothing used yet
        bool listOpen;
        int topic;
    };
    const Case cases[] = {
        {"CPersonalInfoPage4", nullptr, false, 340},       // the profile leads the page
        {"CPersonalInfoPage4", "txtDuties", false, 339},
        {"CPersonalInfoPage5", nullptr, false, 341},
        {"CPersonalInfoPage5", "cboLanguages", true, 342}, // a language being chosen from the list
        {"CPersonalInfoPage5", "cboComputerSkills", true, 341},
    };
    for (const Case& c : cases) {
        PageFixture run(c.page);
        run.form->show();
        QApplication::setActiveWindow(run.form);
        if (c.box) {
            auto* box = run.find<QWidget>(c.box);
            ASSERT_TRUE(box) << c.box;
            box->setFocus();
            if (auto* combo = qobject_cast<QComboBox*>(box); combo && c.listOpen) {
                combo->showPopup();
                QCoreApplication::processEvents();
            }
        }
        QWidget* inUse = GHelp::controlInUse(run.form);
        EXPECT_EQ(GHelp::topicOf(inUse), c.topic) << c.page << " " << (c.box ? c.box : "") << " "
                                                 << (inUse ? inUse->metaObject()->className() : "none") << " "
                                                 << (inUse ? inUse->objectName().toStdString() : "");
        if (auto* combo = c.box ? run.find<QComboBox>(c.box) : nullptr)
            combo->hidePopup();
    }
}

// At the profile's limit a Spanish edition asks in Spanish, opens no page of a
// web site, and "Sí" shows its own advice on profiles beside the wizard.
TEST(WritingAdviceOnThePage, AFullProfileAsksInSpanishAndShowsTheAdviceBeside)
{
    TestSupport::installModalRecorder();
    TestSupport::installUrlRecorder();
    ProfileOnThePage page;
    ASSERT_TRUE(page.help && page.profile);
    const auto& help = page.help;
    QPlainTextEdit* profile = page.profile;
    profile->setPlainText(QString(1900, QLatin1Char('a')));
    profile->moveCursor(QTextCursor::End);
    TestSupport::modalRequests().clear();
    TestSupport::openedUrls().clear();
    TestSupport::setModalAnswer(6);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(profile, &press);

    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    const GModalHook::Request& asked = TestSupport::modalRequests().front();
    EXPECT_EQ(asked.caption, QStringLiteral("¡Tu perfil es demasiado largo!"));
    EXPECT_TRUE(asked.text.contains(QStringLiteral("1900 caracteres"))) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.endsWith(QLatin1Char('?'))) << asked.text.toStdString();
    EXPECT_FALSE(asked.text.contains(QStringLiteral("http"))) << asked.text.toStdString();
    EXPECT_TRUE(TestSupport::openedUrls().empty());
    EXPECT_EQ(profile->toPlainText().size(), 1900);
    // Shown at once, not after a pause in typing as the box's own check shows it.
    EXPECT_FALSE(help->shownAdvice().isEmpty());
    EXPECT_TRUE(help->browser()->plainText().contains(QStringLiteral("Tu perfil es demasiado largo")))
        << help->browser()->plainText().toStdString();
    EXPECT_TRUE(help->form()->isVisible());
}
