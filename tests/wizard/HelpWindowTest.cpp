/*
 * Tests the wizard's help, from the page that GHelp assembles to the window that shows it. Some
 * tests build a CSimpleHelp alone, others take the one that a DemoController offers after setUp().
 * A topic travels by its number, through showHelp() or the controller's timer update, into the
 * HtmlView whose plain text is read back. Tests that start the wizard end it again by clicking
 * cmdCancel.
 */
#include "DemoWizard.h"

#include "widgets/html/HtmlView.h"
#include "core/GString.h"
#include "wizard/CResourceHelpFile.h"
#include "wizard/CSimpleHelp.h"
#include "wizard/CWizard.h"
#include "wizard/GHelp.h"

#include <QCloseEvent>
#include <QApplication>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <gtest/gtest.h>

TEST(GHelp, AssemblesTheTopicIntoTheTemplate)
{
    // The first number picks the topic and the second the template, so topic 325 takes the place
    // of the body marker in template 301.
    const QString page = GHelp::getHelpStringUsingTemplate(325, 301);
    EXPECT_TRUE(page.contains("<link rel=\"stylesheet\" href=\"res:300\" type=\"text/css\">"));
    EXPECT_FALSE(page.contains("<!--Body-->"));
    EXPECT_FALSE(page.contains("%2"));
    EXPECT_TRUE(page.contains("Ayuda de Brandelmosquin"));              // the template's own "%2"
    EXPECT_TRUE(page.contains("para que Brandelmosquin conozca"));       // the topic's
    EXPECT_TRUE(page.contains("C&oacute;mo funciona el asistente"));     // accents as entities
    EXPECT_TRUE(page.contains("<b>Siguiente &gt;&gt;</b>"));             // markup kept
    // The template is read once: another template id changes nothing.
    EXPECT_EQ(GHelp::getHelpStringUsingTemplate(325, 999), page);
    // The template kept from the first call must not hold the topic put into it then, so another
    // topic gives another page.
    EXPECT_NE(GHelp::getHelpStringUsingTemplate(348, 301), page);
}

TEST(GHelp, MakesSimpleHelpWindows)
{
    const auto a = GHelp::makeSimpleHelp();
    const auto b = GHelp::makeAdvancedHelp();
    EXPECT_TRUE(std::dynamic_pointer_cast<CSimpleHelp>(a));
    EXPECT_TRUE(std::dynamic_pointer_cast<CSimpleHelp>(b));
    EXPECT_NE(a, b);
}

TEST(SimpleHelp, ShowsATopicOnlyWhenItChanges)
{
    auto help = std::make_shared<CSimpleHelp>();
    help->showHelp(0); // the topic shown last is 0 at first: nothing
    EXPECT_TRUE(help->browser() == nullptr || help->browser()->plainText().isEmpty());
    help->showHelp(325);
    ASSERT_TRUE(help->browser());
    EXPECT_TRUE(help->browser()->plainText().contains(QStringLiteral("Cómo funciona el asistente")));
    EXPECT_EQ(help->form()->windowTitle(), "Ayuda");
    // The marker replaces the page without the window's knowledge, so a second load of topic 325
    // would wipe it out and be noticed.
    help->browser()->loadHtml("<p>marker</p>");
    help->showHelp(325); // the same topic again: not loaded again
    EXPECT_EQ(help->browser()->plainText(), "marker");
    help->showHelp(348);
    EXPECT_TRUE(help->browser()->plainText().contains("Has llegado al final"));
    EXPECT_EQ(help->shownTopic(), 348);
}

TEST(SimpleHelp, AnswersTheStyleSheetRequest)
{
    auto help = std::make_shared<CSimpleHelp>();
    // The browser may not exist before the form is asked for, and the slot must be connected
    // before showHelp() loads the page.
    help->form();
    QByteArray answered;
    QObject::connect(help->browser(), &HtmlView::OnLoadData, [&](HtmlLoadRequest* request) {
        if (request->url == "res:300" && request->answered)
            answered = request->data;
    });
    help->showHelp(325);
    EXPECT_EQ(answered, GString::rcBytes(300, "css"));
    EXPECT_TRUE(answered.contains("td.band"));
}

TEST(SimpleHelp, DocksBelowTheWizardAcrossTheWorkArea)
{
    auto controller = std::make_shared<DemoController>();
    controller->setUp();
    auto help = std::dynamic_pointer_cast<CSimpleHelp>(controller->HelpWindow());
    ASSERT_TRUE(help);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is left + width - 1, so 1 is added to get the true edge: an area 1024 wide
    // from 0 has right() 1023.
    ASSERT_GE(area.right() + 1, 800);
    EXPECT_EQ(help->positionCode(), 2);
    QWidget* wizard = controller->WizardContainer()->form();
    help->attach(wizard, 2);
    const QRect frame = help->form()->frameGeometry();
    EXPECT_EQ(frame.left(), area.left());
    // bottom() is the last row inside the frame. A wizard with top 100 and height 400 ends at row
    // 499, so the help begins at row 500.
    EXPECT_EQ(frame.top(), wizard->frameGeometry().bottom() + 1);
    EXPECT_EQ(frame.width(), area.width());

    // Code 0 leaves the window where it is.
    const QPoint before = help->form()->pos();
    help->attach(wizard, 0);
    EXPECT_EQ(help->form()->pos(), before);
}

TEST(SimpleHelp, ClosedByItsCloseBoxAndBroughtBackByHelp)
{
    auto controller = std::make_shared<DemoController>();
    controller->setUp();
    controller->startWizard();
    auto help = std::dynamic_pointer_cast<CSimpleHelp>(controller->HelpWindow());
    help->Display();
    help->showHelp(325);
    ASSERT_TRUE(help->form()->isVisible());
    QCloseEvent close;
    QApplication::sendEvent(help->form(), &close);
    EXPECT_FALSE(help->isLoaded());
    // No event loop runs here, so a deletion put off with deleteLater() would stay pending. This
    // call carries it out before the wizard is asked for help again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    controller->WizardContainer()->button("cmdHelp")->click();
    ASSERT_TRUE(help->isLoaded());
    EXPECT_TRUE(help->form()->isVisible());
    help->showHelp(325); // a new window shows its topic again
    EXPECT_TRUE(help->browser()->plainText().contains(QStringLiteral("Cómo funciona")));
    help->Zap();
    EXPECT_FALSE(help->form()->isVisible());
    controller->WizardContainer()->button("cmdCancel")->click();
}

TEST(SimpleHelp, FollowsTheFocusedControlsTopic)
{
    auto controller = std::make_shared<DemoController>();
    controller->setUp();
    controller->startWizard();
    auto help = std::dynamic_pointer_cast<CSimpleHelp>(controller->HelpWindow());
    // The update is called by hand because the test runs no event loop that could fire a timer.
    // The topic is 325 on the first step and becomes 348 only with the update that follows the
    // step forward.
    controller->onUpdateTimer();
    EXPECT_EQ(help->shownTopic(), 325);
    controller->WizardContainer()->button("cmdStepFwd")->click();
    controller->onUpdateTimer();
    EXPECT_EQ(help->shownTopic(), 348);
    controller->WizardContainer()->button("cmdCancel")->click();
}

TEST(ResourceHelpFile, PassesTheResourceThrough)
{
    CResourceHelpFile file;
    file.Create(348, "html");
    EXPECT_EQ(file.id(), 348);
    EXPECT_EQ(file.resType(), "html");
    const QString text = file.asString();
    EXPECT_EQ(text, GString::rcFile(348, "html"));
    file.setAsString("ignored");
    EXPECT_EQ(file.asString(), text);
}
