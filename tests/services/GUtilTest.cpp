/*
 * Checks desktop helpers inside a running Qt application: identifiers, small number rules, window
 * placement, the clipboard and the starting of programs. The placement tests work out the expected
 * positions from the primary screen and from a reference window of known size. The program tests
 * start real commands and skip where the command is not installed. A program that cannot be
 * started is expected to give false and to leave an entry in the report recorder.
 */
#include "services/GUtil.h"

#include "TestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(GUtil, GetGUIDGivesThirtyTwoUpperHexDigitsNewEachTime)
{
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{32}$"));
    // The set drops duplicates, so 50 entries at the end mean that 50 calls gave 50 different
    // values.
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString guid = GUtil::GetGUID();
        EXPECT_TRUE(form.match(guid).hasMatch()) << guid.toStdString();
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 50);
}

TEST(GUtil, SmallNumberRules)
{
    EXPECT_EQ(GUtil::Max(3, 3), 3);
    EXPECT_EQ(GUtil::min(3, 3), 3);
    EXPECT_EQ(GUtil::Max(-2, 5), 5);
    EXPECT_EQ(GUtil::min(-2, 5), -2);
    EXPECT_EQ(GUtil::ValidateMetrics(-5), 0);
    EXPECT_EQ(GUtil::ValidateMetrics(7), 7);
    EXPECT_EQ(GUtil::toWinBOOL(true), 1);
    // The list starts with the low byte: 0x00336699 gives 0x99, 0x66, 0x33, and the top byte is
    // left out.
    EXPECT_EQ(GUtil::invRgb(0x00336699).toList(), (QVariantList{0x99, 0x66, 0x33}));
}

TEST(GUtil, PlacesWindowsAgainstTheScreenAndAnotherWindow)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget reference;
    // The odd sizes make the rounding show: half of 401 counts as 200 and half of 81 as 40, so the
    // centred window lands at x 100 + 200 - 60 = 240 and y 50 + 150 - 40 = 160. The reference ends
    // at x 501 and y 350, one more than QRect::right() and bottom() return.
    reference.setGeometry(100, 50, 401, 300);
    QWidget window;
    window.resize(120, 81);

    struct Case { const char* what; std::function<void()> place; QPoint expected; };
    // A last argument of true leaves out the reference's own offset of (100, 50). On the screen
    // half an odd width is rounded up, 1367 giving 684, while half the height is cut down.
    const Case cases[] = {
        {"screen centre", [&] { GUtil::centerOnScreen(&window); },
         QPoint(screen.left() + qRound(screen.width() / 2.0) - 60, screen.top() + screen.height() / 2 - 40)},
        {"window centre", [&] { GUtil::centerOnWindow(&window, &reference, false); }, QPoint(100 + 200 - 60, 50 + 150 - 40)},
        {"window centre, own origin", [&] { GUtil::centerOnWindow(&window, &reference, true); }, QPoint(200 - 60, 150 - 40)},
        {"work area top", [&] { GUtil::toUpperCenterWorkArea(&window); },
         QPoint(screen.left() + qRound(work.width() / 2.0) - 60, work.top())},
        {"upper left", [&] { GUtil::toUpperLeftCorner(&window, &reference, false); }, QPoint(100, 50)},
        {"upper left, own origin", [&] { GUtil::toUpperLeftCorner(&window, &reference, true); }, QPoint(0, 0)},
        {"upper right", [&] { GUtil::toUpperRightCorner(&window, &reference, false); }, QPoint(501 - 120, 50)},
        {"lower left", [&] { GUtil::toLowerLeftCorner(&window, &reference, false); }, QPoint(100, 350 - 81)},
        {"lower right, own origin", [&] { GUtil::toLowerRightCorner(&window, &reference, true); }, QPoint(401 - 120, 300 - 81)},
        {"to the right", [&] { GUtil::toRight(&window, &reference); }, QPoint(501, 50)},
    };
    for (const Case& c : cases) {
        c.place();
        EXPECT_EQ(window.pos(), c.expected) << c.what;
    }

    // toUnder also resizes the window, so it comes after the loop, whose cases count on 120 by 81.
    // With false the window takes the reference's width and keeps its height; with true it reaches
    // from y 350 down to the end of the work area.
    GUtil::toUnder(&window, &reference, false);
    EXPECT_EQ(window.geometry(), QRect(100, 350, 401, 81));
    GUtil::toUnder(&window, &reference, true);
    EXPECT_EQ(window.geometry(), QRect(100, 350, 401, work.top() + work.height() - 350));
}

TEST(GUtil, ClipboardIsAvailableOnlyWhenItHoldsSomething)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("texto"));
    EXPECT_TRUE(GUtil::bIsClipboardAvailable());
    EXPECT_NE(GUtil::flushClipboard(), 0);
    EXPECT_FALSE(GUtil::bIsClipboardAvailable());
}

TEST(GUtil, ExecCmdRunsAProgramWithItsArgumentsAsTheyAre)
{
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty())
        GTEST_SKIP() << "no touch program";
    QTemporaryDir dir;
    // Blanks, quotes and shell signs stay part of the one file name.
    const QString name = dir.filePath(QStringLiteral("a b; rm -rf x $(id) 'c'.rtf"));
    // The file is looked for straight after the call, so ExecCmd has to return after the program
    // has done its work.
    EXPECT_TRUE(GUtil::ExecCmd(touch, {name}));
    EXPECT_TRUE(QFileInfo::exists(name));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    TestSupport::ReportRecorder recorder;
    EXPECT_FALSE(GUtil::ExecCmd(dir.filePath(QStringLiteral("no-such-program")), {}));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GUtil"), QStringLiteral("ExecCmd")));
}

TEST(GUtil, TheWaitForAProgramCanBeStopped)
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty())
        GTEST_SKIP() << "no sleep program";
    // The timer has to be queued first, because ExecCmd holds the caller while the program runs.
    // It fires from the events handled during that wait; without it the test would last the 600
    // seconds of the sleep.
    QTimer::singleShot(0, [] { GUtil::stopWaiting(); });
    EXPECT_FALSE(GUtil::ExecCmd(sleep, {QStringLiteral("600")}));
}

// Under a real window manager the frame comes after the window is shown; the
// caption must still end up on the screen. Offscreen there is no frame to wait for.
TEST(GUtil, TheWorkAreaTopHoldsTheFrameOfAWindowJustShown)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a window manager (run under an X server with one)";
    QWidget window;
    window.resize(300, 200);
    window.show();
    GUtil::toUpperCenterWorkArea(&window);
    QElapsedTimer waited;
    // One clock serves both loops below: three seconds in all for the frame to appear and for the
    // window to move.
    waited.start();
    while (window.frameGeometry() == window.geometry() && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (window.frameGeometry() == window.geometry())
        GTEST_SKIP() << "no window manager framed the window";
    while (window.frameGeometry().top() != QGuiApplication::primaryScreen()->availableGeometry().top()
           && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(window.frameGeometry().top(), QGuiApplication::primaryScreen()->availableGeometry().top());
    // A client area that starts below the frame's top shows that a caption lies between the two.
    EXPECT_GT(window.geometry().top(), window.frameGeometry().top());
}
