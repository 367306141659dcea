#include "model/wordproc/HtmlMarkup.h"

#include "model/documents/GThemeLines.h"
#include "model/wordproc/WpDocument.h"
#include "model/wordproc/WpFonts.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <vector>

namespace HtmlMarkup {

namespace {

// The mail's own margin at the sides, in points.
constexpr qreal kMailMargin = 6;

QString points(qreal pt)
{
    QString s = QString::number(pt, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s + QStringLiteral("pt");
}

QString percent(qreal share)
{
    QString s = QString::number(std::clamp<qreal>(share, 0, 100), 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s + QLatin1Char('%');
}

qreal unitsToPoints(qreal units)
{
    return WpDocument::unitsToTwips(units) / 20.0;
}

bool painted(const QTextFormat& f, int property)
{
    if (!f.hasProperty(property))
        return false;
    const QBrush brush = f.brushProperty(property);
    return brush.style() != Qt::NoBrush && brush.color().alpha() > 0;
}

// A mail's text, escaped, with what the letter never breaks (a phone number, a
// name joined by hyphens) kept on one line however narrow the screen; an
// address longer than a line may still break, or it would run off the screen.
QString keptWhole(const QString& text)
{
    QString out;
    qsizetype at = 0;
    for (const GThemeLines::Span& span : GThemeLines::wholeSpans(text)) {
        const QString whole = text.mid(span.start, span.length);
        if (whole.contains(QLatin1Char('@')) || whole.contains(QLatin1Char('/'))
            || whole.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            continue;
        out += text.mid(at, span.start - at).toHtmlEscaped()
            + QStringLiteral("<span style=\"white-space:nowrap\">") + whole.toHtmlEscaped() + QStringLiteral("</span>");
        at = span.start + span.length;
    }
    return out + text.mid(at).toHtmlEscaped();
}

QString styled(const QString& style, const QString& text)
{
    return style.isEmpty() ? text : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
}

// The line of text a paragraph's run stands in: its text, a tab, a line
// break or pictures.
struct Piece {
    enum Kind { Text, Tab, Break, Picture } kind = Text;
    QTextCharFormat format;
    QString text;
    int count = 1;   // pictures: how many times the picture stands there
};

class Writer {
public:
    Writer(const QTextDocument* doc, bool forMail)
        : m_doc(doc), m_page(WpDocument::page(doc)), m_mail(forMail),
          m_narrowGap(forMail ? QStringLiteral("; max-width:100%") : QString())
    {
    }

    QString run();

private:
    void writeItems(QTextFrame::iterator it, bool inCell);
    void writeBlock(const QTextBlock& block, bool spaceBefore, bool spaceAfter);
    void writeTable(QTextTable* table);
    void writePieces(const std::vector<Piece>& pieces, const QTextBlockFormat& b, const QFont& paragraph);
    QString runStyle(const QTextCharFormat& f, const QFont& paragraph);
    QString fontStyle(const QFont& font);
    QString families(const QFont& font);
    QFont fontOf(const QTextCharFormat& f) const;
    static qreal pointSize(const QFont& font);
    static QFontMetricsF designMetrics(const QFont& font);
    static qreal lineHeight(const QFont& font);
    static qreal advance(const QString& text, const QFont& font);

    const QTextDocument* m_doc;
    WpDocument::PageSetup m_page;
    bool m_mail;
    // A mail's blank room (a tab's, a picture's) is never wider than the line it is in.
    QString m_narrowGap;
    QHash<QString, QString> m_families;
    QString m_out;
};

QString Writer::run()
{
    WpFonts::install();
    const QFont base = m_doc->defaultFont();
    const qreal tab = m_doc->defaultTextOption().tabStopDistance();
    QString page;
    if (m_mail) {
        // The text's width at most, narrower on a narrow screen; a small margin of
        // its own, so that a reader without one does not set the text at the edge.
        page = QStringLiteral("max-width:%1; margin:0; padding:0 %2; background:#ffffff; color:#000000; ")
                   .arg(points((m_page.width - m_page.left - m_page.right) / 20.0), points(kMailMargin));
    } else {
        page = QStringLiteral("width:%1; padding:%2 %3 %4 %5; ")
                   .arg(points(m_page.width / 20.0), points(m_page.top / 20.0), points(m_page.right / 20.0),
                        points(m_page.bottom / 20.0), points(m_page.left / 20.0));
    }
    page += fontStyle(base);
    if (tab > 0)
        page += QStringLiteral("; tab-size:%1").arg(points(unitsToPoints(tab)));
    if (m_mail) {
        m_out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>\n"
                               "<body style=\"margin:0; background:#ffffff; color:#000000\">");
        m_out += QStringLiteral("<div style=\"%1\">\n").arg(page);
    } else {
        m_out = QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<style>\n"
            "body { margin:0; background:#ffffff; color:#000000; }\n"
            ".page { box-sizing:border-box; margin:0 auto; }\n"
            "p { margin:0; white-space:pre-wrap; overflow-wrap:break-word; }\n"
            "table { border-collapse:collapse; table-layout:fixed; border-spacing:0; }\n"
            "td { padding:0; vertical-align:top; }\n"
            "img { vertical-align:baseline; }\n"
            "</style></head>\n");
        m_out += QStringLiteral("<body><div class=\"page\" style=\"%1\">\n").arg(page);
    }
    writeItems(m_doc->rootFrame()->begin(), false);
    m_out += QStringLiteral("</div></body></html>\n");
    return m_out;
}

// A paragraph's spaces before and after stand between it and the paragraphs
// beside it, and at a cell's edges; not beside a table, nor at the top of
// the page, as in the document printed.
void Writer::writeItems(QTextFrame::iterator it, bool inCell)
{
    std::vector<QTextFrame::iterator> items;
    for (; !it.atEnd(); ++it)
        items.push_back(it);
    auto isBlock = [&](size_t k) { return k < items.size() && !items[k].currentFrame(); };
    auto isTable = [&](size_t k) { return k < items.size() && qobject_cast<QTextTable*>(items[k].currentFrame()); };
    for (size_t k = 0; k < items.size(); ++k) {
        if (QTextFrame* child = items[k].currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                writeTable(table);
            else
                writeItems(child->begin(), inCell);
            continue;
        }
        const QTextBlock block = items[k].currentBlock();
        // The document shows no empty paragraph right before or after a table
        // (a table stands in a paragraph of its own there).
        const bool hidden = block.length() <= 1
            && ((k > 0 && isTable(k - 1))
                || (isTable(k + 1) && !block.blockFormat().hasProperty(QTextFormat::BackgroundBrush)));
        if (!hidden)
            writeBlock(block, (k > 0 && isBlock(k - 1)) || (inCell && k == 0),
                       isBlock(k + 1) || (inCell && k + 1 == items.size()));
    }
}

void Writer::writeBlock(const QTextBlock& block, bool spaceBefore, bool spaceAfter)
{
    const QTextBlockFormat b = block.blockFormat();
    std::vector<Piece> pieces;
    // The paragraph's own font is its first text's (its mark's when it has
    // none): a line is no taller than its text, as in the document.
    QFont lead = fontOf(block.charFormat());
    bool leadSet = false;
    qreal natural = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const QTextCharFormat f = frag.charFormat();
        if (f.isImageFormat()) {
            pieces.push_back({Piece::Picture, f, QString(), frag.length()});
            continue;
        }
        const QFont font = fontOf(f);
        natural = std::max(natural, lineHeight(font));
        if (!leadSet) {
            lead = font;
            leadSet = true;
        }
        QString text;
        auto flush = [&] {
            if (!text.isEmpty())
                pieces.push_back({Piece::Text, f, text});
            text.clear();
        };
        for (const QChar ch : frag.text()) {
            if (ch == QLatin1Char('\t')) {
                flush();
                pieces.push_back({Piece::Tab, f, QString()});
            } else if (ch == QChar::LineSeparator || ch == QLatin1Char('\n')) {
                flush();
                pieces.push_back({Piece::Break, f, QString()});
            } else if (ch != QChar::ObjectReplacementCharacter) {
                text += ch;
            }
        }
        flush();
    }
    if (!leadSet)
        natural = lineHeight(lead);

    QStringList css;
    if (m_mail)
        css << QStringLiteral("margin:0; white-space:pre-wrap; overflow-wrap:break-word");
    if (b.leftMargin() != 0)
        css << QStringLiteral("margin-left:") + points(unitsToPoints(b.leftMargin()));
    if (b.rightMargin() != 0)
        css << QStringLiteral("margin-right:") + points(unitsToPoints(b.rightMargin()));
    if (b.textIndent() != 0)
        css << QStringLiteral("text-indent:") + points(unitsToPoints(b.textIndent()));
    // Paddings, not margins: the space after one paragraph and the space
    // before the next add up, and a cell keeps its paragraphs' spaces.
    if (spaceBefore && b.topMargin() > 0)
        css << QStringLiteral("padding-top:") + points(unitsToPoints(b.topMargin()));
    if (spaceAfter && b.bottomMargin() > 0)
        css << QStringLiteral("padding-bottom:") + points(unitsToPoints(b.bottomMargin()));
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        css << QStringLiteral("text-align:center");
    else if (a & Qt::AlignRight)
        css << QStringLiteral("text-align:right");
    else if (a & Qt::AlignJustify)
        css << QStringLiteral("text-align:justify");
    // Every line's height is given: a browser rounds a font's own line height
    // to whole pixels, and a page of lines came out a line or two short.
    const qreal given = b.lineHeight();
    switch (b.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        css << QStringLiteral("line-height:") + points(natural * given / 100.0);
        break;
    case QTextBlockFormat::FixedHeight:
        css << QStringLiteral("line-height:") + points(unitsToPoints(given));
        break;
    case QTextBlockFormat::MinimumHeight:
        css << QStringLiteral("line-height:") + points(std::max(natural, unitsToPoints(given)));
        break;
    case QTextBlockFormat::LineDistanceHeight:
        css << QStringLiteral("line-height:") + points(natural + unitsToPoints(given));
        break;
    default:
        css << QStringLiteral("line-height:") + points(natural);
        break;
    }
    if (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        css << QStringLiteral("page-break-before:always");
    css << fontStyle(lead);
    m_out += QStringLiteral("<p style=\"%1\">").arg(css.join(QStringLiteral("; ")));
    if (pieces.empty())
        m_out += QStringLiteral("<br>");
    else
        writePieces(pieces, b, lead);
    // A line break that ends the text starts a line of its own.
    if (!pieces.empty() && pieces.back().kind == Piece::Break)
        m_out += QStringLiteral("<br>");
    m_out += QStringLiteral("</p>\n");
}

// The tabs of a paragraph's first line reach its tab stops, as on paper; on
// later lines the page's even stops serve.
void Writer::writePieces(const std::vector<Piece>& pieces, const QTextBlockFormat& b, const QFont& paragraph)
{
    const QList<QTextOption::Tab> stops = b.tabPositions();
    const qreal every = unitsToPoints(m_doc->defaultTextOption().tabStopDistance());
    auto widthOf = [&](const Piece& p) {
        if (p.kind == Piece::Picture)
            return p.count * unitsToPoints(p.format.toImageFormat().width());
        return p.kind == Piece::Text ? advance(p.text, fontOf(p.format)) : 0.0;
    };
    bool firstLine = true;
    qreal x = 0;   // in points from where the first line starts
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        switch (p.kind) {
        case Piece::Break:
            m_out += QStringLiteral("<br>");
            firstLine = false;
            break;
        case Piece::Picture: {
            const QTextImageFormat img = p.format.toImageFormat();
            // A mail's pictures would be files of this computer: left out, their room kept.
            if (m_mail) {
                m_out += QStringLiteral("<span style=\"display:inline-block; width:%1%2\"></span>")
                             .arg(points(widthOf(p)), m_narrowGap);
                x += widthOf(p);
                break;
            }
            QString size;
            if (img.width() > 0)
                size += QStringLiteral("width:%1; ").arg(points(unitsToPoints(img.width())));
            if (img.height() > 0)
                size += QStringLiteral("height:%1; ").arg(points(unitsToPoints(img.height())));
            for (int k = 0; k < p.count; ++k)
                m_out += QStringLiteral("<img src=\"%1\" alt=\"\" style=\"%2\">").arg(img.name().toHtmlEscaped(), size.trimmed());
            x += widthOf(p);
            break;
        }
        case Piece::Text:
            m_out += styled(runStyle(p.format, paragraph), m_mail ? keptWhole(p.text) : p.text.toHtmlEscaped());
            x += widthOf(p);
            break;
        case Piece::Tab: {
            if (!firstLine || every <= 0) {
                m_out += styled(runStyle(p.format, paragraph), QStringLiteral("\t"));
                break;
            }
            qreal stop = (std::floor(x / every + 1e-6) + 1) * every;
            int kind = QTextOption::LeftTab;
            for (const QTextOption::Tab& t : stops) {
                const qreal at = unitsToPoints(t.position);
                if (at > x + 0.01) {
                    stop = at;
                    kind = t.type;
                    break;
                }
            }
            qreal after = 0;   // the text up to the next tab, for a right or centred stop
            for (size_t k = i + 1; k < pieces.size() && pieces[k].kind != Piece::Tab && pieces[k].kind != Piece::Break; ++k)
                after += widthOf(pieces[k]);
            const qreal target = kind == QTextOption::RightTab ? stop - after
                : kind == QTextOption::CenterTab             ? stop - after / 2
                                                             : stop;
            const qreal gap = std::max(0.0, target - x);
            m_out += QStringLiteral("<span style=\"display:inline-block; width:%1%2\"></span>").arg(points(gap), m_narrowGap);
            x += gap;
            break;
        }
        }
    }
}

void Writer::writeTable(QTextTable* table)
{
    const QTextTableFormat tf = table->format();
    const WpDocument::TableTwips t = WpDocument::tableTwips(table, m_page);
    int total = 0;
    for (const int w : t.widths)
        total += w;
    // A mail's tables are shares of the width they stand in, as the letter's are of
    // its text: on a narrow screen they narrow with it and wrap, never cut.
    const int room = m_mail ? WpDocument::roomAt(table->parentFrame(), table->firstPosition() - 1, m_page) : 0;
    QStringList css;
    if (m_mail)
        css << QStringLiteral("border-collapse:collapse; table-layout:fixed; border-spacing:0")
            << QStringLiteral("width:") + percent(100.0 * total / room);
    else
        css << QStringLiteral("width:") + points(total / 20.0);
    const Qt::Alignment a = tf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        css << QStringLiteral("margin-left:auto; margin-right:auto");
    else if (a & Qt::AlignRight)
        css << QStringLiteral("margin-left:auto");
    else if (t.indent > 0)
        css << QStringLiteral("margin-left:") + (m_mail ? percent(100.0 * t.indent / room) : points(t.indent / 20.0));
    if (tf.topMargin() > 0)
        css << QStringLiteral("margin-top:") + points(unitsToPoints(tf.topMargin()));
    if (tf.bottomMargin() > 0)
        css << QStringLiteral("margin-bottom:") + points(unitsToPoints(tf.bottomMargin()));
    if (tf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        css << QStringLiteral("page-break-before:always");
    m_out += QStringLiteral("<table style=\"%1\"><colgroup>").arg(css.join(QStringLiteral("; ")));
    for (const int w : t.widths)
        m_out += QStringLiteral("<col style=\"width:%1\">").arg(m_mail ? percent(100.0 * w / total) : points(w / 20.0));
    m_out += QStringLiteral("</colgroup>\n");
    for (int r = 0; r < table->rows(); ++r) {
        m_out += WpDocument::keepsRowTogether(table, r) ? QStringLiteral("<tr style=\"page-break-inside:avoid\">\n")
                                                        : QStringLiteral("<tr>\n");
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            auto pad = [&](QTextFormat::Property side) {
                return points(unitsToPoints(WpDocument::cellPadding(cf, tf, side)));
            };
            QStringList cellCss{QStringLiteral("padding:%1 %2 %3 %4")
                                    .arg(pad(QTextFormat::TableCellTopPadding), pad(QTextFormat::TableCellRightPadding),
                                         pad(QTextFormat::TableCellBottomPadding),
                                         pad(QTextFormat::TableCellLeftPadding))};
            if (cf.verticalAlignment() == QTextCharFormat::AlignMiddle)
                cellCss << QStringLiteral("vertical-align:middle");
            else if (cf.verticalAlignment() == QTextCharFormat::AlignBottom)
                cellCss << QStringLiteral("vertical-align:bottom");
            else if (m_mail)
                cellCss << QStringLiteral("vertical-align:top");
            if (painted(cf, QTextFormat::BackgroundBrush))
                cellCss << QStringLiteral("background-color:") + cf.background().color().name();
            auto border = [&](const char* side, int width, int brush, int style) {
                if (!cf.hasProperty(width) || cf.doubleProperty(width) <= 0
                    || (cf.hasProperty(style) && cf.intProperty(style) == QTextFrameFormat::BorderStyle_None))
                    return;
                const QColor color = cf.hasProperty(brush) ? cf.brushProperty(brush).color() : QColor(Qt::black);
                cellCss << QStringLiteral("border-%1:%2 solid %3")
                               .arg(QLatin1String(side), points(unitsToPoints(cf.doubleProperty(width))), color.name());
            };
            border("top", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderBrush,
                   QTextFormat::TableCellTopBorderStyle);
            border("right", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderBrush,
                   QTextFormat::TableCellRightBorderStyle);
            border("bottom", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderBrush,
                   QTextFormat::TableCellBottomBorderStyle);
            border("left", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderBrush,
                   QTextFormat::TableCellLeftBorderStyle);
            QString spans;
            if (cell.rowSpan() > 1)
                spans += QStringLiteral(" rowspan=\"%1\"").arg(cell.rowSpan());
            if (cell.columnSpan() > 1)
                spans += QStringLiteral(" colspan=\"%1\"").arg(cell.columnSpan());
            m_out += QStringLiteral("<td%1 style=\"%2\">\n").arg(spans, cellCss.join(QStringLiteral("; ")));
            writeItems(cell.begin(), true);
            m_out += QStringLiteral("</td>\n");
        }
        m_out += QStringLiteral("</tr>\n");
    }
    m_out += QStringLiteral("</table>\n");
}

// A run's font, emphasis and colours; family and size only where they are
// not its paragraph's.
QString Writer::runStyle(const QTextCharFormat& f, const QFont& paragraph)
{
    QFont font = fontOf(f);
    QStringList css;
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript || f.verticalAlignment() == QTextCharFormat::AlignSubScript) {
        css << QStringLiteral("vertical-align:")
                + (f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? QLatin1String("super") : QLatin1String("sub"));
        font.setPointSizeF(pointSize(font) * 2 / 3);
    }
    if (font.family() != paragraph.family())
        css << QStringLiteral("font-family:") + families(font);
    if (pointSize(font) != pointSize(paragraph))
        css << QStringLiteral("font-size:") + points(pointSize(font));
    if (font.weight() != QFont::Normal)
        css << QStringLiteral("font-weight:%1").arg(int(font.weight()));
    if (font.italic())
        css << QStringLiteral("font-style:italic");
    QStringList lines;
    if (font.underline())
        lines << QStringLiteral("underline");
    if (font.strikeOut())
        lines << QStringLiteral("line-through");
    if (!lines.isEmpty())
        css << QStringLiteral("text-decoration:") + lines.join(QLatin1Char(' '));
    if (font.capitalization() == QFont::AllUppercase)
        css << QStringLiteral("text-transform:uppercase");
    else if (font.capitalization() == QFont::SmallCaps)
        css << QStringLiteral("font-variant:small-caps");
    if (painted(f, QTextFormat::ForegroundBrush))
        css << QStringLiteral("color:") + f.foreground().color().name();
    if (painted(f, QTextFormat::BackgroundBrush))
        css << QStringLiteral("background-color:") + f.background().color().name();
    return css.join(QStringLiteral("; "));
}

QString Writer::fontStyle(const QFont& font)
{
    return QStringLiteral("font-family:%1; font-size:%2").arg(families(font), points(pointSize(font)));
}

// The family the document names, its stand-in for print, the font it is
// drawn with here, and the kind of font as a browser's last choice.
QString Writer::families(const QFont& font)
{
    const QString family = font.family();
    if (const auto known = m_families.constFind(family); known != m_families.constEnd())
        return *known;
    QStringList names{family};
    // Qt keeps its substitutes in lower case: named as installed.
    for (const QString& s : QFont::substitutes(family)) {
        const QString installed = QFontInfo(QFont(s)).family();
        const QString name = installed.compare(s, Qt::CaseInsensitive) == 0 ? installed : s;
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    const QFontInfo shown{QFont(family)};
    if (!names.contains(shown.family(), Qt::CaseInsensitive))
        names << shown.family();
    QStringList quoted;
    for (QString name : std::as_const(names))
        quoted << QLatin1Char('\'') + name.remove(QLatin1Char('\'')).remove(QLatin1Char('\\')).remove(QLatin1Char('"'))
                + QLatin1Char('\'');
    const QString drawn = shown.family();
    // The stand-ins' table knows the kind; a name such as "Gentium Plus" does not tell it.
    const auto listed = std::find_if(WpFonts::substitutes().cbegin(), WpFonts::substitutes().cend(),
        [&](const WpFonts::Substitute& s) { return family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0; });
    if (listed != WpFonts::substitutes().cend())
        quoted << QLatin1String(listed->generic);
    else if (shown.fixedPitch() || drawn.contains(QLatin1String("Mono"), Qt::CaseInsensitive))
        quoted << QStringLiteral("monospace");
    else if (drawn.contains(QLatin1String("Serif"), Qt::CaseInsensitive) && !drawn.contains(QLatin1String("Sans"), Qt::CaseInsensitive))
        quoted << QStringLiteral("serif");
    else
        quoted << QStringLiteral("sans-serif");
    const QString css = quoted.join(QStringLiteral(", "));
    m_families.insert(family, css);
    return css;
}

QFont Writer::fontOf(const QTextCharFormat& f) const
{
    return f.font().resolve(m_doc->defaultFont());
}

qreal Writer::pointSize(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : 12.0;
}

// The font's metrics as designed, free of the rounding to a screen's pixels,
// for a size of 1000.
QFontMetricsF Writer::designMetrics(const QFont& font)
{
    QFont big = font;
    big.setPixelSize(1000);
    return QFontMetricsF(big);
}

// A line's height at single spacing, in points, as the document lays it out.
qreal Writer::lineHeight(const QFont& font)
{
    const QFontMetricsF m = designMetrics(font);
    return (m.ascent() + m.descent() + std::max<qreal>(m.leading(), 0)) / 1000.0 * pointSize(font);
}

qreal Writer::advance(const QString& text, const QFont& font)
{
    return designMetrics(font).horizontalAdvance(text) / 1000.0 * pointSize(font);
}

} // namespace

QString write(const QTextDocument* doc)
{
    Writer writer(doc, false);
    return writer.run();
}

QString writeForMail(const QTextDocument* doc)
{
    Writer writer(doc, true);
    return writer.run();
}

} // namespace HtmlMarkup
