/*
 * Tests the splash window, the about box and an invisible window that carries the program icon.
 * The splash opens fully transparent and grows more opaque with each timer tick; the tests block
 * the timer's signal and give the ticks by hand, so the result does not depend on the clock. Both
 * windows take their size from a picture, measured in twips and turned into pixels.
 */
#include "TestSupport.h"
#include "controls/GUnits.h"
#include "core/GString.h"
#include "dialogs/CAbout.h"
#include "dialogs/CPondrilProIcon.h"
#include "dialogs/CSplash.h"
#include "dialogs/TolvanterLiteESSplash.h"
#include "services/GApp.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(CSplash, PictureSizeInTwipsAndVersionText)
{
    QImage picture(500, 300, QImage::Format_RGB32);
    picture.setDotsPerMeterX(3780); // 96 dots per inch
    picture.setDotsPerMeterY(3780);
    // A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips: 500 x 15 = 7500 and 300 x
    // 15 = 4500.
    EXPECT_EQ(CSplash::pictureTwips(picture), QSize(7500, 4500));

    const QString expected = GString::rcString(8452) + QStringLiteral("  ") + QString::number(GApp::versionMajor())
        + QLatin1Char('.') + QString::number(GApp::versionMinor()) + QLatin1Char(' ') + GString::rcString(8453)
        + QLatin1Char(' ') + QString::number(GApp::versionRevision());
    EXPECT_EQ(CSplash::versionText(), expected);
    // The literal pins the string table and the version number too, which the built-up text above
    // would follow unnoticed. The splash has two blanks after the word, the about box one and no
    // revision.
    EXPECT_TRUE(CSplash::versionText().startsWith(QStringLiteral("Versión  4.1 rev. ")));
    EXPECT_EQ(CAbout::versionText(), QStringLiteral("Versión 4.1"));
}

TEST(CSplash, FadesInStepByStepToOpaque)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CSplash>()> make;
        // The last step is cut at 255: 240 + 40 and 200 + 100 would both pass it.
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"CSplash", [] { return std::make_unique<CSplash>(); }, {40, 80, 120, 160, 200, 240, 255}},
        {"TolvanterLiteESSplash", [] { return std::make_unique<TolvanterLiteESSplash>(); }, {100, 200, 255}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CSplash> splash = c.make();
        // The test gives the ticks itself; the running timer only says whether it fades.
        const QSignalBlocker quietTimer(splash->Timer1());
        splash->Load();
        EXPECT_TRUE(splash->isVisible()) << c.name;
        // Despite its name the value counts towards opaque: 0 is invisible and 255 is solid.
        EXPECT_EQ(splash->Transparency(), 0) << c.name;
        EXPECT_NEAR(splash->windowOpacity(), 0.0, 0.01) << c.name;
        std::vector<int> seen;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_TRUE(splash->fading()) << c.name << " step " << i;
            splash->Timer1_Timer();
            seen.push_back(splash->Transparency());
        }
        EXPECT_EQ(seen, c.steps) << c.name;
        EXPECT_FALSE(splash->fading()) << c.name;
        EXPECT_NEAR(splash->windowOpacity(), 1.0, 0.01) << c.name;
        splash->Unload();
        EXPECT_FALSE(splash->isVisible()) << c.name;
    }
}

TEST(CSplash, HiddenWindowDoesNotFade)
{
    CSplash splash;
    const QSignalBlocker quietTimer(splash.Timer1());
    splash.Load();
    splash.Timer1_Timer();
    splash.hide();
    splash.Timer1_Timer();
    splash.Timer1_Timer();
    // The first tick gave 40; the two ticks after hide() would have made it 120.
    EXPECT_EQ(splash.Transparency(), 40);
}

TEST(CSplash, TakesThePictureSizeAndTheTexts)
{
    CSplash splash;
    splash.Load();
    const QImage picture = GApp::Splash();
    ASSERT_FALSE(picture.isNull());
    const QSize twips = CSplash::pictureTwips(picture);
    EXPECT_EQ(splash.size(), QSize(GUnits::toPixelsX(twips.width()), GUnits::toPixelsY(twips.height())));
    EXPECT_EQ(splash.lblVersion()->text(), CSplash::versionText());
    EXPECT_EQ(splash.lblWarning()->text(), GString::rcString(8449));
    EXPECT_FALSE(splash.lblCopyright()->text().isEmpty());
    splash.Unload();
}

TEST(CAbout, ShowsTheVersionOverThePictureWithOkInTheCorner)
{
    TestSupport::modalRequests().clear();
    CAbout about;
    EXPECT_EQ(about.windowTitle(), GString::rcString(8700));
    EXPECT_EQ(about.cmdOK()->text(), GString::rcString(5005));
    EXPECT_EQ(about.lblVersion()->text(), QStringLiteral("Versión 4.1"));
    const QSize twips = CSplash::pictureTwips(GApp::About());
    EXPECT_EQ(about.size(), QSize(GUnits::toPixelsX(twips.width()), GUnits::toPixelsY(twips.height())));
    // QRect::right() is the last column inside the button, hence the extra 1: in a width of 500, a
    // button ending at column 486 leaves 13 pixels free.
    EXPECT_EQ(about.width() - about.cmdOK()->geometry().right() - 1, GUnits::toPixelsX(200));
    EXPECT_EQ(about.height() - about.cmdOK()->geometry().bottom() - 1, GUnits::toPixelsY(200));
    // The recorder stands in for the user, so exec() returns at once and leaves one record.
    about.exec();
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("CAbout"));

    CPondrilProIcon icon;
    EXPECT_FALSE(icon.windowIcon().isNull());
    EXPECT_FALSE(icon.isVisible());
}
