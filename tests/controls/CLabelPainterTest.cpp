#include "FakeRichLabel.h"

#include "controls/CColor.h"
#include "controls/GPainter.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

constexpr int kTwipsPerPixel = 1440 / FakeRichLabel::kDpi;

// Measures text as the painters do: the run's font at the fixed resolution.
struct Measure {
    explicit Measure(const QFont& base, bool bold = false)
    {
        image = QImage(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(FakeRichLabel::kDpi / 0.0254));
        image.setDotsPerMeterY(qRound(FakeRichLabel::kDpi / 0.0254));
        QPainter p(&image);
        font = GPainter::makeFont(&p, base.family(), static_cast<float>(base.pointSizeF()), bold,
                                  false, false);
    }
    int width(const QString& text) const { return QFontMetrics(font, &image).horizontalAdvance(text); }
    int lineHeight() const { return QFontMetrics(font, &image).height(); }

    QImage image;
    QFont font;
};

bool sameColour(QRgb pixel, qint32 rgb)
{
    return QColor(pixel).rgb() == CColor::toQColor(rgb).rgb();
}

// Rows (from y0 to y1) where some pixel differs from white.
int inkRows(const QImage& image, int y0, int y1)
{
    int rows = 0;
    for (int y = y0; y < y1 && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ++rows;
                break;
            }
    return rows;
}

} // namespace

TEST(CLabelPainter, BreaksLinesAtLineBreaks)
{
    FakeRichLabel label;
    label.parse(QStringLiteral("[url=a]one[]two\r\nthree[/url]"));
    label.paint();
    const int line = Measure(label.font).lineHeight() * kTwipsPerPixel;
    ASSERT_EQ(label.links.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(label.links[i].X1(), 0) << i;
        EXPECT_EQ(label.links[i].Y1(), i * line) << i;
        EXPECT_EQ(label.links[i].Y2(), i * line) << i;
        EXPECT_EQ(label.links[i].TextHeight(), line) << i;
        EXPECT_EQ(label.links[i].HRef(), QStringLiteral("a"));
    }
    EXPECT_EQ(label.links[2].X2(), Measure(label.font).width(QStringLiteral("three")) * kTwipsPerPixel);
}

TEST(CLabelPainter, WrapsAfterAHyphenAndWhenAWordReachesTheLimitExactly)
{
    FakeRichLabel label;
    const Measure m(label.font);
    const int both = m.width(QStringLiteral("well-")) + m.width(QStringLiteral("known"));
    label.parse(QStringLiteral("[url=x]well-known[/url]"));

    label.width = both + 1;
    label.paint();
    EXPECT_EQ(label.links.size(), 1u);

    label.width = both; // "known" would end exactly on the limit
    label.paint();
    ASSERT_EQ(label.links.size(), 2u);
    EXPECT_EQ(label.links[0].X2(), m.width(QStringLiteral("well-")) * kTwipsPerPixel);
    EXPECT_EQ(label.links[1].X1(), 0);
    EXPECT_EQ(label.links[1].X2(), m.width(QStringLiteral("known")) * kTwipsPerPixel);
    EXPECT_GT(label.links[1].Y1(), label.links[0].Y1());
}

TEST(CLabelPainter, WrapsAtBlanksAndTabsKeepingWordsWhole)
{
    FakeRichLabel label;
    const Measure m(label.font);
    label.width = m.width(QStringLiteral("alpha ")) + m.width(QStringLiteral("beta ")) + 2;
    label.parse(QStringLiteral("[url=1]alpha[/url] [url=2]beta[/url]\t[url=3]gamma[/url] "
                               "[url=4]deltaepsilonzeta[/url]"));
    label.paint();
    ASSERT_EQ(label.links.size(), 4u);
    const int line = m.lineHeight() * kTwipsPerPixel;
    EXPECT_EQ(label.links[0].Y1(), 0);
    EXPECT_EQ(label.links[1].Y1(), 0);
    EXPECT_EQ(label.links[1].X1(), m.width(QStringLiteral("alpha ")) * kTwipsPerPixel);
    EXPECT_EQ(label.links[2].Y1(), line);
    EXPECT_EQ(label.links[2].X1(), 0);
    // A word wider than a line starts a new line and runs past the edge.
    EXPECT_EQ(label.links[3].Y1(), 2 * line);
    EXPECT_EQ(label.links[3].X1(), 0);
    EXPECT_GT(label.links[3].X2(), label.width * kTwipsPerPixel);
}

TEST(CLabelPainter, RecordsOneLinkAreaPerLineALinkCovers)
{
    FakeRichLabel label;
    const Measure m(label.font);
    label.width = 2 * m.width(QStringLiteral("word ")) + 2;
    label.parse(QStringLiteral("See [url=Next]word word word word word word[/url] now"));
    label.paint();
    ASSERT_EQ(label.links.size(), 4u);
    const int line = m.lineHeight() * kTwipsPerPixel;
    for (size_t i = 0; i < label.links.size(); ++i) {
        const CHyperlink& l = label.links[i];
        EXPECT_EQ(l.Y1(), l.Y2()) << i;
        EXPECT_EQ(l.Y1(), static_cast<int>(i) * line) << i;
        EXPECT_EQ(l.HRef(), QStringLiteral("next"));
        // The middle of each covered line hits; the same point a line lower does not.
        const int middle = (l.X1() + l.X2()) / 2;
        EXPECT_TRUE(l.PosInside(middle, l.Y1() + line / 2)) << i;
        EXPECT_FALSE(l.PosInside(middle, l.Y1() + line + line / 2)) << i;
    }
    EXPECT_EQ(label.links[0].X1(), m.width(QStringLiteral("See ")) * kTwipsPerPixel);
    for (size_t i = 1; i < label.links.size(); ++i)
        EXPECT_EQ(label.links[i].X1(), 0) << i;
}

TEST(CLabelPainter, KeepsTheMarginsAndEndsLinesThreeMarginsFromTheRight)
{
    FakeRichLabel label;
    const Measure m(label.font);
    label.horizontalMargin = 150; // 10 pixels
    // The text starts one margin from the left and ends three from the right.
    label.width = m.width(QStringLiteral("ab ")) + m.width(QStringLiteral("cd")) + 40 + 1;
    label.parse(QStringLiteral("[url=x]ab cd[/url]"));
    label.paint();
    ASSERT_EQ(label.links.size(), 1u);
    EXPECT_EQ(label.links[0].X1(), 150);

    label.width -= 1; // the line now ends where "cd" would: it wraps
    label.paint();
    ASSERT_EQ(label.links.size(), 2u);
    EXPECT_EQ(label.links[1].X1(), 150);

    label.borderStyle = 1; // adds 10 twips to each margin
    label.verticalMargin = 300;
    label.paint();
    ASSERT_FALSE(label.links.empty());
    EXPECT_EQ(label.links[0].X1(), 165); // 160 twips is 10.67 pixels: 11
    EXPECT_EQ(label.links[0].Y1(), 315);
}

TEST(CLabelPainter, ContinuesABulletedItemUnderItsText)
{
    FakeRichLabel label;
    const Measure m(label.font);
    label.width = 150;
    label.parse(QStringLiteral("[list=red][*]x [url=i]aaaa bbbb cccc dddd eeee ffff[/url][/list]"));
    const QImage image = label.paint();
    ASSERT_GE(label.links.size(), 2u);
    const int textStart = (15 + m.width(QStringLiteral("§ "))) * kTwipsPerPixel;
    EXPECT_EQ(label.links[0].X1(), textStart + m.width(QStringLiteral("x ")) * kTwipsPerPixel);
    for (size_t i = 1; i < label.links.size(); ++i)
        EXPECT_EQ(label.links[i].X1(), textStart) << i;

    // The bullet: red, right of the 15-pixel indent, on the first line only.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (sameColour(image.pixel(x, y), 255)) {
                ++red;
                EXPECT_GE(x, 15);
                EXPECT_LT(x, textStart / kTwipsPerPixel);
                EXPECT_LT(y, m.lineHeight());
            }
    EXPECT_GT(red, 3);
}

TEST(CLabelPainter, TextAfterAListStartsAtTheLeftMargin)
{
    FakeRichLabel label;
    label.parse(QStringLiteral("[list][*]item[/list][url=x]after[/url]"));
    label.paint();
    ASSERT_EQ(label.links.size(), 1u);
    EXPECT_EQ(label.links[0].X1(), 0);
    EXPECT_EQ(label.links[0].Y1(), 0);
}

TEST(CLabelPainter, TellsItsObserverAboutTextBelowTheTextArea)
{
    FakeRichLabel label;
    const Measure m(label.font);
    label.parse(QStringLiteral("one[]two[]three[]four"));
    label.height = 2 * m.lineHeight();
    const QImage image = label.paint();
    EXPECT_GT(label.overflows, 0);
    // Lines whose top lies inside the text area are drawn, the others are not.
    EXPECT_EQ(inkRows(image, 2 * m.lineHeight(), image.height()), 0);

    label.height = 4 * m.lineHeight();
    label.paint();
    EXPECT_EQ(label.overflows, 0);
}

TEST(CLabelPainter, DrawsTheBorderInsideTheLabel)
{
    FakeRichLabel label;
    label.borderStyle = 2;
    label.borderColor = 255;
    label.parse(QString());
    const QImage image = label.paint();
    const int middle = image.height() / 2;
    EXPECT_TRUE(sameColour(image.pixel(0, middle), 255));
    EXPECT_TRUE(sameColour(image.pixel(1, middle), 255));
    EXPECT_TRUE(sameColour(image.pixel(image.width() - 1, middle), 255));
    EXPECT_TRUE(sameColour(image.pixel(image.width() / 2, image.height() - 2), 255));
    EXPECT_EQ(image.pixel(2, middle), qRgb(255, 255, 255));
}

TEST(CLabelPainter, DrawsTheHeaderBandAndTextBelowIt)
{
    FakeRichLabel label;
    label.header = true;
    label.headerCaption = QStringLiteral("Consejo");
    label.borderColor = CColor::getColor(QStringLiteral("DarkSkyBlue"));
    label.parse(QStringLiteral("[url=x]texto[/url]"));
    const QImage image = label.paint();

    const int band = label.labelPainter->HeaderHeight();
    const Measure headerMeasure(label.headerFont, true);
    EXPECT_NEAR(band, headerMeasure.lineHeight(), 1);
    EXPECT_TRUE(sameColour(image.pixel(2, 1), label.borderColor));
    EXPECT_TRUE(sameColour(image.pixel(image.width() - 2, band - 2), label.borderColor));
    // The caption (white) starts 100 twips from the left edge.
    int firstWhite = image.width();
    for (int y = 0; y < band; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                firstWhite = std::min(firstWhite, x);
    EXPECT_GE(firstWhite, 100 / kTwipsPerPixel);
    EXPECT_LT(firstWhite, 100 / kTwipsPerPixel + 4);
    EXPECT_EQ(label.labelPainter->HeaderTextWidth(),
              headerMeasure.width(QStringLiteral("Consejo")) * kTwipsPerPixel);

    ASSERT_EQ(label.links.size(), 1u);
    EXPECT_EQ(label.links[0].Y1(), band * kTwipsPerPixel);
}

TEST(CLabelPainter, ACollapsedLabelPaintsItsBandAndNoText)
{
    FakeRichLabel label;
    label.header = true;
    label.headerCaption = QStringLiteral("Consejo");
    label.collapsed = true;
    label.parse(QStringLiteral("[url=x]texto[/url]"));
    const QImage image = label.paint();
    EXPECT_TRUE(label.links.empty());
    const int band = label.labelPainter->HeaderHeight();
    EXPECT_GT(band, 0);
    EXPECT_EQ(inkRows(image, band + 1, image.height()), 0);
}
