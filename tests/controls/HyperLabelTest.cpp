/*
 * Drives a real HyperLabel with made-up mouse events and property changes, and checks its signals,
 * link areas and size. Painting is what fills hyperlinks(), in twips; middleOf() turns such an
 * area into a pixel that click() can hit. Spy and SignalCount see only what is emitted after they
 * are connected, so the place where a test creates them decides what it counts. Sizes of the
 * widget are in pixels and measures of the label in twips, and twipsPerPixelY() links the two.
 */
#include "controls/CColor.h"
#include "controls/CLabelPainter.h"
#include "controls/HyperLabel.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

void mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // As in Qt's own events, a release no longer lists the released button as held, and a move
    // here is a plain hover.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
        ? Qt::NoButton
        : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    // sendEvent delivers at once, so signals raised by the event have already been counted when
    // this returns.
    QApplication::sendEvent(&widget, &event);
}

void click(QWidget& widget, QPoint at)
{
    // The pointer arrives before the button goes down, as with a real mouse.
    mouse(widget, QEvent::MouseMove, at);
    mouse(widget, QEvent::MouseButtonPress, at);
    mouse(widget, QEvent::MouseButtonRelease, at);
}

// The pixel in the middle of a link area.
QPoint middleOf(const HyperLabel& label, const CHyperlink& link)
{
    // An inch has 1440 twips, so 96 dots per inch make 15 twips per pixel. A link from X1 = 300 to
    // X2 = 900 has its middle at 600 twips, which is pixel 40.
    const double perPixelX = 1440.0 / label.logicalDpiX();
    const double perPixelY = 1440.0 / label.logicalDpiY();
    return QPoint(qRound((link.X1() + link.X2()) / 2.0 / perPixelX),
                  qRound((link.Y1() + link.TextHeight() / 2.0) / perPixelY));
}

// Whole-number division, exact for common resolutions: 15 at 96 dots per inch, 12 at 120.
int twipsPerPixelY(const QWidget& w) { return 1440 / w.logicalDpiY(); }

// The arguments of every emission of a signal, in order.
template <class Arg>
struct Spy {
    template <class Signal>
    Spy(HyperLabel* label, Signal signal)
    {
        // The lambda keeps a pointer to this Spy, so a Spy must stay where it was built and must
        // not be gone when the signal fires.
        QObject::connect(label, signal, label, [this](Arg value) { calls.push_back(value); });
    }
    int count() const { return static_cast<int>(calls.size()); }
    std::vector<Arg> calls;
};

struct SignalCount {
    template <class Signal>
    SignalCount(HyperLabel* label, Signal signal)
    {
        // Takes no argument, which Qt allows for a signal that has some.
        QObject::connect(label, signal, label, [this] { ++n; });
    }
    int count() const { return n; }
    int n = 0;
};

} // namespace

TEST(HyperLabel, ReportsALinkClickWithTheLowerCasedTarget)
{
    HyperLabel label;
    label.resize(300, 100);
    // With automatic navigation off, the program handles links itself: a click on one raises
    // HyperlinkClick and not Click.
    label.setAutoNavigate(false);
    label.setCaption(QStringLiteral("Lee [url=Help]la guía[/url] antes."));
    ASSERT_EQ(label.hyperlinks().size(), 1u);

    Spy<QString> links(&label, &HyperLabel::HyperlinkClick);
    SignalCount clicks(&label, &HyperLabel::Click);
    click(label, middleOf(label, label.hyperlinks()[0]));
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.calls[0], QStringLiteral("help"));
    EXPECT_EQ(clicks.count(), 0);

    click(label, QPoint(2, 90)); // no link there
    EXPECT_EQ(links.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(HyperLabel, AutoNavigateOpensTheLinkThroughTheSafeOpener)
{
    TestSupport::ReportRecorder recorder;
    TestSupport::openedUrls().clear();
    HyperLabel label;
    label.resize(300, 100);
    EXPECT_TRUE(label.AutoNavigate());
    // The first target is a web address, the second a local path that must never be opened.
    label.setCaption(QStringLiteral("[url=https://Example.com/Ayuda]Ayuda[/url] [url=C:\\Windows]no[/url]"));
    ASSERT_EQ(label.hyperlinks().size(), 2u);

    Spy<QString> links(&label, &HyperLabel::HyperlinkClick);
    SignalCount clicks(&label, &HyperLabel::Click);
    click(label, middleOf(label, label.hyperlinks()[0]));
    ASSERT_EQ(TestSupport::openedUrls().size(), 1u);
    // The path is in lower case because the parser lower-cases link targets.
    EXPECT_EQ(TestSupport::openedUrls()[0], QUrl(QStringLiteral("https://example.com/ayuda")));
    // The reverse of the manual mode: the label follows the link itself, so Click is raised and
    // HyperlinkClick is not.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(links.count(), 0);
    EXPECT_TRUE(recorder.reports().empty());

    click(label, middleOf(label, label.hyperlinks()[1]));
    // Still the one address from before: the path was refused and reported, though the click
    // itself counts.
    EXPECT_EQ(TestSupport::openedUrls().size(), 1u);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GUrl"), QStringLiteral("RunUrl")));
    EXPECT_EQ(clicks.count(), 2);
}

TEST(HyperLabel, ShowsAPointingHandOverLinks)
{
    HyperLabel label;
    label.resize(300, 100);
    label.setCaption(QStringLiteral("Texto [url=x]enlace[/url]"));
    ASSERT_EQ(label.hyperlinks().size(), 1u);
    mouse(label, QEvent::MouseMove, middleOf(label, label.hyperlinks()[0]));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    // This point is off the link, so the hand set by the previous move has to go away again.
    mouse(label, QEvent::MouseMove, QPoint(2, 2));
    EXPECT_NE(label.cursor().shape(), Qt::PointingHandCursor);
}

TEST(HyperLabel, DoubleClickRaisesOneClickAndOneDoubleClick)
{
    HyperLabel label;
    label.resize(200, 50);
    label.setCaption(QStringLiteral("texto"));
    SignalCount clicks(&label, &HyperLabel::Click);
    SignalCount doubles(&label, &HyperLabel::DblClick);
    click(label, QPoint(5, 5));
    // Qt sends press, release, double click, release. The second release follows no ordinary press
    // and must not raise another Click.
    mouse(label, QEvent::MouseButtonDblClick, QPoint(5, 5));
    mouse(label, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubles.count(), 1);
}

TEST(HyperLabel, OnlyLinkAreasOfTheLatestPaintCount)
{
    HyperLabel label;
    label.resize(400, 200);
    label.setAutoNavigate(false);
    label.setCaption(QStringLiteral("uno dos tres cuatro [url=fin]cinco[/url]"));
    ASSERT_EQ(label.hyperlinks().size(), 1u);
    const QPoint oldPlace = middleOf(label, label.hyperlinks()[0]);
    // At 60 pixels the words no longer fit on one line, so the link moves to another place.
    label.resize(60, 200);
    // Paints at the new width, so that the areas read below belong to the new layout.
    label.Refresh();
    ASSERT_FALSE(label.hyperlinks().empty());
    EXPECT_NE(middleOf(label, label.hyperlinks()[0]), oldPlace);

    Spy<QString> links(&label, &HyperLabel::HyperlinkClick);
    // An area kept from the first paint would still answer here.
    click(label, oldPlace);
    EXPECT_EQ(links.count(), 0);
}

TEST(HyperLabel, CaptionChangesOnlyWhenTheNormalisedTextDiffers)
{
    HyperLabel label;
    Spy<QString> changes(&label, &HyperLabel::OnCaptionChange);
    Spy<QString> properties(&label, &HyperLabel::OnPropertyChange);
    label.setCaption(QStringLiteral("a\nb"));
    // The same text again is no change and raises neither signal.
    label.setCaption(QStringLiteral("a\nb"));
    EXPECT_EQ(changes.count(), 1);
    // Normalises to the text the label already holds, yet it is announced as a change. The signal
    // carries the caption as it was passed, while Caption() returns the normalised form.
    label.setCaption(QStringLiteral("a\r\nb"));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.calls[1], QStringLiteral("a\r\nb"));
    EXPECT_EQ(label.Caption(), QStringLiteral("a\nb"));
    EXPECT_EQ(properties.count(), 2);
    EXPECT_EQ(properties.calls[0], QStringLiteral("Caption"));
}

TEST(HyperLabel, PaintingPropertiesAreAnnounced)
{
    HyperLabel label;
    Spy<QString> properties(&label, &HyperLabel::OnPropertyChange);
    label.setBorderColor(255);
    label.setBorderStyle(2);
    label.setAutoNavigate(false);
    label.setAutoSize(false); // unchanged: nothing
    // Names arrive in the order of the setter calls, one for each real change.
    ASSERT_EQ(properties.count(), 3);
    EXPECT_EQ(properties.calls[0], QStringLiteral("BorderColor"));
    EXPECT_EQ(properties.calls[1], QStringLiteral("BorderStyle"));
    EXPECT_EQ(properties.calls[2], QStringLiteral("AutoNavigate"));
    EXPECT_EQ(label.BorderColor(), 255);
}

TEST(HyperLabel, GrowsInWholeStepsUntilTheTextFits)
{
    // Growing must work the same for a hidden label and for one on screen.
    for (bool visible : {false, true}) {
        HyperLabel label;
        label.resize(200, 40);
        if (visible)
            label.show();
        const int startHeight = label.height();
        // A step is 500 twips: at 15 twips per pixel that is 33.3, rounded to 33 pixels.
        const int step = qRound(500.0 / twipsPerPixelY(label));
        Spy<float> growth(&label, &HyperLabel::OnAutoHeightChange);
        label.setCaption(QStringLiteral("una[]dos[]tres[]cuatro[]cinco[]seis[]siete[]ocho"));
        // The eight lines do not fit into 40 pixels, but nothing grows until automatic height is
        // switched on.
        EXPECT_EQ(label.height(), startHeight) << visible;
        label.setAutoHeight(true);

        ASSERT_GT(growth.count(), 1) << visible;
        EXPECT_EQ((label.height() - startHeight) % step, 0) << visible;
        EXPECT_EQ(label.height() - startHeight, growth.count() * step) << visible;
        // All emissions carry the same number, the final height in twips plus one step, so they
        // come after the growing is done. With three steps of 33 pixels and 15 twips per pixel, 40
        // grows to 139 and each call reports 139 * 15 + 500 = 2585.
        const float reported = label.height() * twipsPerPixelY(label) + 500.0f;
        for (float call : growth.calls)
            EXPECT_FLOAT_EQ(call, reported) << visible;

        // Everything fits now: painting again grows nothing.
        growth.calls.clear();
        label.Refresh();
        EXPECT_EQ(growth.count(), 0) << visible;
    }
}

TEST(HyperLabel, StopsGrowingWhenItCannotGetTaller)
{
    HyperLabel label;
    label.resize(200, 40);
    // Leaves room for 20 pixels, less than a full step at 96 dots per inch. The text still does
    // not fit at 60, so the growing has to end because the height no longer changes; waiting for
    // the text to fit would never finish.
    label.setMaximumHeight(60);
    Spy<float> growth(&label, &HyperLabel::OnAutoHeightChange);
    label.setCaption(QStringLiteral("una[]dos[]tres[]cuatro[]cinco[]seis[]siete[]ocho"));
    label.setAutoHeight(true);
    EXPECT_EQ(label.height(), 60);
    EXPECT_LE(growth.count(), 1);
}

TEST(HyperLabel, CollapsesToItsHeaderBand)
{
    HyperLabel plain;
    plain.resize(200, 120);
    // Without a header there is no band to shrink to, so the request has no effect.
    plain.setCollapsed(true);
    EXPECT_FALSE(plain.Collapsed());
    EXPECT_EQ(plain.height(), 120);

    HyperLabel label;
    label.resize(200, 120);
    label.setHeader(true);
    label.setHeaderCaption(QStringLiteral("Consejo"));
    label.setCaption(QStringLiteral("[url=x]texto[/url]"));
    // In twips, hence the conversion when it is compared with the height below.
    const qint32 band = label.HeaderHeight();
    ASSERT_GT(band, 0);
    label.setCollapsed(true);
    EXPECT_TRUE(label.Collapsed());
    EXPECT_EQ(label.height() * twipsPerPixelY(label), band);
    EXPECT_EQ(label.TextAreaHeight(), 0);
    // No text is painted while collapsed, so there is no link left to click.
    EXPECT_TRUE(label.hyperlinks().empty());
    label.setCollapsed(false);
    // The height from before collapsing is remembered and comes back, and with it the link area.
    EXPECT_EQ(label.height(), 120);
    EXPECT_EQ(label.hyperlinks().size(), 1u);
}

// A header caption longer than the label is wide wraps: the band grows by whole
// lines and the text below starts under it.
TEST(HyperLabel, ALongHeaderWrapsInsteadOfBeingCut)
{
    HyperLabel label;
    label.resize(200, 200);
    label.setHeader(true);
    label.setHeaderCaption(QStringLiteral("Corto"));
    label.setCaption(QStringLiteral("texto"));
    // The height of a one-line band, measured first as the yardstick for the long caption.
    const qint32 oneLine = label.HeaderHeight();
    ASSERT_GT(oneLine, 0);
    label.setHeaderCaption(QStringLiteral("El nombre «Oferta Moncayo/Bosque» no se puede usar para un archivo o una carpeta"));
    label.Refresh();
    // The long caption needs at least three lines at this width. The slack of 30 twips is two
    // pixels at 96 dots per inch.
    EXPECT_GE(label.HeaderHeight(), 3 * oneLine - 30);
    // The band must still leave room for the text below it.
    EXPECT_LT(label.HeaderHeight(), label.height() * twipsPerPixelY(label));
}

TEST(HyperLabel, MeasuresItsAreasInTwips)
{
    HyperLabel label;
    label.resize(200, 100);
    const int perPixel = twipsPerPixelY(label);
    label.setBorderStyle(2);
    label.setVerticalMargin(60);
    label.setHorizontalMargin(90);
    // At 15 twips per pixel: 1500 less the margin twice (120) and the border twice (4) is 1376.
    // The width works the same way, 3000 - 180 - 4 = 2816, and uses the vertical ratio, so it
    // needs equal resolution in both directions.
    EXPECT_EQ(label.TextAreaHeight(), 100 * perPixel - 120 - 4);
    EXPECT_EQ(label.TextAreaWidth(), 200 * perPixel - 180 - 4);
    EXPECT_EQ(label.HeaderTextWidth(), 0);
    EXPECT_TRUE(label.allTextDisplayed());
    EXPECT_GT(label.TextWidth(QStringLiteral("Hola")), 0);
    // Red is in the lowest byte but comes first in the text: 10, 11 and 12 become 0A, 0B and 0C.
    EXPECT_EQ(label.ConvertWinColor(10 + 256 * 11 + 65536 * 12), QStringLiteral("#0A0B0C"));
    const QColor face = QApplication::palette().color(QPalette::Button);
    // The high bit marks a system colour instead of an RGB value, and the low byte is its index.
    // Index 15 is the button face, which comes from the palette.
    EXPECT_EQ(label.ConvertWinColor(static_cast<qint32>(0x8000000Fu)), face.name().toUpper());
}

TEST(HyperLabel, SettingsRoundTripAndABadOneStopsTheReading)
{
    HyperLabel source(nullptr, QStringLiteral("hblMsg"));
    // The initial header caption is built from the name given to the label.
    EXPECT_EQ(source.HeaderCaption(), QStringLiteral("hblMsg Header"));
    source.setCaption(QStringLiteral("[b]Hola[/b]"));
    source.setBorderStyle(3);
    source.setBorderColor(CColor().newNamedColor(ENamedColor::Plum4)->asOleColor());
    source.setHorizontalMargin(110);
    source.setAutoNavigate(false);
    const QVariantMap saved = source.WriteProperties();

    HyperLabel copy;
    copy.ReadProperties(saved);
    // Comparing the two maps covers all the saved settings at once.
    EXPECT_EQ(copy.WriteProperties(), saved);
    EXPECT_FALSE(copy.Frozen());

    TestSupport::ReportRecorder recorder;
    QVariantMap bad = saved;
    // Text that cannot be read as a number makes the reading stop at this setting.
    bad[QStringLiteral("BorderStyle")] = QStringLiteral("thick");
    HyperLabel broken;
    broken.ReadProperties(bad);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("HyperLabel"), QStringLiteral("ReadProperties")));
    // The label is frozen while it reads and is released only at the end, which this reading never
    // reaches.
    EXPECT_TRUE(broken.Frozen());
    EXPECT_EQ(broken.Caption(), QStringLiteral("[b]Hola[/b]")); // read before the bad one
    EXPECT_EQ(broken.BorderColor(), 0);                        // read after it: not applied
}

// Renders a label as a message box shows it; set BM_SCREENSHOT_DIR to keep the picture.
TEST(HyperLabel, Screenshot)
{
    QWidget window;
    window.setStyleSheet(QString());
    window.resize(420, 300);
    // The window is the parent and deletes the label, so the test must not.
    auto* label = new HyperLabel(&window, QStringLiteral("hblMsg"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    label->setFont(font);
    label->setBackColor(CColor::getColor(QStringLiteral("white")));
    label->setForeColor(CColor::getColor(QStringLiteral("#333333")));
    label->setBorderStyle(1);
    label->setBorderColor(CColor().newNamedColor(ENamedColor::DarkSkyBlue)->asOleColor());
    label->setHorizontalMargin(110);
    label->setVerticalMargin(110);
    label->setHeader(true);
    label->setHeaderCaption(QStringLiteral("Antes de enviar tu currículum"));
    label->setAutoNavigate(false);
    // Too low for the text on purpose, so that the label has to grow.
    label->setGeometry(10, 10, 400, 60);
    label->setCaption(QStringLiteral(
        "[b]Revisa estos puntos[/b] antes de enviar la candidatura:[]"
        "[list=DarkSkyBlue][*]Tus datos de contacto están completos y al día.\r\n"
        "[*]Cada puesto de trabajo indica sus fechas y sus [i]logros[/i], no sólo las tareas.\r\n"
        "[*=Red3]La carta de presentación nombra a la empresa.\r\n[/list]"
        "Más consejos en [url=https://pondril.example/consejos]la guía del buscador de empleo[/url]."));
    // Connected before automatic height is switched on, or the growth would be missed.
    Spy<float> growth(label, &HyperLabel::OnAutoHeightChange);
    label->setAutoHeight(true);
    window.show();

    EXPECT_GT(growth.count(), 0);
    EXPECT_FALSE(label->hyperlinks().empty());
    // The picture may have more pixels than the widget has units on a high-density screen, so the
    // sample points below are scaled by the ratio.
    const QImage shot = label->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.deviceIndependentSize().toSize(), label->size());
    // The band's colour at the top, the label's white below it.
    const qreal ratio = shot.devicePixelRatio();
    // Three units in from the corner lies past the border of 1 and within the header band. With a
    // ratio of 2 this reads pixel (6, 6).
    EXPECT_EQ(shot.pixelColor(qRound(3 * ratio), qRound(3 * ratio)).name(), QStringLiteral("#6699cc"));
    // Four units above the lower edge is inside the bottom margin of 110 twips, about 7 pixels at
    // 96 dots per inch, so no text can cover it.
    EXPECT_EQ(shot.pixelColor(qRound(200 * ratio), qRound((label->height() - 4) * ratio)).name(),
              QStringLiteral("#ffffff"));
    const QByteArray dir = qgetenv("BM_SCREENSHOT_DIR");
    // An unset variable reads as empty, so a normal run writes no file.
    if (!dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("hyperlabel.png")));
}
