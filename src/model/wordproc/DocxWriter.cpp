/*
 * Turns a text document into the bytes of a .docx package, built in memory. The body is written
 * first, by a walk through the frames that hands paragraphs to writeBlock and tables to
 * writeTable, which calls itself for a table inside a cell. That walk also collects the pictures
 * and lists it meets, and the relationships, content types and numbering are made from those
 * collections afterwards, so the order cannot be turned round. The parts are then zipped through
 * libarchive, and a failure there gives an empty array.
 */
#include "model/wordproc/DocxWriter.h"

#include "model/wordproc/WpImages.h"
#include "model/wordproc/WpSymbolFont.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <archive.h>
#include <archive_entry.h>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace DocxWriter {

namespace {

using WpDocument::twips;
using WpDocument::unitsToTwips;

// Makes text fit for both element content and quoted attribute values, which is why the double
// quote is replaced too.
QString xml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        default:
            // Most control characters and the two noncharacters are not allowed in XML 1.0, and
            // one of them would make the whole part unreadable. Tabs and line feeds are dropped
            // here as well, so writeBlock turns them into elements before the text gets this far.
            if (ch.unicode() >= 0x20 && ch.unicode() != 0xFFFE && ch.unicode() != 0xFFFF)
                out += ch;
            break;
        }
    }
    return out;
}

// Two digits for each channel, padded with a zero: red 255, green 128, blue 0 gives "FF8000". The
// alpha channel is not written.
QString hexColor(const QColor& c)
{
    return QStringLiteral("%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Serves for one run: the pictures, lists and drawing numbers gathered on the way are never reset,
// so a second run on the same object would add to those of the first.
class Writer {
public:
    Writer(const QTextDocument* doc, const WpDocument::PageSetup& page, const WpDocument::DocumentInfo& info)
        : m_doc(doc), m_page(page), m_info(info)
    {
    }

    QByteArray run();

private:
    QString coreProperties() const;
    void writeFrame(QTextFrame* frame, QString& out);
    void writeBlock(const QTextBlock& block, QString& out);
    void writeTable(QTextTable* table, QString& out);
    QString runProps(const QTextCharFormat& f) const;
    QString image(const QTextImageFormat& f);
    QString numbering() const;

    // Not owned; the document has to outlive the writer, and so do the lists in m_lists, which
    // belong to it.
    const QTextDocument* m_doc;
    WpDocument::PageSetup m_page;
    WpDocument::DocumentInfo m_info;
    // File name and bytes of each picture, in the order met. The place in the vector ties the
    // parts together: entry 0 is "image1" and relationship "rIdImg1", so entries may only be added
    // at the end.
    std::vector<std::pair<QString, QByteArray>> m_media;
    // Each list stands here once; paragraphs already written refer to it by its place, so the
    // order must not change.
    std::vector<const QTextList*> m_lists;   // numbered from 1 in the numbering written
    // Raised before each use, so the first drawing gets 1 and no two share a number.
    int m_drawingId = 0;
};

// Writes the content of a frame in document order. A frame that is not a table is flattened: its
// paragraphs go in among those around it, and nothing of the frame's own format is written.
void Writer::writeFrame(QTextFrame* frame, QString& out)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                writeTable(table, out);
            else
                writeFrame(child, out);
        } else {
            // A table that starts the text has an empty line before it in the editor,
            // which the text does not hold: written, it would push the page down a
            // line in Word and LibreOffice (as the RTF copy leaves it out).
            const QTextBlock block = it.currentBlock();
            // A copy of the iterator looks one step ahead without moving the loop.
            auto next = it;
            ++next;
            // The length of a block counts its closing separator, so an empty paragraph has length
            // 1.
            if (it == frame->begin() && block.length() <= 1 && !next.atEnd()
                && qobject_cast<QTextTable*>(next.currentFrame()))
                continue;
            writeBlock(block, out);
        }
    }
}

// The properties of a run, or of a paragraph's mark. The schema fixes the order of these elements
// (font, bold, italic, strike, colour, size, underline, shading, vertical position), so a new one
// has to go in at its own place.
QString Writer::runProps(const QTextCharFormat& f) const
{
    QString p;
    // Only the first family is written, as the attributes take a single name; with none, or an
    // empty one, the document's default font stands in.
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() || families.first().isEmpty() ? m_doc->defaultFont().family()
                                                                            : families.first();
    p += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:cs=\"%1\"/>").arg(xml(family));
    // Word's bold is on or off, so weights from demi-bold up count as bold and lighter ones,
    // medium among them, as plain.
    if (f.fontWeight() >= QFont::DemiBold)
        p += QStringLiteral("<w:b/>");
    if (f.fontItalic())
        p += QStringLiteral("<w:i/>");
    if (f.fontStrikeOut())
        p += QStringLiteral("<w:strike/>");
    // The colour is written only where the format sets one; other text is left to the automatic
    // colour.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        p += QStringLiteral("<w:color w:val=\"%1\"/>").arg(hexColor(f.foreground().color()));
    // Sizes are counted in half points: 10.5 points is written as 21. A format with no point size
    // takes the default font's, and the floor of 2 keeps any text at one point or more.
    const qreal size = f.fontPointSize() > 0 ? f.fontPointSize() : m_doc->defaultFont().pointSizeF();
    p += QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(std::max(2, int(std::lround(size * 2))));
    if (f.fontUnderline())
        p += QStringLiteral("<w:u w:val=\"single\"/>");
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        p += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%1\"/>").arg(hexColor(f.background().color()));
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p += QStringLiteral("<w:vertAlign w:val=\"superscript\"/>");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p += QStringLiteral("<w:vertAlign w:val=\"subscript\"/>");
    return QStringLiteral("<w:rPr>") + p + QStringLiteral("</w:rPr>");
}

// Writes one paragraph: its properties, closed by those of its mark, then a run for each fragment
// of equal format. Positions and distances are in twips, a twentieth of a point.
void Writer::writeBlock(const QTextBlock& block, QString& out)
{
    const QTextBlockFormat b = block.blockFormat();
    QString pPr;
    // Word wants these in this order, before the page break.
    if (b.boolProperty(WpDocument::KeepWithNextProperty))
        pPr += QStringLiteral("<w:keepNext/>");
    if (b.boolProperty(WpDocument::KeepLinesProperty))
        pPr += QStringLiteral("<w:keepLines/>");
    if (b.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        pPr += QStringLiteral("<w:pageBreakBefore/>");
    // The paragraph refers to its list by place plus one. The first list met gets 1, the next 2,
    // and a later paragraph of the first list finds it again and gets 1, so its numbers go on. The
    // level is 0 because numbering() writes a single level for each list.
    if (const QTextList* list = block.textList()) {
        auto known = std::find(m_lists.cbegin(), m_lists.cend(), list);
        // Inserting can move the vector's storage, so the iterator is taken anew from the
        // insertion before its place is worked out.
        if (known == m_lists.cend())
            known = m_lists.insert(known, list);
        pPr += QStringLiteral("<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"%1\"/></w:numPr>")
                   .arg(known - m_lists.cbegin() + 1);
    }
    const std::vector<WpDocument::TabStop> stops = WpDocument::tabStops(b);
    if (!stops.empty()) {
        pPr += QStringLiteral("<w:tabs>");
        for (const WpDocument::TabStop& tab : stops) {
            // A kind other than these three is written as a left tab.
            const char* kind = tab.kind == QTextOption::RightTab ? "right"
                : tab.kind == QTextOption::CenterTab             ? "center"
                : tab.kind == QTextOption::DelimiterTab          ? "decimal"
                                                                 : "left";
            pPr += QStringLiteral("<w:tab w:val=\"%1\" w:pos=\"%2\"/>").arg(QLatin1String(kind)).arg(tab.position);
        }
        pPr += QStringLiteral("</w:tabs>");
    }
    const int before = twips(b.topMargin());
    const int after = twips(b.bottomMargin());
    QString spacing = QStringLiteral("<w:spacing w:before=\"%1\" w:after=\"%2\"").arg(before).arg(after);
    // Under the "auto" rule a single line is 240, hence 2.4 for each per cent: 150% gives 360.
    // Exactly 100% is the default and is left out. The minimum and fixed heights below are
    // lengths, so they go through twips instead.
    if (b.lineHeightType() == QTextBlockFormat::ProportionalHeight && b.lineHeight() != 100)
        spacing += QStringLiteral(" w:line=\"%1\" w:lineRule=\"auto\"").arg(int(std::lround(b.lineHeight() * 2.4)));
    else if (b.lineHeightType() == QTextBlockFormat::MinimumHeight)
        spacing += QStringLiteral(" w:line=\"%1\" w:lineRule=\"atLeast\"").arg(twips(b.lineHeight()));
    else if (b.lineHeightType() == QTextBlockFormat::FixedHeight)
        spacing += QStringLiteral(" w:line=\"%1\" w:lineRule=\"exact\"").arg(twips(b.lineHeight()));
    pPr += spacing + QStringLiteral("/>");
    const int left = twips(b.leftMargin());
    const int right = twips(b.rightMargin());
    const int first = twips(b.textIndent());
    // Written only when one of the three is not zero: an indent given here takes the place of the
    // one the list's level sets in numbering(), so zeros would pull a list item out to the margin.
    if (left || right || first) {
        pPr += QStringLiteral("<w:ind w:left=\"%1\" w:right=\"%2\" ").arg(left).arg(right);
        // A negative first-line indent has its own attribute, which takes a positive number: -360
        // is written as hanging 360.
        pPr += first < 0 ? QStringLiteral("w:hanging=\"%1\"/>").arg(-first) : QStringLiteral("w:firstLine=\"%1\"/>").arg(first);
    }
    // The mask drops the vertical flags. A left-aligned paragraph gets no element, that being the
    // default.
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        pPr += QStringLiteral("<w:jc w:val=\"center\"/>");
    else if (a & Qt::AlignRight)
        pPr += QStringLiteral("<w:jc w:val=\"right\"/>");
    else if (a & Qt::AlignJustify)
        pPr += QStringLiteral("<w:jc w:val=\"both\"/>");
    // The paragraph mark has a format of its own, which gives an empty paragraph its height.
    // Inside a table it may be the cell's format, whose background is the cell's fill; writeTable
    // writes that on the cell, so it is cleared from this copy to keep the mark from being shaded
    // too.
    QTextCharFormat mark = block.charFormat();
    if (mark.isTableCellFormat())
        mark.clearBackground();
    pPr += runProps(mark);
    out += QStringLiteral("<w:p><w:pPr>") + pPr + QStringLiteral("</w:pPr>");
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const QTextCharFormat f = frag.charFormat();
        if (f.isImageFormat()) {
            // Equal pictures side by side make up one fragment, one character each, so a fragment
            // of length 3 gives three runs with a drawing in each.
            for (int k = 0; k < frag.length(); ++k)
                out += QStringLiteral("<w:r>") + runProps(f) + image(f.toImageFormat()) + QStringLiteral("</w:r>");
            continue;
        }
        out += QStringLiteral("<w:r>") + runProps(f);
        // Text gathers here until something that is not text comes up.
        QString text;
        // Called before each tab or break so that the pieces keep their order: "a", tab, "b"
        // becomes a text element, a tab element and a second text element. An empty buffer writes
        // nothing. The space attribute keeps blanks at either end, which would otherwise be
        // trimmed.
        auto flush = [&]() {
            if (!text.isEmpty())
                out += QStringLiteral("<w:t xml:space=\"preserve\">") + xml(text) + QStringLiteral("</w:t>");
            text.clear();
        };
        // The placeholder character of an embedded object is dropped, since it stands for no text.
        for (const QChar ch : frag.text()) {
            if (ch == QLatin1Char('\t')) {
                flush();
                out += QStringLiteral("<w:tab/>");
            } else if (ch == QChar::LineSeparator || ch == QLatin1Char('\n')) {
                flush();
                out += QStringLiteral("<w:br/>");
            } else if (ch == QChar::Nbsp) {
                text += QChar(0x00A0);
            } else if (ch != QChar::ObjectReplacementCharacter) {
                text += ch;
            }
        }
        // Whatever follows the last tab or break is still in the buffer at this point.
        flush();
        out += QStringLiteral("</w:r>");
    }
    out += QStringLiteral("</w:p>");
}

// Stores the picture's bytes in m_media and returns the drawing that refers to them. When it
// returns an empty text nothing has been stored, so no unused part goes into the package; the
// caller's run is then just empty.
QString Writer::image(const QTextImageFormat& f)
{
    const QImage img = WpImages::imageOf(m_doc, f.name());
    if (img.isNull())
        return QString();
    // A picture not drawn here goes in as it came where Word reads its kind
    // (PNG, JPEG, EMF), never as the frame that stands for it; else it is left out.
    const WpImages::Source kept = WpImages::sourceOf(m_doc, f.name());
    const bool asItCame = !kept.isNull() && !kept.shown;
    if (asItCame && kept.fileType().isEmpty())
        return QString();
    // The name is made before the entry is added and the relationship id after it, so size plus
    // one here and the plain size below are the same number: the first picture is "image1.png"
    // with "rIdImg1".
    const QString name = QStringLiteral("image%1.%2").arg(m_media.size() + 1).arg(asItCame ? kept.fileType() : QStringLiteral("png"));
    m_media.emplace_back(name, asItCame ? kept.bytes : WpImages::png(img));
    const QString rid = QStringLiteral("rIdImg%1").arg(m_media.size());
    // Drawings are measured in units of 635 to the twip: an inch is 1440 twips, or 914400 units.
    // Width and height each fall back on the picture's own size when the format gives none,
    // independently of one another.
    const qint64 cx = qint64(std::lround(unitsToTwips(f.width() > 0 ? f.width() : img.width()))) * 635;
    const qint64 cy = qint64(std::lround(unitsToTwips(f.height() > 0 ? f.height() : img.height()))) * 635;
    ++m_drawingId;
    // Width and height go in twice, as the space taken in the line and as the size of the picture
    // itself; the two have to agree or it would be stretched. The drawing number is shared by both
    // id attributes.
    return QStringLiteral(
               "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"%1\" cy=\"%2\"/>"
               "<wp:docPr id=\"%3\" name=\"Imagen %3\"/><a:graphic><a:graphicData "
               "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr>"
               "<pic:cNvPr id=\"%3\" name=\"%4\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"%5\"/>"
               "<a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
               "<a:ext cx=\"%1\" cy=\"%2\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
               "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>")
        .arg(cx).arg(cy).arg(m_drawingId).arg(name, rid);
}

// Writes a table as a grid of column widths followed by its rows. Each cell's width is summed from
// that same grid, so that spans and the places left out at a row's ends line up with the columns.
void Writer::writeTable(QTextTable* table, QString& out)
{
    const QTextTableFormat tf = table->format();
    const int columns = table->columns();
    const WpDocument::TableTwips geometry = WpDocument::tableTwips(table, m_page);
    const std::vector<int>& widths = geometry.widths;
    // The table's width is the sum of its columns, in agreement with the fixed layout chosen
    // below.
    int total = 0;
    for (const int w : widths)
        total += w;
    // The side margin cells get by default; a cell with paddings of its own overrides it further
    // down.
    const int gap = geometry.gap;
    out += QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"%1\" w:type=\"dxa\"/>").arg(total);
    const Qt::Alignment ta = tf.alignment() & Qt::AlignHorizontal_Mask;
    if (ta & Qt::AlignHCenter)
        out += QStringLiteral("<w:jc w:val=\"center\"/>");
    else if (ta & Qt::AlignRight)
        out += QStringLiteral("<w:jc w:val=\"right\"/>");
    const int indent = geometry.indent;
    if (indent)
        out += QStringLiteral("<w:tblInd w:w=\"%1\" w:type=\"dxa\"/>").arg(indent);
    // With the fixed layout the reader keeps these widths instead of fitting the columns to their
    // content.
    out += QStringLiteral("<w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:left w:w=\"%1\" w:type=\"dxa\"/>"
                          "<w:right w:w=\"%1\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>").arg(gap);
    for (int w : widths)
        out += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(w);
    out += QStringLiteral("</w:tblGrid>");
    for (int r = 0; r < table->rows(); ++r) {
        // Places the row does not reach at its ends are grid columns before
        // and after its cells, not empty cells.
        const WpDocument::RowReach reach = WpDocument::rowReach(table, r);
        // Sums the columns from the first up to, but not including, the last, so an empty range
        // gives 0.
        auto widthOf = [&widths](int from, int to) {
            int sum = 0;
            for (int k = from; k < to; ++k)
                sum += widths[size_t(k)];
            return sum;
        };
        QString trPr;
        if (WpDocument::keepsRowTogether(table, r))
            trPr += QStringLiteral("<w:cantSplit/>");
        if (reach.first > 0)
            trPr += QStringLiteral("<w:gridBefore w:val=\"%1\"/><w:wBefore w:w=\"%2\" w:type=\"dxa\"/>")
                        .arg(reach.first).arg(widthOf(0, reach.first));
        // With four columns and a row reaching from 1 to 3, one grid column is left before, one
        // after, and the loop below writes the cells of columns 1 and 2.
        if (reach.end < columns)
            trPr += QStringLiteral("<w:gridAfter w:val=\"%1\"/><w:wAfter w:w=\"%2\" w:type=\"dxa\"/>")
                        .arg(columns - reach.end).arg(widthOf(reach.end, columns));
        out += trPr.isEmpty() ? QStringLiteral("<w:tr>") : QStringLiteral("<w:tr><w:trPr>") + trPr + QStringLiteral("</w:trPr>");
        // There is no step in the loop's head: the end of the body moves past the whole cell, so a
        // cell over several columns is written once.
        for (int c = reach.first; c < reach.end;) {
            // For a place covered by a cell that began in a row above, this gives that same cell,
            // whose row() is then less than r. The merge mark and the content below both depend on
            // it.
            const QTextTableCell cell = table->cellAt(r, c);
            const int span = std::max(1, cell.columnSpan());
            const int startCol = cell.column();
            int width = 0;
            // The second test stops a span from reading past the end of the widths.
            for (int k = startCol; k < startCol + span && k < columns; ++k)
                width += widths[k];
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            QString tcPr = QStringLiteral("<w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(width);
            if (span > 1)
                tcPr += QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(span);
            // A cell over several rows needs an entry in every one of them: the first row starts
            // the merge and the others continue it. The elements of the cell's properties also
            // have a fixed order, which the steps from here on follow.
            if (cell.rowSpan() > 1)
                tcPr += cell.row() == r ? QStringLiteral("<w:vMerge w:val=\"restart\"/>") : QStringLiteral("<w:vMerge/>");
            QString borders;
            // Adds one side to the cell's borders, or nothing when the side has no width or no
            // style. Any other style is written as a single line.
            auto border = [&](const char* side, qreal w, const QBrush& brush, QTextFrameFormat::BorderStyle style) {
                if (w <= 0 || style == QTextFrameFormat::BorderStyle_None)
                    return;
                // Border widths are in eighths of a point. A point is 20 twips, and 20 times 0.4
                // is 8; the floor of 2 keeps a hairline at a quarter of a point.
                const int eighths = std::max(2, int(std::lround(unitsToTwips(w) * 0.4)));
                borders += QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"%2\" w:space=\"0\" w:color=\"%3\"/>")
                               .arg(QLatin1String(side)).arg(eighths)
                               .arg(brush.style() != Qt::NoBrush ? hexColor(brush.color()) : QStringLiteral("000000"));
            };
            // Only sides the cell's format sets are looked at, in the order the schema wants: top,
            // left, bottom, right.
            if (cf.hasProperty(QTextFormat::TableCellTopBorder))
                border("top", cf.topBorder(), cf.topBorderBrush(), cf.topBorderStyle());
            if (cf.hasProperty(QTextFormat::TableCellLeftBorder))
                border("left", cf.leftBorder(), cf.leftBorderBrush(), cf.leftBorderStyle());
            if (cf.hasProperty(QTextFormat::TableCellBottomBorder))
                border("bottom", cf.bottomBorder(), cf.bottomBorderBrush(), cf.bottomBorderStyle());
            if (cf.hasProperty(QTextFormat::TableCellRightBorder))
                border("right", cf.rightBorder(), cf.rightBorderBrush(), cf.rightBorderStyle());
            if (!borders.isEmpty())
                tcPr += QStringLiteral("<w:tcBorders>") + borders + QStringLiteral("</w:tcBorders>");
            if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
                tcPr += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%1\"/>").arg(hexColor(cf.background().color()));
            // A negative value marks a side without a padding of its own, which is left to the
            // table's default; zero is a real padding and is written.
            const WpDocument::CellPaddings own = WpDocument::ownPaddings(cf, tf, gap);
            QString margins;
            for (const auto& [side, value] : {std::pair{"top", own.top}, std::pair{"left", own.left},
                                              std::pair{"bottom", own.bottom}, std::pair{"right", own.right}})
                if (value >= 0)
                    margins += QStringLiteral("<w:%1 w:w=\"%2\" w:type=\"dxa\"/>").arg(QLatin1String(side)).arg(value);
            if (!margins.isEmpty())
                tcPr += QStringLiteral("<w:tcMar>") + margins + QStringLiteral("</w:tcMar>");
            if (cf.verticalAlignment() == QTextCharFormat::AlignMiddle)
                tcPr += QStringLiteral("<w:vAlign w:val=\"center\"/>");
            else if (cf.verticalAlignment() == QTextCharFormat::AlignBottom)
                tcPr += QStringLiteral("<w:vAlign w:val=\"bottom\"/>");
            out += QStringLiteral("<w:tc><w:tcPr>") + tcPr + QStringLiteral("</w:tcPr>");
            // The content went in with the cell's first row. A continued cell still has to hold a
            // paragraph to be valid, so it gets an empty one.
            if (cell.row() != r) {
                out += QStringLiteral("<w:p/>");
            } else {
                // A table at the start of a cell has an empty line before it in
                // the editor, and one inserted amid a cell's text an empty line
                // after it, which the editor does not show and the cell does not
                // hold (between two tables it keeps them apart); a cell ends with
                // a paragraph, after a table in it too.
                bool endsWithParagraph = false;
                // True only for the item that comes right after a nested table.
                bool afterTable = false;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (QTextFrame* child = it.currentFrame()) {
                        if (auto* nested = qobject_cast<QTextTable*>(child)) {
                            writeTable(nested, out);
                            endsWithParagraph = false;
                            afterTable = true;
                        } else {
                            writeFrame(child, out);
                            endsWithParagraph = true;
                            afterTable = false;
                        }
                        continue;
                    }
                    const QTextBlock block = it.currentBlock();
                    auto next = it;
                    ++next;
                    const bool beforeTable = !next.atEnd() && qobject_cast<QTextTable*>(next.currentFrame());
                    // Two kinds of empty paragraph are skipped: the cell's first, when a table
                    // follows, and one after a table, when something other than a table follows.
                    // Take empty, table, empty, table, empty: the first is skipped, the middle one
                    // stays to part the tables, and the last stays because nothing comes after it.
                    const bool unseen = block.length() <= 1 && !next.atEnd()
                        && ((block.position() == cell.firstPosition() && beforeTable) || (afterTable && !beforeTable));
                    // Cleared only after the test above has used it, and before the skip, so that
                    // a second empty paragraph in a row is kept.
                    afterTable = false;
                    if (unseen)
                        continue;
                    writeBlock(block, out);
                    endsWithParagraph = true;
                }
                if (!endsWithParagraph)
                    out += QStringLiteral("<w:p/>");
            }
            out += QStringLiteral("</w:tc>");
            // Counted from the cell's own first column: one that starts at 1 and spans 2 leads on
            // to column 3.
            c = startCol + span;
        }
        out += QStringLiteral("</w:tr>");
    }
    out += QStringLiteral("</w:tbl>");
}

// Each list's numbering, one level: its bullet, or its number's kind with the
// list's punctuation, hanging a level before the text that stands as far in
// as the editor shows it (a paragraph's own indents go before it).
QString Writer::numbering() const
{
    QString abstracts;
    QString nums;
    // One indent step of the document. It is also how far the bullet or number hangs: a list at
    // indent 2 with a step of 720 has its text at 1440 and its mark at 720.
    const int level = twips(m_doc->indentWidth());
    for (size_t i = 0; i < m_lists.size(); ++i) {
        const QTextListFormat lf = m_lists[i]->format();
        QString kind;
        QString text;
        // A numbered style sets the kind and a bullet style the character; a kind still empty
        // after this means a bullet.
        switch (lf.style()) {
        case QTextListFormat::ListDecimal: kind = QStringLiteral("decimal"); break;
        case QTextListFormat::ListLowerAlpha: kind = QStringLiteral("lowerLetter"); break;
        case QTextListFormat::ListUpperAlpha: kind = QStringLiteral("upperLetter"); break;
        case QTextListFormat::ListLowerRoman: kind = QStringLiteral("lowerRoman"); break;
        case QTextListFormat::ListUpperRoman: kind = QStringLiteral("upperRoman"); break;
        case QTextListFormat::ListCircle: text = QStringLiteral("◦"); break;
        case QTextListFormat::ListSquare: text = QStringLiteral("▪"); break;
        default: text = QStringLiteral("•"); break;
        }
        if (kind.isEmpty()) {
            kind = QStringLiteral("bullet");
        } else {
            // The "%1" is meant for Word, which puts the item's number in its place: with "("
            // before and ")" after, the text is "(%1)" and the third item shows "(3)".
            text = lf.numberPrefix() + QStringLiteral("%1") + WpDocument::listNumberSuffix(lf);
        }
        // The level's text holds "%1" itself: put in after the numbers.
        abstracts += QStringLiteral("<w:abstractNum w:abstractNumId=\"%1\"><w:multiLevelType w:val=\"singleLevel\"/>"
                                    "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"%2\"/><w:lvlText w:val=\"")
                         .arg(i).arg(kind)
            + xml(text)
            + QStringLiteral("\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"%1\" w:hanging=\"%2\"/></w:pPr>"
                             "</w:lvl></w:abstractNum>")
                  .arg(std::max(1, lf.indent()) * level).arg(level);
        // Gathered apart because the schema wants all the definitions before the first entry that
        // refers to one. Definitions count from 0 and entries from 1, since a numbering id of 0
        // means no numbering; this matches what writeBlock wrote.
        nums += QStringLiteral("<w:num w:numId=\"%1\"><w:abstractNumId w:val=\"%2\"/></w:num>").arg(i + 1).arg(i);
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">")
        + abstracts + nums + QStringLiteral("</w:numbering>");
}

// The title and author a file manager and Word show (dc:title, dc:creator).
QString Writer::coreProperties() const
{
    // Written even when title and author are both empty, because the package's relationships and
    // content types always name this part.
    QString core = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">");
    if (!m_info.title.isEmpty())
        core += QStringLiteral("<dc:title>") + xml(m_info.title) + QStringLiteral("</dc:title>");
    if (!m_info.author.isEmpty())
        core += QStringLiteral("<dc:creator>") + xml(m_info.author) + QStringLiteral("</dc:creator>");
    return core + QStringLiteral("</cp:coreProperties>");
}

// The callback through which libarchive hands over its output; the client pointer is the byte
// array run() passed on opening. Returning the full length says that everything was taken.
la_ssize_t appendBytes(struct archive*, void* client, const void* buffer, size_t length)
{
    static_cast<QByteArray*>(client)->append(static_cast<const char*>(buffer), qsizetype(length));
    return la_ssize_t(length);
}

// Builds the parts in the order they depend on one another and packs them.
QByteArray Writer::run()
{
    QString body;
    // Has to come first: it fills m_media and m_lists, which decide what the rest of this method
    // writes.
    writeFrame(m_doc->rootFrame(), body);
    // The body is joined with plus signs and takes no part in arg(), so a "%1" in the user's text
    // stays as typed; the numbers go only into the closing literal. The section's properties stand
    // last in the body, where they hold for the whole document.
    const QString document = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>")
        + body
        + QStringLiteral("<w:sectPr><w:pgSz w:w=\"%1\" w:h=\"%2\"/><w:pgMar w:top=\"%3\" w:right=\"%4\" "
                         "w:bottom=\"%5\" w:left=\"%6\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>"
                         "</w:sectPr></w:body></w:document>")
              .arg(m_page.width).arg(m_page.height).arg(m_page.top).arg(m_page.right).arg(m_page.bottom)
              .arg(m_page.left);
    QString rels = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    // The ids are worked out from the place in the vector, the same way image() did for the
    // drawings.
    for (size_t i = 0; i < m_media.size(); ++i)
        rels += QStringLiteral("<Relationship Id=\"rIdImg%1\" "
                               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                               "Target=\"media/%2\"/>").arg(i + 1).arg(m_media[i].first);
    // The numbering part depends on this one condition in three places: here, in the content types
    // and in the list of files. They have to agree, or the package would name a part it lacks or
    // hold one it does not declare.
    if (!m_lists.empty())
        rels += QStringLiteral("<Relationship Id=\"rIdNumbering\" "
                               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering\" "
                               "Target=\"numbering.xml\"/>");
    rels += QStringLiteral("</Relationships>");
    // Pictures are declared by their extension, so a further picture kind in image() would need
    // its own entry here.
    QByteArray types("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                     "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                     "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                     "<Default Extension=\"png\" ContentType=\"image/png\"/>"
                     "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
                     "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>"
                     "<Override PartName=\"/word/document.xml\" "
                     "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>");
    if (!m_lists.empty())
        types += "<Override PartName=\"/word/numbering.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/>";
    types += "<Override PartName=\"/docProps/core.xml\" "
             "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
             "</Types>";

    // The archive holds the parts in the order of this list, the content types at its head.
    std::vector<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("[Content_Types].xml"), types},
        {QStringLiteral("_rels/.rels"),
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" "
                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                    "Target=\"word/document.xml\"/>"
                    "<Relationship Id=\"rId2\" "
                    "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
                    "Target=\"docProps/core.xml\"/></Relationships>")},
        {QStringLiteral("docProps/core.xml"), coreProperties().toUtf8()},
        {QStringLiteral("word/document.xml"), document.toUtf8()},
        {QStringLiteral("word/_rels/document.xml.rels"), rels.toUtf8()},
    };
    if (!m_lists.empty())
        files.emplace_back(QStringLiteral("word/numbering.xml"), numbering().toUtf8());
    // The relationships give "media/" and the name, relative to the "word" folder, so the parts
    // have to lie there.
    for (const auto& m : m_media)
        files.emplace_back(QStringLiteral("word/media/") + m.first, m.second);

    // Grows through appendBytes until the archive is closed, so it must outlive the handle.
    QByteArray zip;
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // A last block of one byte means the output is not padded after the end of the zip.
    archive_write_set_bytes_in_last_block(a, 1);
    if (archive_write_open(a, &zip, nullptr, appendBytes, nullptr) != ARCHIVE_OK) {
        archive_write_free(a);
        return QByteArray();
    }
    // Once a step fails the remaining entries are no longer written, but the loop goes on and
    // frees each entry it makes.
    bool ok = true;
    for (const auto& [name, data] : files) {
        struct archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.toUtf8().constData());
        // The size goes into the entry before its header is written, and the data that follows has
        // to be of just that length.
        archive_entry_set_size(e, data.size());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        // A fixed time, so the moment of saving leaves no trace in the entries.
        archive_entry_set_mtime(e, 1262304000, 0);
        ok = ok && archive_write_header(a, e) == ARCHIVE_OK
            && archive_write_data(a, data.constData(), size_t(data.size())) == la_ssize_t(data.size());
        archive_entry_free(e);
    }
    // The close stands first in the condition so that it runs after a failure too. It also writes
    // the zip's directory, so the bytes are complete only from here on.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok ? zip : QByteArray();
}

} // namespace

QByteArray write(const QTextDocument* doc, const WpDocument::PageSetup& page, const WpDocument::DocumentInfo& info)
{
    // The writer keeps the bare pointer it gets from this object, which therefore has to stay
    // alive until run() has returned.
    const WpSymbolFont::ExportedDocument source(doc);
    Writer writer(source.get(), page, info);
    return writer.run();
}

} // namespace DocxWriter
