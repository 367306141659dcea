/*
 * Runs a whole ribbon main window through its commands, panels, résumé list and closing, with a
 * new window for each test that needs one. Commands enter by id through the ribbon or as links in
 * a panel's page; ribbon commands move the presenter's state number, and that number selects a
 * panel if there is one. The tests read back the state, the panels and the recorded modal
 * requests. Modal answers and requests live in TestSupport, outside the window, so tests set,
 * reset or clear them around the step they watch.
 */
#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "model/careerdata/GVersion.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "editions/CVersionTolvanterLiteES.h"
#include "widgets/commandbars/RibbonBar.h"
#include "widgets/html/HtmlView.h"
#include "widgets/common/ResumeCombo.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/CRibbonAppPresenter.h"
#include "shell/CRibbonAppView.h"
#include "shell/UEditorPanel.h"
#include "shell/URemoteHelpPanel.h"
#include "shell/UTabbedOptionsPanel.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The sibling product's ribbon window over a data folder and registry of its own.
struct RibbonWindowTestWindow : EditionMainWindow<CVersionTolvanterLiteES, CRibbonAppPresenter, CRibbonAppView> {
    // The pointer is borrowed from the panel collection, so it must not outlive the window; it is
    // null for a state without a panel, such as 17.
    IPanel* panel(qint32 state) const { return presenter->PanelsPresenter()->Panels()->Panel(state).get(); }
    RibbonBar* ribbon() const { return view->ribbon(); }
};

} // namespace

TEST(RibbonWindowTestWindow, HasTheRibbonsTabsAndOnlyItsOwnPanels)
{
    RibbonWindowTestWindow w;
    ASSERT_NE(w.view, nullptr);
    ASSERT_NE(w.presenter, nullptr);
    EXPECT_EQ(w.view->Caption(), QStringLiteral("Brandelmosquin v. %1.%2").arg(GApp::versionMajor()).arg(GApp::versionMinor()));
    ASSERT_EQ(w.ribbon()->tabCount(), 2);
    EXPECT_EQ(w.ribbon()->tabCaption(0), QStringLiteral("Inicio"));
    EXPECT_EQ(w.ribbon()->tabCaption(1), QStringLiteral("Mis Currículos"));
    for (int id : {8463, 8410, 8411, 8465, 8416, 8464, 8414, 8471, 8960, 8466, 8957, 8958, 8467, 8959, 8499, 8950, 8952,
                   8953, 8954, 8955})
        EXPECT_NE(w.ribbon()->control(id), nullptr) << id;
    EXPECT_EQ(w.ribbon()->control(8459), nullptr) << "no support button in this edition";
    EXPECT_EQ(w.view->controlPanelContainer(), nullptr);

    EXPECT_NE(dynamic_cast<URemoteHelpPanel*>(w.panel(7)), nullptr);
    EXPECT_NE(dynamic_cast<UEditorPanel*>(w.panel(24)), nullptr);
    auto* options = dynamic_cast<USimpleTabbedPreferencesPanel*>(w.panel(27));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->Options()->count(), 2);
    // The classic Spanish window does have panels at 17 and 21, so null here marks a difference
    // between the two.
    for (qint32 state : {17, 18, 19, 21})
        EXPECT_EQ(w.presenter->PanelsPresenter()->Panels()->Panel(state), nullptr) << state;
}

TEST(RibbonWindowTestWindow, RunsItsCommandsByIdAndFallsBackToTheStartPage)
{
    RibbonWindowTestWindow w;
    struct Case {
        int tab;
        int id;
        qint32 expected;
    };
    // The rows share one window and each starts from the state the row before left, so their order
    // matters. The second 8411 brings 6 back to 7, so 8953 on tab 1 must leave 7, where a wrong
    // fallback would give 6.
    const Case cases[] = {
        {0, 8414, 27}, // options
        {0, 8411, 7},  // help
        {0, 8953, 6},  // no command, first tab: the start page
        {1, 8411, 7},
        {1, 8953, 7},  // no command, second tab: nothing
        {1, 8951, 17}, // the career log has no panel here
    };
    for (const auto& c : cases) {
        // The tab comes first because the fallback depends on it: 8953 ends in 6 on tab 0 and
        // changes nothing on tab 1.
        w.ribbon()->selectTab(c.tab);
        w.ribbon()->execute(c.id);
        EXPECT_EQ(w.presenter->State(), c.expected) << c.id << " on tab " << c.tab;
    }
    // A state without a panel leaves the help panel in place.
    EXPECT_EQ(w.presenter->PanelsPresenter()->Panels()->Active().get(), w.panel(7));
}

TEST(RibbonWindowTestWindow, TheDispatchIsNamedOnTheEditorsTabNeverInTheCaption)
{
    RibbonWindowTestWindow w;
    const QString caption = w.view->Caption();
    w.model->Dispatches()->newTolvanterDispatch(QStringLiteral("{\\rtf1 cv}"), QStringLiteral("Uno"));
    w.model->Dispatches()->newTolvanterDispatch(QStringLiteral("{\\rtf1 cv}"), QStringLiteral("Dos"));
    EXPECT_EQ(w.view->Caption(), caption);
    auto* editor = dynamic_cast<UEditorPanel*>(w.panel(24));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->TabCaption(0).contains(QStringLiteral("Dos")));

    // Picking a résumé in the ribbon's list opens it in the editor.
    auto* combo = qobject_cast<ResumeCombo*>(w.view->ResumeCombo());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->names().contains(QStringLiteral("Uno")));
    // The answer has to be in place before the signal, so that a question asked during the switch
    // finds it. Going back to 0 afterwards keeps the 7 from reaching later steps and tests.
    TestSupport::setModalAnswer(7);
    emit combo->itemPicked(QStringLiteral("Uno"));
    TestSupport::setModalAnswer(0);
    EXPECT_EQ(w.model->Dispatches()->Active()->Name(), QStringLiteral("Uno"));
    EXPECT_EQ(w.presenter->State(), 24);
    EXPECT_TRUE(editor->TabCaption(0).contains(QStringLiteral("Uno")));
}

TEST(RibbonWindowTestWindow, ClosingAsksWhetherToSaveTheOpenResume)
{
    RibbonWindowTestWindow w;
    w.model->Dispatches()->newTolvanterDispatch(QStringLiteral("{\\rtf1 cv}"), QStringLiteral("Uno"));
    // A change the close would lose: a label sheet picked.
    CDispatch* active = w.model->Dispatches()->Active();
    // Adding 1 to the current value makes sure the id differs, whatever it was at first.
    active->setLabelId(active->LabelId() + 1);
    TestSupport::modalRequests().clear();
    w.view->close();
    // Stops here when nothing was asked, since front() on an empty container is undefined.
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests().front().text,
              QStringLiteral("¿Quieres guardar los cambios en el currículo Uno antes de cerrarlo?"));
}

TEST(RibbonWindowTestWindow, TheHelpPanelLoadsItsPageAtEveryShowingAndAsksBeforeAReport)
{
    RibbonWindowTestWindow w;
    auto* help = dynamic_cast<URemoteHelpPanel*>(w.panel(7));
    ASSERT_NE(help, nullptr);
    // This table has no web address for the help, so the program's own page shows, a new tip each time.
    GApp::setLastTip(3);
    w.ribbon()->execute(8411);
    EXPECT_TRUE(help->browser()->plainText().contains(QStringLiteral("Truco del día")));
    EXPECT_EQ(GApp::LastTip(), 4);
    // Passing through state 6 makes the next 7 a new showing: the tip goes from 3 to 4 on the
    // command, to 5 here, then to 6 when the command runs with the panel already up.
    w.presenter->setState(6);
    w.presenter->setState(7);
    EXPECT_EQ(GApp::LastTip(), 5);
    w.ribbon()->execute(8411);
    EXPECT_EQ(GApp::LastTip(), 6) << "the command reloads the page already shown";

    TestSupport::modalRequests().clear();
    TestSupport::setModalAnswer(7);
    emit help->browser()->HyperlinkClick(QStringLiteral("code:debugInfo"));
    TestSupport::setModalAnswer(0);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests().front().kind, QStringLiteral("CDebugInfoSender"));
}

TEST(RibbonWindowTestWindow, Screenshot)
{
    const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    RibbonWindowTestWindow w;
    w.view->show();
    // One pass can post further events, such as layout and paint, so several are run before the
    // resize and again before the picture is taken.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    w.view->resize(1100, 720);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(w.view->grab().save(QDir(dir).filePath(QStringLiteral("issue-29-ribbon.png"))));
}
