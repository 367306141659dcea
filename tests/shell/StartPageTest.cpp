#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "careerdata/GVersion.h"
#include "editions/CVersionES.h"
#include "platform/html/HtmlView.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/CAppPresenter.h"
#include "shell/CAppView.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UBrowserPanel.h"
#include "shell/UStartHerePanel.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct StartWindow {
    TempRegistry registry;
    OwnDataFolder data;
    QTemporaryDir instance;
    std::shared_ptr<IVersion> edition = std::make_shared<CVersionES>();
    std::shared_ptr<CAppModel> model;
    std::shared_ptr<CAppPresenter> presenter;
    CAppView* view = nullptr;

    StartWindow()
    {
        GAppTesting::setInstanceFolder(instance.path());
        GApp::loadFromRegistry();
        GVersionTesting::setCurrent(edition);
        model = std::dynamic_pointer_cast<CAppModel>(edition->AppModel());
        presenter = std::dynamic_pointer_cast<CAppPresenter>(edition->AppPresenter());
        view = dynamic_cast<CAppView*>(edition->AppView().get());
        presenter->displayThis(model);
    }
    ~StartWindow()
    {
        model.reset();
        presenter.reset();
        GVersionTesting::setCurrent(nullptr);
        GAppTesting::setInstanceFolder(QString());
    }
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
