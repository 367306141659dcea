/*
 * Gives the parser and the painters an IRichLabel to work with, without any widget. A test sets
 * the public fields, calls parse() to build the painter tree and then, if it needs pixels,
 * paint(); paint() uses the tree, so parse() has to come first. Link areas and overflow calls made
 * during a paint are collected in links and overflows and stay there until the next one.
 */
#pragma once

#include "controls/CHyperlink.h"
#include "controls/CLabelPainter.h"
#include "controls/CMarkupParser.h"
#include "controls/CRectangle.h"
#include "controls/IRichLabel.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

// A rich label without a window: its settings are plain fields and it paints into an
// image of a fixed resolution (96 dots per inch: 15 twips per pixel).
class FakeRichLabel : public IRichLabel {
public:
    static constexpr int kDpi = 96;

    FakeRichLabel()
    {
        // Face and size are fixed here so that tests can compare styles with known values.
        font = QFont(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        headerFont = QFont(QStringLiteral("DejaVu Sans"));
        headerFont.setPointSizeF(10);
        headerFont.setBold(true);
    }

    // Null except while paint() is running.
    QPainter* hDC() const override { return painter; }
    qint32 ForeColor() const override { return foreColor; }
    QFont Font() const override { return font; }
    qint32 UrlLinkColor() const override { return urlLinkColor; }
    qint32 BorderStyle() const override { return borderStyle; }
    qint32 BorderColor() const override { return borderColor; }
    qint32 HorizontalMargin() const override { return horizontalMargin; }
    qint32 VerticalMargin() const override { return verticalMargin; }
    bool Header() const override { return header; }
    QString HeaderCaption() const override { return headerCaption; }
    QFont HeaderFont() const override { return headerFont; }
    qint32 HeaderFontColor() const override { return headerFontColor; }
    bool Collapsed() const override { return collapsed; }
    qint32 TextAreaHeight() const override
    {
        // In twips. The defaults give 200 * 15 = 3000; a vertical margin of 60 would leave 2880,
        // since margin and border count at the top and at the bottom.
        return collapsed ? 0 : height * 15 - 2 * verticalMargin - 2 * borderStyle;
    }
    void addHyperLink(const CHyperlink& link) override { links.push_back(link); }
    // Only counts the calls; the label does not grow.
    void nofSpaceForAllText(IPainter*) override { ++overflows; }

    // Parses the caption as the label does and keeps the painter tree.
    void parse(const QString& caption)
    {
        // The tree is replaced on each call, but the parser object stays the same.
        labelPainter = parser.parseCaption(*this, CMarkupParser::normalise(caption));
    }

    // One paint of the whole tree into a new image of width x height pixels.
    QImage paint()
    {
        // Both describe the latest paint only, so painting twice does not double them.
        links.clear();
        overflows = 0;
        QImage image(width, height, QImage::Format_ARGB32);
        // QImage wants dots per metre: 96 / 0.0254 is about 3779.5 and rounds to 3780.
        image.setDotsPerMeterX(qRound(kDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kDpi / 0.0254));
        image.fill(Qt::white);
        QPainter p(&image);
        painter = &p;
        CRectangle rect(0, 0, width, height);
        labelPainter->Paint(rect);
        // The painter is a local of this method, so the pointer must not outlive the call.
        painter = nullptr;
        return image;
    }

    // Three different bytes, none of them zero, so a lost colour (0) or swapped bytes show up in a
    // comparison.
    qint32 foreColor = 0x112233;
    QFont font;
    // 0xFF0000, which is blue because red sits in the lowest byte.
    qint32 urlLinkColor = 16711680;
    qint32 borderStyle = 0;
    qint32 borderColor = 0;
    qint32 horizontalMargin = 0;
    qint32 verticalMargin = 0;
    bool header = false;
    QString headerCaption;
    QFont headerFont;
    qint32 headerFontColor = 16777215;
    bool collapsed = false;
    int width = 300;
    int height = 200;

    CMarkupParser parser;
    std::shared_ptr<CLabelPainter> labelPainter;
    std::vector<CHyperlink> links;
    int overflows = 0;
    QPainter* painter = nullptr;
};
