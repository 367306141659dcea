#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "model/careerdata/GVersion.h"
#include "editions/CVersionES.h"
#include "widgets/html/HtmlView.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/CAppPresenter.h"
#include "shell/CAppView.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UBrowserPanel.h"
#include "shell/UCareerLogPanel.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "shell/CAppViewStateChanger.h"
#include "shell/UStartHerePanel.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "shell/UTargetCompanyPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

struct StartWindow : SpanishMainWindow {
    UStartHerePanel* startPanel() const
    {
        return dynamic_cast<UStartHerePanel*>(presenter->PanelsPresenter()->Panels()->Panel(6).get());
    }
};

// A written career log damaged (its master file cut short, no backup to take
// instead) and kept as it is by the person's "No".
void keepDamaged(StartWindow& w)
{
    const auto db = w.model->careerLog()->getActive()->DB();
    db->setField(QStringLiteral("^nAna^aRuiz"), 10, 0);
    ASSERT_TRUE(db->Commit());
    const QString mst = GApp::CareerLogPath();
    QFile file(mst);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(40));
    file.close();
    for (const char* backup : {"CLogbackup.mst", "CLogbackup.xrf"})
        QFile::remove(QDir(GApp::DataFolder()).filePath(QString::fromLatin1(backup)));
    TestSupport::setModalAnswer(7); // "No": keep it as it is
    EXPECT_FALSE(db->Create(mst));
    TestSupport::setModalAnswer(0);
}

} // namespace

TEST(StartPage, ShowsTheTwoStepsAndItsLinksStartTheWork)
{
    StartWindow w;
    UStartHerePanel* panel = w.startPanel();
    ASSERT_NE(panel, nullptr);
    const QString text = panel->browser()->plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Crea tu Bitácora Profesional"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Crea tu currículo")));
    EXPECT_NE(dynamic_cast<UBrowserPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(7).get()), nullptr);

    // Step 1 shows the career-log panel first.
    emit panel->browser()->HyperlinkClick(QStringLiteral("code:careerLog"));
    EXPECT_EQ(w.presenter->State(), 17);

    // The advice under the steps is there to read: no link to a site that is not there.
    EXPECT_TRUE(text.contains(QStringLiteral("Consejos para tu búsqueda de empleo")));
    EXPECT_TRUE(text.contains(QStringLiteral("Adapta cada currículo a la oferta")));
}

// The first step speaks of the career log as it is: one to create, or one already written.
TEST(StartPage, TheFirstStepFollowsTheCareerLog)
{
    StartWindow w;
    UStartHerePanel* panel = w.startPanel();
    ASSERT_NE(panel, nullptr);
    w.view->show();
    QCoreApplication::processEvents();
    const QString create = QStringLiteral("Crear o completar mi Bitácora");
    const QString complete = QStringLiteral("Completar o modificar mi Bitácora");
    QString text = panel->browser()->plainText();
    EXPECT_TRUE(text.contains(create)) << text.toStdString();
    EXPECT_FALSE(text.contains(complete));

    const auto db = w.model->careerLog()->getActive()->DB();
    db->setField(QStringLiteral("^nAna^aRuiz"), 10, 0);
    db->Commit();
    ASSERT_FALSE(w.model->careerLog()->IsEmpty());
    panel->hide();
    panel->show();
    QCoreApplication::processEvents();
    text = panel->browser()->plainText();
    EXPECT_TRUE(text.contains(complete)) << text.toStdString();
    EXPECT_FALSE(text.contains(create));
    EXPECT_FALSE(text.contains(QStringLiteral("Crea tu Bitácora Profesional")));

    // A page without the marks is shown whole.
    EXPECT_EQ(UStartHerePanel::pageFor(QStringLiteral("<p>uno</p>"), UStartHerePanel::LogState::Written),
              QStringLiteral("<p>uno</p>"));
}

// A career log kept damaged by the person's "No" is not said to keep their data:
// the first step says it is kept as it is and how to begin a new one.
TEST(StartPage, ALogKeptDamagedIsToldWithTheWayToANewOne)
{
    StartWindow w;
    UStartHerePanel* panel = w.startPanel();
    ASSERT_NE(panel, nullptr);
    w.view->show();
    QCoreApplication::processEvents();
    keepDamaged(w);
    ASSERT_TRUE(w.model->careerLog()->keptDamaged());
    panel->hide();
    panel->show();
    QCoreApplication::processEvents();
    const QString text = panel->browser()->plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Tu Bitácora está dañada y se conserva tal como está"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Empezar una Bitácora nueva")));
    EXPECT_FALSE(text.contains(QStringLiteral("ya guarda tus datos")));
    EXPECT_FALSE(text.contains(QStringLiteral("Crea tu Bitácora Profesional")));
}

// "Ver mi Bitácora" on a log kept damaged shows no empty sections: it says the
// log is damaged and kept, and its link asks whether to begin a new one. A new
// résumé says the same before anything opens, and the open work stays as it was.
TEST(StartPage, ALogKeptDamagedIsToldInItsPanelAndBeforeANewResume)
{
    StartWindow w;
    w.view->show();
    QCoreApplication::processEvents();
    keepDamaged(w);
    ASSERT_TRUE(w.model->careerLog()->keptDamaged());
    w.presenter->setState(17);
    auto* logPanel = dynamic_cast<UCareerLogPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(17).get());
    ASSERT_NE(logPanel, nullptr);
    logPanel->Changed();
    const QString text = logPanel->browser()->plainText();
    EXPECT_TRUE(text.contains(GString::rcString(48670))) << text.toStdString();
    EXPECT_TRUE(text.contains(GString::rcString(48671)));
    EXPECT_FALSE(text.contains(QStringLiteral("Experiencia"))) << text.toStdString();

    TestSupport::modalRequests().clear();
    TestSupport::setModalAnswer(7);
    emit logPanel->browser()->HyperlinkClick(QStringLiteral("code:newCareerLog"));
    TestSupport::setModalAnswer(0);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_TRUE(TestSupport::modalRequests().back().text.contains(QStringLiteral("¿Quieres empezar ahora una bitácora nueva?")));
    EXPECT_TRUE(w.model->careerLog()->keptDamaged());

    const auto shownWindows = [] {
        int shown = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            shown += window->isVisible() ? 1 : 0;
        return shown;
    };
    const int windowsBefore = shownWindows();
    TestSupport::modalRequests().clear();
    w.model->Dispatches()->newAnswerToPostDispatch();
    w.model->Dispatches()->newQuickDispatch();
    ASSERT_EQ(TestSupport::modalRequests().size(), 2u);
    for (const auto& told : TestSupport::modalRequests())
        EXPECT_EQ(told.text, GString::rcString(48672));
    EXPECT_EQ(w.model->Dispatches()->Active()->DispatchType(), dtNone);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), windowsBefore);
}

// Right after start the keyboard is on the page, so Tab walks its links without a click.
TEST(StartPage, TakesTheKeyboardWhenShown)
{
    StartWindow w;
    UStartHerePanel* panel = w.startPanel();
    ASSERT_NE(panel, nullptr);
    w.view->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(w.view->focusWidget(), panel->browser()->textBrowser());
}

// In a small window the two steps keep their words whole: the page scrolls sideways
// instead of squeezing a heading to a letter per line.
TEST(StartPage, KeepsItsLeastWidthInASmallWindow)
{
    StartWindow w;
    UStartHerePanel* panel = w.startPanel();
    ASSERT_NE(panel, nullptr);
    w.view->resize(520, 420);
    w.view->show();
    QCoreApplication::processEvents();
    QTextBrowser* browser = panel->browser()->textBrowser();
    ASSERT_LT(browser->viewport()->width(), 640);
    EXPECT_GE(browser->document()->textWidth(), 640.0);
    w.view->resize(1300, 900);
    QCoreApplication::processEvents();
    EXPECT_GT(browser->viewport()->width(), 640);
    EXPECT_EQ(browser->document()->textWidth(), qreal(browser->viewport()->width()));
}

// Writes the main window on its start page; run with BM_SCREENSHOT_DIR set, under a display.
TEST(StartPage, Screenshot)
{
    const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    StartWindow w;
    w.view->resize(1100, 720);
    w.view->show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(w.view->grab().save(QDir(dir).filePath(QStringLiteral("issue-28-start-page.png"))));
}

namespace {
UCareerLogPanel* careerLogPanel(const StartWindow& w)
{
    return dynamic_cast<UCareerLogPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(17).get());
}

void fillCareerLog(CVelmIsisDB& db)
{
    db.setField(QStringLiteral("^nAna María^aRuiz Gómez"), 10, 0);
    db.setField(QStringLiteral("^sCalle Mayor, 12, 3.º B^cMadrid^z28013^pMadrid^vEspaña"), 14, 0);
    db.setField(QStringLiteral("^tMóvil^z600 123 456"), 20, 0);
    db.setField(QStringLiteral("ana.ruiz@example.com"), 24, 0);
    db.setField(QStringLiteral("^nIngeniera industrial con seis años de experiencia en mejora de procesos y calidad."), 50, 0);
    db.setField(QStringLiteral("^bIngeniería Industrial^cUniversidad Politécnica de Madrid^aMadrid"), 40, 0);
    db.setField(QStringLiteral("^tInglés^zAvanzado (C1)"), 60, 0);
    db.setField(QStringLiteral("Voluntaria en un banco de alimentos <b>desde 2018</b>"), 66, 0);
}
} // namespace

TEST(CareerLogPanel, FirstChangeOnSubscriptionNeitherBuildsNorSwitches)
{
    StartWindow w;
    UCareerLogPanel* panel = careerLogPanel(w);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->built());
    EXPECT_EQ(w.presenter->State(), 6);
    EXPECT_TRUE(panel->browser()->plainText().isEmpty());

    fillCareerLog(*w.model->careerLog()->getActive()->DB());
    panel->Changed();
    EXPECT_TRUE(panel->built());
    EXPECT_EQ(w.presenter->State(), 17);
    const QString text = panel->browser()->plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Ana María Ruiz Gómez"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<b>desde 2018</b>")));
}

TEST(CareerLogPanel, Screenshot)
{
    const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    StartWindow w;
    w.view->resize(1100, 720);
    w.view->show();
    fillCareerLog(*w.model->careerLog()->getActive()->DB());
    careerLogPanel(w)->Changed();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(w.view->grab().save(QDir(dir).filePath(QStringLiteral("issue-28-career-log.png"))));
}

TEST(HtmlPanels, HelpAndTargetCompanyPanelsTakeTheirPlaces)
{
    StartWindow w;
    const auto panels = w.presenter->PanelsPresenter()->Panels();
    auto* help = dynamic_cast<UBrowserPanel*>(panels->Panel(7).get());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->browser()->plainText().contains(QStringLiteral("Primeros pasos")));
    auto* company = dynamic_cast<UTargetCompanyPanel*>(panels->Panel(21).get());
    ASSERT_NE(company, nullptr);
    EXPECT_FALSE(company->isEditor());
    EXPECT_FALSE(company->isDBView());
    EXPECT_EQ(company->TxText(), nullptr);
    // No dispatch is open: the page says so.
    EXPECT_TRUE(company->browser()->plainText().contains(GString::rcString(48330)));
}

// The help page is laid out at its first showing, with the tip of the day taken when the
// window was made: the tips go round as they did when the page was laid out at start.
TEST(HtmlPanels, TheHelpPageShowsTheTipTakenWhenTheWindowWasMade)
{
    StartWindow w;
    EXPECT_EQ(GApp::LastTip(), 2) << "the first tip taken at start";
    GApp::setLastTip(7);
    auto* help = dynamic_cast<UBrowserPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(7).get());
    ASSERT_NE(help, nullptr);
    w.presenter->setState(7);
    const QString text = help->browser()->plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Empieza por tu Bitácora Profesional: anota en ella"))) << text.toStdString();
    EXPECT_EQ(GApp::LastTip(), 7) << "showing the page takes no other tip";
}

namespace {

// How light a banner pixel is: the banner runs from dark blue on the left to light on the right.
int lightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

// The banner is blue, down to its lightest end; the page around it is nearly white.
bool inBanner(QRgb c) { return qBlue(c) - qRed(c) >= 18; }

} // namespace

// The banner's colour runs evenly from its left edge to its right edge, behind the
// texts as around them: no second start of its picture, no lighter blocks at the
// ends of its lines. The page as wide as in the program's first window and in a
// window 1400 pixels wide.
TEST(StartPage, TheBannerRunsEvenlyToItsRightEdge)
{
    const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    for (const int width : {660, 1210}) {
        SCOPED_TRACE(width);
        StartWindow w;
        w.view->show();
        TestSupport::settleEvents();
        QWidget* page = w.startPanel()->browser();
        page->resize(width, 700);
        TestSupport::settleEvents();
        // The page's own pixels, without the focus frame the window draws over it.
        const QImage image =
            w.startPanel()->browser()->textBrowser()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (!dir.isEmpty())
            image.save(QDir(dir).filePath(QStringLiteral("start-banner-%1.png").arg(width)));
        ASSERT_EQ(image.width(), width);
        // The banner's top row: the first row that is blue just inside the page's left margin.
        const int mid = image.width() / 2;
        int top = 0;
        while (top < image.height() / 2 && !inBanner(image.pixel(12, top)))
            ++top;
        ASSERT_LT(top, image.height() / 2) << "no banner found";
        const int probe = top + 3; // in its top padding, above the heading
        // Its ends: where the page's own light background begins.
        int left = mid;
        while (left > 0 && inBanner(image.pixel(left - 1, probe)))
            --left;
        int right = mid;
        while (right + 1 < image.width() && inBanner(image.pixel(right + 1, probe)))
            ++right;
        EXPECT_GT(right, image.width() - 12) << "the banner reaches the page's right edge";
        // Lighter and lighter to the right: its picture does not start again.
        int darker = 0;
        for (int x = left + 1; x <= right; ++x)
            darker += lightness(image.pixel(x, probe)) + 8 < lightness(image.pixel(x - 1, probe));
        EXPECT_EQ(darker, 0) << "the banner's colour starts again";
        // Every row of the banner, text rows included, has the top row's colour beside the texts.
        int bottom = probe;
        while (bottom + 1 < image.height() && inBanner(image.pixel(right - 2, bottom + 1)))
            ++bottom;
        // (Rows with letters there are left out: glyphs differ by far more than a seam.)
        int seams = 0;
        for (int y = probe; y <= bottom; ++y) {
            int rowSeams = 0;
            bool letters = false;
            for (int x = right - 60; x <= right - 2; ++x) {
                const int difference = std::abs(lightness(image.pixel(x, y)) - lightness(image.pixel(x, probe)));
                letters = letters || difference > 40;
                rowSeams += difference > 6;
            }
            if (!letters)
                seams += rowSeams;
        }
        EXPECT_EQ(seams, 0) << "rows " << probe << " to " << bottom << " differ beside the texts";
    }
}
