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
#include "shell/UTargetCompanyPanel.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct StartWindow : SpanishMainWindow {
    UStartHerePanel* startPanel() const
    {
        return dynamic_cast<UStartHerePanel*>(presenter->PanelsPresenter()->Panels()->Panel(6).get());
    }
};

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

    // An article link goes to the web browser.
    TestSupport::openedUrls().clear();
    emit panel->browser()->HyperlinkClick(
        QStringLiteral("https://www.pondril.example/brandelmosquin/entrevistas-de-trabajo"));
    EXPECT_EQ(TestSupport::openedUrls().size(), 1u);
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
    EXPECT_TRUE(company->browser()->plainText().isEmpty());
}
