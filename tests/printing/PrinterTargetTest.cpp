/*
 * Checks how CPrinterTarget turns positions measured from the paper's edge into device positions,
 * and how it breaks, aligns and moves text. Most tests put a FakeSurface behind the target with
 * setDevice; the target measures text and reads margins through it, and the surface records what
 * reaches it in twips, so expected values can be worked out by hand. The surface also says whether
 * it is a printer, which decides if margins apply and which calls are passed on. The last test
 * uses a real CPictureDevice and looks for dark pixels in its image.
 */
#include "TestSupport.h"

#include "printing/CPictureDevice.h"
#include "printing/CPrinterTarget.h"
#include "printing/IDrawDevice.h"

#include <QImage>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A surface with round numbers: 15 twips a pixel, every character 100 twips
// wide, every line 240 twips high, and unprintable margins given in pixels.
// It keeps what was printed where (device positions, in twips).
class FakeSurface : public IDrawDevice {
public:
    // The position is the one before the text moves it, measured from the printable corner and not
    // from the paper's edge.
    struct Printed {
        QString text;
        double x;
        double y;
    };

    FakeSurface(bool printer, double offsetXPixels, double offsetYPixels)
        : m_printer(printer), m_offX(offsetXPixels), m_offY(offsetYPixels)
    {
    }

    std::vector<Printed> printed;
    std::vector<QRectF> boxes;
    int pages = 1;
    int cleared = 0;
    QColor fore = Qt::black;

    bool isPrinter() const override { return m_printer; }
    // The position is stored in twips and converted on the way in and out. In millimetres, setting
    // 25.4 stores 1440, and changing the scale mode later does not move the point.
    double currentX() const override { return m_x / unit(); }
    void setCurrentX(double v) override { m_x = v * unit(); }
    double currentY() const override { return m_y / unit(); }
    void setCurrentY(double v) override { m_y = v * unit(); }
    int scaleMode() const override { return m_mode; }
    // A request for the User scale is ignored and the former mode stays, which matches
    // setUserScale doing nothing.
    void setScaleMode(int mode) override { m_mode = mode == User ? m_mode : mode; }
    void setUserScale(double, double, double, double) override {}
    // The page is 9000 by 12000 twips, given in the current unit. The test of the page's bottom
    // relies on this height.
    double scaleWidth() const override { return 9000 / unit(); }
    double scaleHeight() const override { return 12000 / unit(); }
    double scaleX(double v, int, int) const override { return v; }
    double scaleY(double v, int, int) const override { return v; }
    QFont font() const override { return m_font; }
    void setFont(const QFont& f) override { m_font = f; }
    // The widest line counts, not the whole text: "A", CR, "BCD" measures three characters, 300
    // twips.
    double textWidth(const QString& text) const override
    {
        qsizetype widest = 0;
        for (const QString& line : text.split(QLatin1Char('\r')))
            widest = std::max(widest, line.size());
        return double(widest) * 100 / unit();
    }
    double textHeight(const QString& text) const override { return (text.count(QLatin1Char('\r')) + 1) * 240 / unit(); }
    // Records first and moves afterwards. A CR inside the text is not split here but would be
    // recorded as part of it, so the target has to send each line separately for the expected rows
    // to match.
    void print(const QString& text, bool lineBreak) override
    {
        printed.push_back({text, m_x, m_y});
        m_x += text.size() * 100;
        if (lineBreak) {
            m_x = 0;
            m_y += 240;
        }
    }
    QColor foreColor() const override { return fore; }
    void setForeColor(const QColor& c) override { fore = c; }
    void setBackColor(const QColor&) override {}
    void setDrawStyle(int) override {}
    void setDrawWidth(int) override {}
    // Only boxes are kept, converted to twips. The position moves to the end point as well, so a
    // caller that wants to keep its place has to restore it.
    void line(double x1, double y1, double x2, double y2, const QColor&, bool box, bool) override
    {
        if (box)
            boxes.push_back(QRectF(QPointF(x1 * unit(), y1 * unit()), QPointF(x2 * unit(), y2 * unit())));
        m_x = x2 * unit();
        m_y = y2 * unit();
    }
    void cls() override { ++cleared; }
    // The new page starts at the printable corner, so a line break after it ends at 240.
    void newPage() override
    {
        ++pages;
        m_x = m_y = 0;
    }
    void endDoc() override {}
    void killDoc() override {}
    QPainter* painter() override { return nullptr; }
    double physicalOffsetX() const override { return m_offX; }
    double physicalOffsetY() const override { return m_offY; }
    // With 15 twips a pixel, a margin of 30 pixels is 450 twips and one of 45 pixels is 675.
    double twipsPerPixelX() const override { return 15; }
    double twipsPerPixelY() const override { return 15; }

    // Printed texts that are not the empty page openers.
    std::vector<Printed> texts() const
    {
        std::vector<Printed> out;
        for (const Printed& p : printed)
            if (!p.text.isEmpty())
                out.push_back(p);
        return out;
    }

private:
    // Twips per unit: twips (1) and millimetres (6) are all these tests use.
    double unit() const { return m_mode == Millimeters ? 1440 / 25.4 : 1.0; }

    bool m_printer;
    double m_offX;
    double m_offY;
    double m_x = 0;
    double m_y = 0;
    int m_mode = Twips;
    QFont m_font;
};

struct PlacedText {
    QString text;
    double x; // device twips
    double y;
};

// One call on a target at (1000, 2000) in paper twips over a printer whose
// margins are 30 x 45 pixels (450 x 675 twips).
struct GeometryCase {
    const char* name;
    // Takes the target as an argument because the target is created, placed and scaled separately
    // for each row.
    std::function<void(CPrinterTarget&)> call;
    std::vector<PlacedText> expected;
    double endX; // paper twips
    double endY;
};

} // namespace

// Given positions come as Y first, then X: Output("AB", 3000, 500) draws at x = 500. Centring 200
// twips of text in a width of 1000 from 1000 gives 1000 + 800 / 2 = 1400; with 1200 twips of text
// the same sum gives 900. Right-justified text ends at the position, so 5000 - 200 = 4800. The
// final Y is the old one plus 240 for each CR, even when another Y was given.
TEST(PrinterTargetGeometry, TextLandsWhereTheCallSays)
{
    const QString CR(QLatin1Char('\r'));
    // The margins in twips. They are subtracted from the expected text positions but not from the
    // end positions, which are read back from the target in paper measure. "AB" at (1000, 2000)
    // thus reaches the device at (550, 1145) and ends at x = 1200 on paper.
    const double ox = 450, oy = 675;
    // The base line is the given position: the text's top lies 0.75 line (180 twips) above it.
    const GeometryCase cases[] = {
        {"output at the position", [](CPrinterTarget& t) { t.Output(QStringLiteral("AB")); },
         {{"AB", 1000 - ox, 2000 - 180 - oy}}, 1200, 2000},
        {"output at given positions keeps the old Y",
         [](CPrinterTarget& t) { t.Output(QStringLiteral("AB"), 3000.0, 500.0); },
         {{"AB", 500 - ox, 3000 - 180 - oy}}, 700, 2000},
        {"a CR starts the next line at the same left",
         [CR](CPrinterTarget& t) { t.Output(QStringLiteral("A") + CR + QStringLiteral("BCD")); },
         {{"A", 1000 - ox, 1820 - oy}, {"BCD", 1000 - ox, 2060 - oy}}, 1300, 2240},
        {"two CRs, positions given",
         [CR](CPrinterTarget& t) { t.Output(QStringLiteral("A") + CR + QStringLiteral("B") + CR + QStringLiteral("C"), 5000.0, 600.0); },
         {{"A", 600 - ox, 4820 - oy}, {"B", 600 - ox, 5060 - oy}, {"C", 600 - ox, 5300 - oy}}, 700, 2480},
        {"centred in a width", [](CPrinterTarget& t) { t.Center(QStringLiteral("AB"), 1000, 1000); },
         {{"AB", 1400 - ox, 1820 - oy}}, 1600, 2000},
        {"centred text wider than the width starts left of it",
         [](CPrinterTarget& t) { t.Center(QStringLiteral("ABCDEFGHIJKL"), 1000, 1000); },
         {{"ABCDEFGHIJKL", 900 - ox, 1820 - oy}}, 2100, 2000},
        {"right-justified at given positions",
         [](CPrinterTarget& t) { t.RightJust(QStringLiteral("AB"), 3000.0, 5000.0); },
         {{"AB", 4800 - ox, 2820 - oy}}, 5000, 2000},
        {"right-justified at the position", [](CPrinterTarget& t) { t.RightJust(QStringLiteral("ABC")); },
         {{"ABC", 700 - ox, 1820 - oy}}, 1000, 2000},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSurface surface(true, 30, 45);
        CPrinterTarget target;
        target.setScaleMode(IDrawDevice::Twips);
        target.setDevice(&surface);
        target.setCurrentX(1000);
        target.setCurrentY(2000);
        c.call(target);
        const auto texts = surface.texts();
        EXPECT_EQ(texts.size(), c.expected.size());
        // Runs to the shorter of the two lists, so a wrong number of texts fails in the check
        // above without reading past the end.
        for (size_t i = 0; i < std::min(texts.size(), c.expected.size()); ++i) {
            EXPECT_EQ(texts[i].text, c.expected[i].text) << i;
            EXPECT_DOUBLE_EQ(texts[i].x, c.expected[i].x) << i;
            EXPECT_DOUBLE_EQ(texts[i].y, c.expected[i].y) << i;
        }
        EXPECT_DOUBLE_EQ(target.CurrentX(), c.endX);
        EXPECT_DOUBLE_EQ(target.CurrentY(), c.endY);
    }
}

// Lines are filled as far as they go, and the blanks at a break disappear. In a width of 500, "AAA
// BBB" would need 800, so the break falls after "AAA" and both blanks are dropped. In a width of
// 350 three letters fit and a fourth would need 400, so "ABCDEFGH" splits into three, three and
// two.
TEST(PrinterTargetGeometry, WrapBreaksGreedilyAtBlanks)
{
    const QString CR(QLatin1Char('\r'));
    struct WrapCase {
        const char* text;
        double width;
        QString expected;
    };
    // 100 twips a character.
    const WrapCase cases[] = {
        {"", 500, QString()},
        {"AB CD", 1000, QStringLiteral("AB CD")},
        {"AAAA BBBB", 500, QStringLiteral("AAAA") + CR + QStringLiteral("BBBB")},
        {"AAA  BBB  CC", 500, QStringLiteral("AAA") + CR + QStringLiteral("BBB") + CR + QStringLiteral("CC")},
        // A word wider than the box breaks before the first character that does not fit.
        {"ABCDEFGH", 350, QStringLiteral("ABC") + CR + QStringLiteral("DEF") + CR + QStringLiteral("GH")},
        // A line keeps its first character even when that alone is too wide.
        {"AB", 50, QStringLiteral("A") + CR + QStringLiteral("B")},
        // A line that fits keeps its blanks.
        {"AB ", 500, QStringLiteral("AB ")},
    };
    // Margins are zero because wrapping depends on text widths alone, and one target serves all
    // rows.
    FakeSurface surface(true, 0, 0);
    CPrinterTarget target;
    target.setScaleMode(IDrawDevice::Twips);
    target.setDevice(&surface);
    for (const WrapCase& c : cases)
        EXPECT_EQ(target.Wrap(QString::fromLatin1(c.text), c.width), c.expected) << c.text << " in " << c.width;
    // A CR already there is kept, and each of its lines is measured on its own.
    EXPECT_EQ(target.Wrap(QStringLiteral("AAA") + CR + QStringLiteral("BBB"), 400),
              QStringLiteral("AAA") + CR + QStringLiteral("BBB"));
}

TEST(PrinterTargetOffsets, AreThePrintersMarginsInTheTargetsUnit)
{
    struct OffsetCase {
        bool printer;
        int mode;
        double pixelsX, pixelsY;
        double expectedX, expectedY;
    };
    // In millimetres 450 twips are 7.9375 and 675 twips are 11.90625. The last row reports the
    // same margins but is no printer, so its offsets have to be zero.
    const OffsetCase cases[] = {
        {true, IDrawDevice::Twips, 30, 45, 450, 675},
        {true, IDrawDevice::Twips, 0, 0, 0, 0},
        {true, IDrawDevice::Millimeters, 30, 45, 450 / (1440 / 25.4), 675 / (1440 / 25.4)},
        {false, IDrawDevice::Twips, 30, 45, 0, 0},
    };
    for (const OffsetCase& c : cases) {
        FakeSurface surface(c.printer, c.pixelsX, c.pixelsY);
        CPrinterTarget target;
        target.setDevice(&surface);
        // Set after the device here, unlike in the other tests: the offsets follow the unit in
        // force when they are read.
        target.setScaleMode(c.mode);
        EXPECT_NEAR(target.OffsetX(), c.expectedX, 1e-9) << c.printer << " " << c.mode;
        EXPECT_NEAR(target.OffsetY(), c.expectedY, 1e-9) << c.printer << " " << c.mode;
    }
    // One inch from the paper's edge is an inch less the margin on the printer's own scale.
    FakeSurface surface(true, 30, 45);
    CPrinterTarget target;
    target.setScaleMode(IDrawDevice::Twips);
    target.setDevice(&surface);
    // The target takes 1440 from the paper's edge and passes 990 to the surface. Reading it back
    // adds the 450 again, so callers see the value they set.
    target.setCurrentX(1440);
    EXPECT_DOUBLE_EQ(surface.currentX(), 1440 - 450);
    EXPECT_DOUBLE_EQ(target.CurrentX(), 1440);
}

TEST(PrinterTargetDevices, PrinterAndPictureEachTakeOnlyTheirOwnCalls)
{
    FakeSurface printer(true, 10, 10);
    CPrinterTarget onPrinter;
    onPrinter.setScaleMode(IDrawDevice::Twips);
    onPrinter.setDevice(&printer);
    // Colour and clearing calls are for pictures. On a printer they have to end in the target, and
    // the checks below confirm that the surface's colour, clear count and printed list are
    // untouched.
    onPrinter.setForeColor(Qt::red);
    onPrinter.Cls();
    onPrinter.ClearLine();
    EXPECT_EQ(printer.fore, QColor(Qt::black));
    EXPECT_EQ(printer.cleared, 0);
    EXPECT_TRUE(printer.printed.empty());

    // newLine at the bottom of a printed page starts a new page first.
    printer.setCurrentY(12000 - 100);
    // At 11900 only 100 twips of the page are left, less than a line of 240. The page changes
    // first, which sets Y to 0, and the line break then brings it to 240.
    onPrinter.newLine();
    EXPECT_EQ(printer.pages, 2);
    EXPECT_DOUBLE_EQ(printer.currentY(), 240);

    FakeSurface picture(false, 10, 10);
    CPrinterTarget onPicture;
    onPicture.setScaleMode(IDrawDevice::Twips);
    onPicture.setDevice(&picture);
    onPicture.setForeColor(Qt::red);
    onPicture.Cls();
    EXPECT_EQ(picture.fore, QColor(Qt::red));
    EXPECT_EQ(picture.cleared, 1);
    // On a picture a page break is a rule and a new line, never a page.
    onPicture.NewPage();
    // The surface starts with a page count of 1, so an unchanged count means that newPage was not
    // called.
    EXPECT_EQ(picture.pages, 1);
    EXPECT_DOUBLE_EQ(picture.currentX(), 0);
}

// The second argument is a width, not an end: 100 and 2000 give a bar from 100 to 2100. The
// surface moves to the bar's far corner when it draws, so the target must put the position back to
// (700, 1200) itself.
TEST(PrinterTargetDevices, LineXDrawsAQuarterUnitBarAndKeepsThePosition)
{
    FakeSurface printer(true, 0, 0);
    CPrinterTarget target;
    target.setScaleMode(IDrawDevice::Twips);
    target.setDevice(&printer);
    target.setCurrentX(700);
    target.setCurrentY(1200);
    target.LineX(100, 2000);
    ASSERT_EQ(printer.boxes.size(), 1u);
    EXPECT_EQ(printer.boxes[0], QRectF(QPointF(100, 1200), QPointF(2100, 1200.25)));
    EXPECT_DOUBLE_EQ(target.CurrentX(), 700);
    EXPECT_DOUBLE_EQ(target.CurrentY(), 1200);
}

TEST(PrinterTargetDevices, UnknownPositionActionIsToldAndChangesNothing)
{
    TestSupport::modalRequests().clear();
    FakeSurface printer(true, 0, 0);
    CPrinterTarget target;
    target.setScaleMode(IDrawDevice::Twips);
    target.setDevice(&printer);
    target.setCurrentX(300);
    // "S" stores the position 300, and "R" further down brings it back. The unknown action between
    // them must leave both the current position, 900, and the stored one alone.
    target.LS_Position(QStringLiteral("S"));
    target.setCurrentX(900);
    target.LS_Position(QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(target.CurrentX(), 900);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].text, QStringLiteral("Bad Act$ - LS_Position"));
    target.LS_Position(QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(target.CurrentX(), 300);
}

// Dashes are added until the field is at least as wide as asked: four measure 400, too little for
// 450, so there are five. A field that is already wide enough, holds other characters or is empty
// comes back unchanged.
TEST(PrinterTargetDevices, DashFieldsGrowToTheirWidth)
{
    FakeSurface printer(true, 0, 0);
    CPrinterTarget target;
    target.setScaleMode(IDrawDevice::Twips);
    target.setDevice(&printer);
    EXPECT_EQ(target.LS_FixDashField(QStringLiteral("-"), 450), QStringLiteral("-----"));
    EXPECT_EQ(target.LS_FixDashField(QStringLiteral("--"), 100), QStringLiteral("--"));
    EXPECT_EQ(target.LS_FixDashField(QStringLiteral("-a"), 900), QStringLiteral("-a"));
    EXPECT_EQ(target.LS_FixDashField(QString(), 900), QString());
}

TEST(PictureDevice, DrawsTextWhereTheTargetPutsIt)
{
    CPictureDevice picture;
    picture.resize(400, 160);
    // Clears the image after the resize, so that dark pixels found later come from the text.
    picture.cls();
    CPrinterTarget target;
    // In pixels, the positions given to the target are directly the image's columns and rows.
    target.setScaleMode(IDrawDevice::Pixels);
    target.setDevice(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    target.setFont(font);
    EXPECT_DOUBLE_EQ(target.OffsetX(), 0);
    // The base line of the first row is y = 60 and the left edge x = 200. The letters therefore
    // stand above row 60, and those of the second line fall in the lower band checked below.
    target.Output(QStringLiteral("MMMM") + QLatin1Char('\r') + QStringLiteral("MMMM"), 60.0, 200.0);
    const QImage image = picture.image();
    // Ink right of x = 200 on both lines, none left of it.
    auto inkIn = [&](int x0, int x1, int y0, int y1) {
        // The upper bounds are exclusive, and a pixel counts as ink when its grey value is below
        // 128, so faint smoothing at the edge of a letter is not taken for text.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(200, 300, 40, 62));
    EXPECT_TRUE(inkIn(200, 300, 66, 90));
    // Stops two columns short of 200, which leaves a little room for smoothing at the left edge of
    // the first letter.
    EXPECT_FALSE(inkIn(0, 198, 0, 160));
    // The Y before the call (0) plus one line for the CR, whatever position was given.
    EXPECT_DOUBLE_EQ(target.CurrentY(), target.TextHeight(QStringLiteral("M")));
}
