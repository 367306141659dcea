#include "TestSupport.h"
// Run with BM_SCREENSHOT_DIR set (under xvfb-run) to save a picture of every
// page of the new-dispatch wizard for each dispatch type, over the long career.
#include "WizardFixture.h"

#include "dispatch/CNewDispatchPage0NoParser.h"
#include "dispatch/CNewDispatchPage1.h"
#include "dispatch/CNewDispatchPage2.h"
#include "dispatch/CNewDispatchPage3.h"
#include "model/documents/CTheme.h"
#include "generation/CVThemesPicker.h"
#include "dispatch/CNewDispatchPage4.h"
#include "dispatch/CVDispatchNamePicker.h"
#include "wizard/IHelpWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QThread>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidget>

TEST_F(WizardTest, ScreenshotsOfEveryPage)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    struct Run { EDispatchType type; const char* name; };
    for (const Run& run : {Run{dtAnswerToPost, "offer"}, Run{dtDirectSolicitation, "direct"}, Run{dtQuick, "quick"}}) {
        start(run.type);
        controller->onRequestHelp();
        for (int step = 1; step <= wizard().StepCount(); ++step) {
            if (auto* recipient = page<CNewDispatchPage0NoParser>()) {
                recipient->jobTitleBox()->setText(QStringLiteral("Responsable de administración"));
                recipient->refCodeBox()->setText(QStringLiteral("ADM-2026-14"));
                recipient->postedBox()->setText(QStringLiteral("InfoJobs"));
                recipient->companyNameBox()->setText(QStringLiteral("Logística Integral del Norte, S. L."));
                recipient->contactPositionBox()->setText(QStringLiteral("Directora de Recursos Humanos"));
                recipient->firstNameBox()->setText(QStringLiteral("Elena"));
                recipient->lastNameBox()->setText(QStringLiteral("Castillo Ibarra"));
                recipient->genderList()->setCurrentIndex(1);
                recipient->addressBox()->setPlainText(QStringLiteral("Calle de la Industria 8\n48002 Bilbao"));
                recipient->companyNameBox()->setFocus();
            }
            if (auto* selection = page<CNewDispatchPage1>()) {
                // Show the text of a work entry, as a click does.
                QTreeWidget* tree = selection->tree();
                const auto items = tree->findItems(QStringLiteral("Director financiero"),
                                                   Qt::MatchRecursive | Qt::MatchStartsWith);
                if (!items.isEmpty()) {
                    tree->setCurrentItem(items.first());
                    emit tree->itemClicked(items.first(), 0);
                }
            }
            if (auto* themes = page<CNewDispatchPage2>()) {
                // Open one theme and choose a combination, as the user does.
                const QString theme = QStringLiteral("Centrado expandido con perfil encajonado");
                themes->gallery()->openGroup(int(themes->gallery()->GroupNames().indexOf(theme)));
                for (const auto& t : themes->picker()->Themes())
                    if (t->Name() == theme && t->StyleSheet() == QStringLiteral("Bosque")
                        && t->Orientation() == toAchievements)
                        themes->gallery()->clickItem(t->Hash());
            }
            if (auto* name = page<CNewDispatchPage4>())
                name->nameBox()->setText(QStringLiteral("Logística Integral del Norte"));
            controller->onUpdateTimer();
            TestSupport::settleEvents();
            const QString file = folder + QStringLiteral("/newdispatch-%1-%2.png").arg(QString::fromLatin1(run.name)).arg(step);
            EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file)) << file.toStdString();
            if (step < wizard().StepCount())
                next();
        }
        wizard().unload();
        TestSupport::settleEvents();
    }
}

TEST(NamePickerScreenshot, AskingAndRefused)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    CVDispatchNamePicker picker;
    QString name;
    QTimer::singleShot(0, &picker, [&] {
        TestSupport::settleEvents();
        EXPECT_TRUE(picker.grab().save(folder + QStringLiteral("/namepicker-asking.png")));
        picker.nameBox()->setText(QStringLiteral("a/b"));
        picker.okButton()->click();
        TestSupport::settleEvents();
        EXPECT_TRUE(picker.grab().save(folder + QStringLiteral("/namepicker-refused.png")));
        picker.cancelButton()->click();
    });
    picker.getDispatchName(name, 0);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/namepicker-refused.png"))) << "the picker showed and closed";
}
