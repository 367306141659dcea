/*
 * Tests the small helpers around windows: unit conversion, tags on controls, stored window
 * positions, opacity, the wait pointer and text measuring. Most cases set a real widget to a known
 * state, call the helper and read the widget back. Two recorders tell quiet failures from visible
 * ones: one collects error reports, the other the message boxes requested. Some of the state is
 * global to the application, such as the active window and the override cursor, so the order of
 * steps matters there.
 */
#include "controls/CAlphaBlendForm.h"
#include "controls/CHourGlass.h"
#include "controls/CWindowPosition.h"
#include "controls/GForms.h"
#include "controls/GText.h"
#include "controls/GUnits.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

TEST(GUnits, ConvertsTwipsAtTheLabelSheetsRate)
{
    struct Case { float twips; float mm; };
    // The rate is 56.69 twips per millimetre: 16840 / 56.69 = 297.054. The exact 1440 / 25.4 would
    // give 297.039, which the tolerance of 0.001 rejects. The way back needs the wider 0.05,
    // because the millimetres here are rounded to three decimals.
    const Case cases[] = {{16840.0f, 297.054f}, {11907.0f, 210.037f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(GUnits::twipsToMm(c.twips), c.mm, 0.001f) << c.twips;
        EXPECT_NEAR(GUnits::mmToTwips(c.mm), c.twips, 0.05f) << c.twips;
    }
    EXPECT_FLOAT_EQ(GUnits::twipsToInches(2160.0f), 1.5f);
    EXPECT_FLOAT_EQ(GUnits::inchesToTwips(1.5f), 2160.0f);
}

// Tags are compared as numbers, whether stored as text or as an integer. Controls with no tag, an
// empty one or one that isn't a number are passed over, and if none is left the result is null.
TEST(GForms, MinimumTagControlTakesTheSmallestNumberAndTheLastOfATie)
{
    QWidget form;
    auto tagged = [&](QWidget* parent, const QVariant& tag) {
        auto* w = new QLabel(parent);
        w->setProperty(GForms::kTagProperty, tag);
        return w;
    };
    tagged(&form, QStringLiteral("3"));
    tagged(&form, QStringLiteral("abc"));
    tagged(&form, QStringLiteral("1"));
    QWidget* secondOne = tagged(&form, QStringLiteral("1"));
    new QLabel(&form); // no tag at all
    EXPECT_EQ(GForms::getMinimumTagControl(&form), secondOne);

    // A control inside a frame counts too.
    auto* frame = new QWidget(&form);
    QWidget* nested = tagged(frame, 0);
    EXPECT_EQ(GForms::getMinimumTagControl(&form), nested);

    QWidget none;
    tagged(&none, QStringLiteral("abc"));
    tagged(&none, QString());
    EXPECT_EQ(GForms::getMinimumTagControl(&none), nullptr);
}

TEST(GForms, ToggleMinMaxButtonsTwiceGivesTheButtonsBack)
{
    QWidget form;
    const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    // Only the two button flags are compared, because changing window flags can affect others. The
    // exclusive or expects both to flip, whatever the start state was.
    const Qt::WindowFlags start = form.windowFlags() & buttons;
    GForms::toggleMinMaxButtons(&form);
    EXPECT_EQ(form.windowFlags() & buttons, start ^ buttons);
    GForms::toggleMinMaxButtons(&form);
    EXPECT_EQ(form.windowFlags() & buttons, start);
}

// State 0 is normal and 1 is minimised. In the other states only the window state is set, and the
// size stays at 300 by 200 even though a stored width is present.
TEST(CWindowPosition, SetPosAppliesCoordinatesOnlyInTheNormalState)
{
    QWidget window;
    window.setGeometry(10, 20, 300, 200);

    CWindowPosition fresh; // maximised by default
    fresh.setPos(&window);
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(window.size(), QSize(300, 200));

    CWindowPosition minimised;
    minimised.setWindowState(1);
    minimised.setLeft(1500);
    minimised.setWidth(1500);
    minimised.setPos(&window);
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMinimized));
    EXPECT_EQ(window.size(), QSize(300, 200));

    CWindowPosition normal;
    normal.setWindowState(0);
    // Positions are stored in twips. Converting from pixels here makes the expected pixel values
    // hold at different screen resolutions.
    normal.setLeft(GUnits::toTwipsX(40));
    normal.setTop(GUnits::toTwipsY(50));
    normal.setWidth(GUnits::toTwipsX(400));
    normal.setHeight(GUnits::toTwipsY(250));
    normal.setPos(&window);
    EXPECT_EQ(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
    EXPECT_EQ(window.pos(), QPoint(40, 50));
    EXPECT_EQ(window.size(), QSize(400, 250));

    CWindowPosition taken;
    taken.getPos(&window);
    EXPECT_EQ(taken.WindowState(), 0);
    EXPECT_FLOAT_EQ(taken.Left(), normal.Left());
    EXPECT_FLOAT_EQ(taken.Top(), normal.Top());
    EXPECT_FLOAT_EQ(taken.Width(), normal.Width());
    EXPECT_FLOAT_EQ(taken.Height(), normal.Height());
}

TEST(CWindowPosition, SetPosShowsItsOwnBoxOnFailure)
{
    ReportRecorder recorder;
    // The list of box requests is shared between tests, so it is emptied before counting.
    TestSupport::modalRequests().clear();
    QWidget window;
    window.setObjectName(QStringLiteral("frmMain"));
    CWindowPosition wrong;
    // State 7 is not a valid one, so setPos fails with error 380. It shows the failure in its own
    // box, which names the window, and therefore must not send a report as well.
    wrong.setWindowState(7);
    wrong.setPos(&window);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("CWindowPosition.setPos"));
    EXPECT_TRUE(TestSupport::modalRequests()[0].text.startsWith(QStringLiteral("CWindowPosition>>setPos( frmMain)\r\n380\r\n")));
    EXPECT_TRUE(recorder.reports().empty());
}

TEST(CAlphaBlendForm, CreateSetsTheWindowButNotTheStoredValue)
{
    QWidget window;
    CAlphaBlendForm blend;
    // Create passes 200 to the window as an opacity of 200/255 but leaves the stored value at 0.
    // Only setTransparency changes both.
    blend.Create(&window, 200);
    EXPECT_EQ(blend.Transparency(), 0);
    EXPECT_NEAR(window.windowOpacity(), 200.0 / 255.0, 0.01);
    blend.setTransparency(100);
    EXPECT_EQ(blend.Transparency(), 100);
    EXPECT_NEAR(window.windowOpacity(), 100.0 / 255.0, 0.01);
}

TEST(CHourGlass, ShowsTheWaitPointerWhileItLives)
{
    // No window to show it on (work started from no window, as a print run's
    // refresh after its progress window closed): nothing changes, nothing is reported.
    {
        ReportRecorder recorder;
        // A window left active by an earlier test would make this case meaningless, so the test
        // stops here if there is one.
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        {
            CHourGlass hourGlass;
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
        EXPECT_FALSE(recorder.hasReport(QStringLiteral("CHourGlass"), QStringLiteral("Class_Initialize")));
    }
    QWidget window;
    window.show();
    // A window shown but not active still shows the pointer, and that is no failure either.
    {
        ReportRecorder recorder;
        {
            // The inner braces end the object's life, and its destructor must take the pointer
            // away again before the check that follows.
            CHourGlass hourGlass;
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(recorder.hasReport(QStringLiteral("CHourGlass"), QStringLiteral("Class_Initialize")));
    }
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    {
        CHourGlass hourGlass;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(GText, MeasuresInTheWindowsFont)
{
    QPushButton button;
    // The empty width starts at -1, so a result of 0 proves that it was written.
    qint32 shortWidth = 0, longWidth = 0, height = 0, emptyWidth = -1, emptyHeight = 0;
    GText::StringHeightWidth(&button, QStringLiteral("Móvil"), shortWidth, height);
    GText::StringHeightWidth(&button, QStringLiteral("Móvil Móvil Móvil"), longWidth, height);
    GText::StringHeightWidth(&button, QString(), emptyWidth, emptyHeight);
    EXPECT_GT(shortWidth, 0);
    // Three words and two spaces must be wider than two single words, whatever the font.
    EXPECT_GT(longWidth, 2 * shortWidth);
    EXPECT_GT(height, 0);
    EXPECT_EQ(emptyWidth, 0);
}
