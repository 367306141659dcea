#include "TestSupport.h"
#include "DemoWizard.h"

#include "wizard/CSimpleHelp.h"
#include "wizard/CWizard.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>

// Run with BM_SCREENSHOT_DIR set (under xvfb-run) to save pictures of the
// demonstration wizard with its help window docked below it.
TEST(DemoScreenshot, WizardWithItsHelpWindow)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    auto controller = std::make_shared<DemoController>();
    controller->setUp();
    controller->startWizard();
    QWidget* wizard = controller->WizardContainer()->form();
    // Docked as the personal-information wizard docks it: wizard at the top, help below.
    wizard->move((QGuiApplication::primaryScreen()->availableGeometry().width() - wizard->width()) / 2, 0);
    controller->HelpWindow()->attach(wizard, 2);
    controller->onRequestHelp();
    controller->onUpdateTimer();
    TestSupport::settleEvents();
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_TRUE(screen->grabWindow(0).save(folder + "/wizard-page1.png"));
    controller->WizardContainer()->button("cmdStepFwd")->click();
    controller->onUpdateTimer();
    TestSupport::settleEvents();
    EXPECT_TRUE(screen->grabWindow(0).save(folder + "/wizard-page2.png"));
    EXPECT_TRUE(wizard->grab().save(folder + "/wizard-frame.png"));
    controller->WizardContainer()->button("cmdCancel")->click();
}
