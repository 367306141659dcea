#include "model/wordproc/RtfWriter.h"

#include "core/GCodePage.h"
#include "model/wordproc/WpImages.h"

#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

namespace RtfWriter {

namespace {

using WpDocument::twips;

QString familyOf(const QTextCharFormat& f)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return QString();
}

// A numbered list's kind as word processors number: the word of paragraph
// numbering and the number format of a list level; none for a bulleted list.
struct NumberKind {
    QLatin1String word;
    int format = 23;   // a bullet
};

NumberKind numberKind(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal: return {QLatin1String("pndec"), 0};
    case QTextListFormat::ListLowerAlpha: return {QLatin1String("pnlcltr"), 4};
    case QTextListFormat::ListUpperAlpha: return {QLatin1String("pnucltr"), 3};
    case QTextListFormat::ListLowerRoman: return {QLatin1String("pnlcrm"), 2};
    case QTextListFormat::ListUpperRoman: return {QLatin1String("pnucrm"), 1};
    default: return {};
    }
}

class Writer {
public:
    Writer(const QTextDocument* doc, const WpDocument::PageSetup& page, bool gridLines,
           const WpDocument::DocumentInfo& info)
        : m_doc(doc), m_page(page), m_gridLines(gridLines), m_info(info)
    {
        m_fonts.append(doc->defaultFont().family());
    }

    QString run();

private:
    using Item = std::variant<QTextBlock, QTextTable*>;

    std::vector<Item> items(QTextFrame::iterator it) const;
    void writeItems(const std::vector<Item>& list, int depth);
    void writeBlock(const QTextBlock& block, int depth);
    QString numbering(const QTextList* list, const QTextBlock& block, const QTextBlockFormat& format,
                      const QTextCharFormat& mark);
    QString listTables() const;
    void writeTable(QTextTable* table, int depth);
    void writeFragment(const QTextFragment& frag);
    void switchField(const QTextCharFormat& f);
    QString charProps(const QTextCharFormat& f);
    QString paraProps(const QTextBlockFormat& b) const;
    int fontIndex(const QString& family);
    int colorIndex(const QColor& c);

    const QTextDocument* m_doc;
    WpDocument::PageSetup m_page;
    bool m_gridLines;
    WpDocument::DocumentInfo m_info;
    QStringList m_fonts;
    QStringList m_styles;   // the paragraph styles named, numbered from 1
    std::vector<const QTextList*> m_lists;   // the lists met, numbered from 1
    QList<QColor> m_colors;
    QString m_out;
    int m_openField = 0;
};

QString Writer::run()
{
    writeItems(items(m_doc->rootFrame()->begin()), 0);
    switchField(QTextCharFormat());

    QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deftab360");
    head += QStringLiteral("{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i)
        head += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(escapeText(m_fonts.at(i)));
    head += QStringLiteral("}\r\n{\\colortbl;");
    for (const QColor& c : std::as_const(m_colors))
        head += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    head += QStringLiteral("}\r\n");
    if (!m_styles.isEmpty()) {
        head += QStringLiteral("{\\stylesheet");
        for (int i = 0; i < m_styles.size(); ++i)
            head += QStringLiteral("{\\s%1 %2;}").arg(i + 1).arg(escapeText(m_styles.at(i)));
        head += QStringLiteral("}\r\n");
    }
    if (!m_lists.empty())
        head += listTables();
    if (!m_info.title.isEmpty() || !m_info.author.isEmpty()) {
        head += QStringLiteral("{\\info");
        if (!m_info.title.isEmpty())
            head += QStringLiteral("{\\title ") + escapeText(m_info.title) + QLatin1Char('}');
        if (!m_info.author.isEmpty())
            head += QStringLiteral("{\\author ") + escapeText(m_info.author) + QLatin1Char('}');
        head += QStringLiteral("}\r\n");
    }
    head += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6\\widowctrl\r\n")
                .arg(m_page.width).arg(m_page.height).arg(m_page.left).arg(m_page.right).arg(m_page.top)
                .arg(m_page.bottom);
    if (m_gridLines)
        head += QStringLiteral("{\\*\\bmtablegrid}\r\n");
    return head + m_out + QStringLiteral("\r\n}");
}

// The paragraphs and tables from `it` to the end of its frame or cell; the
// paragraphs of other frames count as the frame's own.
std::vector<Writer::Item> Writer::items(QTextFrame::iterator it) const
{
    std::vector<Item> list;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child)) {
                list.emplace_back(table);
            } else {
                for (const Item& inner : items(child->begin()))
                    list.push_back(inner);
            }
        } else {
            list.emplace_back(it.currentBlock());
        }
    }
    return list;
}

// `depth` is the nesting of the tables the items stand in: 0 the text, 1 a
// table's cell, 2 a cell of a table in a cell...
void Writer::writeItems(const std::vector<Item>& list, int depth)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (std::holds_alternative<QTextTable*>(list[i])) {
            writeTable(std::get<QTextTable*>(list[i]), depth + 1);
            continue;
        }
        const QTextBlock block = std::get<QTextBlock>(list[i]);
        // A table at the start of the text or of a cell has an empty line
        // before it in the editor, and one inserted amid a cell's text an empty
        // line after it, which the editor does not show and the text does not
        // hold (between two tables it keeps them apart).
        if (block.length() <= 1
            && ((i == 0 && list.size() > 1 && std::holds_alternative<QTextTable*>(list[1]))
                || (depth > 0 && i > 0 && i + 1 < list.size() && std::holds_alternative<QTextTable*>(list[i - 1])
                    && std::holds_alternative<QTextBlock>(list[i + 1]))))
            continue;
        writeBlock(block, depth);
        // An empty last paragraph needs its mark, or a reader takes the text as ended before it.
        if (i + 1 == list.size() && depth == 0 && block.length() <= 1)
            m_out += QStringLiteral("\\par");
        if (i + 1 < list.size()) {
            const bool nextBreaks = std::holds_alternative<QTextBlock>(list[i + 1])
                && (std::get<QTextBlock>(list[i + 1]).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
            m_out += nextBreaks && depth == 0 ? QStringLiteral("\\page\r\n") : QStringLiteral("\\par\r\n");
        }
    }
}

void Writer::writeBlock(const QTextBlock& block, int depth)
{
    m_out += QStringLiteral("\\pard\\plain");
    if (depth > 0)
        m_out += QStringLiteral("\\intbl");
    if (depth > 1)
        m_out += QStringLiteral("\\itap%1").arg(depth);
    const QString style = block.blockFormat().stringProperty(WpDocument::ParagraphStyleProperty);
    if (!style.isEmpty()) {
        if (!m_styles.contains(style))
            m_styles << style;
        m_out += QStringLiteral("\\s%1").arg(m_styles.indexOf(style) + 1);
    }
    QTextBlockFormat format = block.blockFormat();
    const QTextList* list = block.textList();
    // A list item stands as far in as the editor shows its text, its marker
    // hanging a level before it, unless it has indents of its own.
    if (list && format.leftMargin() == 0 && format.textIndent() == 0) {
        const qreal level = m_doc->indentWidth();
        format.setLeftMargin(std::max(1, list->format().indent()) * level);
        format.setTextIndent(-level);
    }
    m_out += paraProps(format);
    QTextCharFormat mark = block.charFormat();
    if (mark.isTableCellFormat())
        mark.clearBackground();   // the cell's shading, written with the cell
    if (list)
        m_out += numbering(list, block, format, mark);
    m_out += charProps(mark);
    m_out += QLatin1Char(' ');
    // The marker as text too, for readers that know no lists: ours among them.
    if (list)
        m_out += QStringLiteral("{\\listtext") + charProps(mark) + QLatin1Char(' ')
            + escapeText(WpDocument::listMarker(list, block)) + QStringLiteral("\\tab}");
    for (auto it = block.begin(); !it.atEnd(); ++it)
        writeFragment(it.fragment());
}

// A list item's numbering, in both the forms Word writes: the paragraph
// numbering older readers know (the bullet, or a number of the list's kind),
// then its list's number, which LibreOffice takes only when it comes last (of
// the first it numbers every list in one count of decimals).
QString Writer::numbering(const QTextList* list, const QTextBlock& block, const QTextBlockFormat& format,
                          const QTextCharFormat& mark)
{
    auto known = std::find(m_lists.cbegin(), m_lists.cend(), list);
    if (known == m_lists.cend())
        known = m_lists.insert(known, list);
    const QString family = familyOf(mark);
    const int font = family.isEmpty() ? 0 : fontIndex(family);
    const int hang = std::max(0, -twips(format.textIndent()));
    const QTextListFormat lf = list->format();
    const NumberKind kind = numberKind(lf.style());
    QString s;
    if (kind.word.isEmpty()) {
        s = QStringLiteral("{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent%2\\pnhang{\\pntxtb %3}}")
                .arg(font).arg(hang).arg(escapeText(WpDocument::listMarker(list, block)));
    } else {
        s = QStringLiteral("{\\*\\pn\\pnlvlbody\\pnf%1\\pnindent%2\\pnhang\\%3\\pnstart%4")
                .arg(font).arg(hang).arg(kind.word).arg(list->itemNumber(block) + 1);
        if (!lf.numberPrefix().isEmpty())
            s += QStringLiteral("{\\pntxtb ") + escapeText(lf.numberPrefix()) + QLatin1Char('}');
        if (const QString suffix = WpDocument::listNumberSuffix(lf); !suffix.isEmpty())
            s += QStringLiteral("{\\pntxta ") + escapeText(suffix) + QLatin1Char('}');
        s += QLatin1Char('}');
    }
    return s + QStringLiteral("\\ls%1\\ilvl0").arg(known - m_lists.cbegin() + 1);
}

// Each list met as a list of one level: its bullet, or its number's kind with
// the list's punctuation, hanging a level before the text, which stands as
// far in as the editor shows it.
QString Writer::listTables() const
{
    const int level = twips(m_doc->indentWidth());
    QString lists = QStringLiteral("{\\*\\listtable");
    QString overrides = QStringLiteral("{\\*\\listoverridetable");
    for (size_t i = 0; i < m_lists.size(); ++i) {
        const QTextListFormat lf = m_lists[i]->format();
        const NumberKind kind = numberKind(lf.style());
        // The level's text: its length, then the text with the number's place as "\'00".
        QString text;
        QString numbers;
        if (kind.word.isEmpty()) {
            text = QStringLiteral("\\'01") + escapeText(WpDocument::listMarker(m_lists[i], m_lists[i]->item(0)));
        } else {
            const QString prefix = lf.numberPrefix();
            const QString suffix = WpDocument::listNumberSuffix(lf);
            text = QStringLiteral("\\'%1").arg(prefix.size() + 1 + suffix.size(), 2, 16, QLatin1Char('0')) + escapeText(prefix)
                + QStringLiteral("\\'00") + escapeText(suffix);
            numbers = QStringLiteral("\\'%1").arg(prefix.size() + 1, 2, 16, QLatin1Char('0'));
        }
        const int left = std::max(1, lf.indent()) * level;
        lists += QStringLiteral("{\\list\\listtemplateid%1\\listsimple{\\listlevel\\levelnfc%2\\levelnfcn%2\\leveljc0"
                                "\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext ")
                     .arg(i + 1).arg(kind.format)
            + text + QStringLiteral(";}{\\levelnumbers ") + numbers
            + QStringLiteral(";}\\fi-%1\\li%2\\lin%2}{\\listname ;}\\listid%3}").arg(level).arg(left).arg(i + 1);
        overrides += QStringLiteral("{\\listoverride\\listid%1\\listoverridecount0\\ls%1}").arg(i + 1);
    }
    return lists + QStringLiteral("}\r\n") + overrides + QStringLiteral("}\r\n");
}

void Writer::writeFragment(const QTextFragment& frag)
{
    const QTextCharFormat f = frag.charFormat();
    switchField(f);
    if (f.isImageFormat()) {
        const QTextImageFormat img = f.toImageFormat();
        // A picture read from a file goes back as it came, drawn here or not.
        const WpImages::Source kept = WpImages::sourceOf(m_doc, img.name());
        const QImage image = kept.isNull() ? WpImages::imageOf(m_doc, img.name()) : QImage();
        if (kept.isNull() && image.isNull())
            return;
        const QByteArray bytes = kept.isNull() ? WpImages::png(image) : kept.bytes;
        const QString kind = kept.isNull() ? QStringLiteral("\\pngblip\\picw%1\\pich%2").arg(image.width()).arg(image.height())
                                           : kept.kind;
        const int w = img.width() > 0 ? twips(img.width()) : twips(image.width());
        const int h = img.height() > 0 ? twips(img.height()) : twips(image.height());
        // One picture per object character of the fragment.
        for (int k = 0; k < frag.length(); ++k) {
            m_out += QStringLiteral("{\\pict%1\\picwgoal%2\\pichgoal%3\r\n").arg(kind).arg(w).arg(h);
            const QByteArray hex = bytes.toHex();
            for (qsizetype p = 0; p < hex.size(); p += 128) {
                m_out += QString::fromLatin1(hex.mid(p, 128));
                m_out += QStringLiteral("\r\n");
            }
            m_out += QLatin1Char('}');
        }
        return;
    }
    QString text = frag.text();
    text.remove(QChar::ObjectReplacementCharacter);
    if (text.isEmpty())
        return;
    m_out += QLatin1Char('{') + charProps(f) + QLatin1Char(' ') + escapeText(text) + QLatin1Char('}');
}

void Writer::switchField(const QTextCharFormat& f)
{
    const int id = f.intProperty(WpDocument::FieldIdProperty);
    if (id == m_openField)
        return;
    if (m_openField > 0)
        m_out += QStringLiteral("{\\*\\txfieldend}");
    m_openField = id;
    if (id <= 0)
        return;
    m_out += QStringLiteral("{\\*\\txfieldstart\\txfieldtype0\\txfieldflags%1\\txfieldbin\\txfieldid%2")
                 .arg(f.boolProperty(WpDocument::FieldMarkedProperty) ? 128 : 0)
                 .arg(id);
    const QString data = f.stringProperty(WpDocument::FieldDataProperty);
    if (!data.isEmpty())
        m_out += QStringLiteral("\\txfielddata ") + escapeText(data);
    m_out += QLatin1Char('}');
}

QString Writer::charProps(const QTextCharFormat& f)
{
    QString s;
    const QString family = familyOf(f);
    s += QStringLiteral("\\f%1").arg(family.isEmpty() ? 0 : fontIndex(family));
    const qreal size = f.fontPointSize() > 0 ? f.fontPointSize() : m_doc->defaultFont().pointSizeF();
    s += QStringLiteral("\\fs%1").arg(std::max(2, int(std::lround(size * 2))));
    if (f.fontWeight() >= QFont::DemiBold)
        s += QStringLiteral("\\b");
    if (f.fontItalic())
        s += QStringLiteral("\\i");
    if (f.fontUnderline())
        s += QStringLiteral("\\ul");
    if (f.fontStrikeOut())
        s += QStringLiteral("\\strike");
    // Our own word, which other readers skip: text typed beside the symbol keeps the text's font.
    if (f.boolProperty(WpDocument::SymbolProperty))
        s += QStringLiteral("\\txsymbol");
    if (f.fontCapitalization() == QFont::AllUppercase)
        s += QStringLiteral("\\caps");
    else if (f.fontCapitalization() == QFont::SmallCaps)
        s += QStringLiteral("\\scaps");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        s += QStringLiteral("\\super");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        s += QStringLiteral("\\sub");
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        s += QStringLiteral("\\cf%1").arg(colorIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush) {
        const int c = colorIndex(f.background().color());
        s += QStringLiteral("\\highlight%1\\cb%1").arg(c);
    }
    return s;
}

QString Writer::paraProps(const QTextBlockFormat& b) const
{
    QString s;
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        s += QStringLiteral("\\qc");
    else if (a & Qt::AlignRight)
        s += QStringLiteral("\\qr");
    else if (a & Qt::AlignJustify)
        s += QStringLiteral("\\qj");
    else
        s += QStringLiteral("\\ql");
    if (b.leftMargin() != 0)
        s += QStringLiteral("\\li%1").arg(twips(b.leftMargin()));
    if (b.rightMargin() != 0)
        s += QStringLiteral("\\ri%1").arg(twips(b.rightMargin()));
    if (b.textIndent() != 0)
        s += QStringLiteral("\\fi%1").arg(twips(b.textIndent()));
    for (const WpDocument::TabStop& tab : WpDocument::tabStops(b)) {
        if (tab.kind == QTextOption::RightTab)
            s += QStringLiteral("\\tqr");
        else if (tab.kind == QTextOption::CenterTab)
            s += QStringLiteral("\\tqc");
        else if (tab.kind == QTextOption::DelimiterTab)
            s += QStringLiteral("\\tqdec");
        s += QStringLiteral("\\tx%1").arg(tab.position);
    }
    if (b.boolProperty(WpDocument::KeepWithNextProperty))
        s += QStringLiteral("\\keepn");
    if (b.boolProperty(WpDocument::KeepLinesProperty))
        s += QStringLiteral("\\keep");
    if (b.topMargin() != 0)
        s += QStringLiteral("\\sb%1").arg(twips(b.topMargin()));
    if (b.bottomMargin() != 0)
        s += QStringLiteral("\\sa%1").arg(twips(b.bottomMargin()));
    switch (b.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (b.lineHeight() != 100)
            s += QStringLiteral("\\sl%1\\slmult1").arg(int(std::lround(b.lineHeight() * 240 / 100)));
        break;
    case QTextBlockFormat::MinimumHeight:
        s += QStringLiteral("\\sl%1\\slmult0").arg(twips(b.lineHeight()));
        break;
    case QTextBlockFormat::FixedHeight:
        s += QStringLiteral("\\sl-%1\\slmult0").arg(twips(b.lineHeight()));
        break;
    default:
        break;
    }
    return s;
}

// A table in the text is at depth 1, each table in a cell one deeper. A
// nested table's rows are defined after their cells, as word processors
// write them, with a paragraph mark for readers that do not nest tables.
void Writer::writeTable(QTextTable* table, int depth)
{
    const QTextTableFormat tf = table->format();
    const int columns = table->columns();
    const WpDocument::TableTwips geometry = WpDocument::tableTwips(table, m_page);
    const std::vector<int>& widths = geometry.widths;
    const int gap = geometry.gap;
    const int left = geometry.indent;

    for (int r = 0; r < table->rows(); ++r) {
        // Places the row does not reach at its ends stay unwritten, as they
        // were read; those before its first cell are its indent.
        const WpDocument::RowReach reach = WpDocument::rowReach(table, r);
        int rowLeft = left;
        for (int k = 0; k < reach.first; ++k)
            rowLeft += widths[size_t(k)];
        QString def = QStringLiteral("\\trowd\\trgaph%1\\trleft%2").arg(gap).arg(rowLeft);
        const Qt::Alignment ta = tf.alignment() & Qt::AlignHorizontal_Mask;
        if (ta & Qt::AlignHCenter)
            def += QStringLiteral("\\trqc");
        else if (ta & Qt::AlignRight)
            def += QStringLiteral("\\trqr");
        if (WpDocument::keepsRowTogether(table, r))
            def += QStringLiteral("\\trkeep");
        std::vector<QTextTableCell> cells;
        int right = rowLeft;
        for (int c = reach.first; c < reach.end;) {
            const QTextTableCell cell = table->cellAt(r, c);
            const int span = std::max(1, cell.columnSpan());
            const int startCol = cell.column();
            for (int k = startCol; k < startCol + span && k < columns; ++k)
                right += widths[k];
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            right -= cf.intProperty(WpDocument::RowShortProperty);
            if (cell.rowSpan() > 1 && cell.row() == r)
                def += QStringLiteral("\\clvmgf");
            else if (cell.row() != r)
                def += QStringLiteral("\\clvmrg");
            if (cf.verticalAlignment() == QTextCharFormat::AlignMiddle)
                def += QStringLiteral("\\clvertalc");
            else if (cf.verticalAlignment() == QTextCharFormat::AlignBottom)
                def += QStringLiteral("\\clvertalb");
            auto border = [&](const char* word, qreal width, const QBrush& brush, QTextFrameFormat::BorderStyle style) {
                if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
                    return;
                def += QStringLiteral("\\%1\\brdrs\\brdrw%2").arg(QLatin1String(word)).arg(std::max(1, twips(width)));
                if (brush.style() != Qt::NoBrush)
                    def += QStringLiteral("\\brdrcf%1").arg(colorIndex(brush.color()));
            };
            if (cf.hasProperty(QTextFormat::TableCellTopBorder))
                border("clbrdrt", cf.topBorder(), cf.topBorderBrush(), cf.topBorderStyle());
            if (cf.hasProperty(QTextFormat::TableCellLeftBorder))
                border("clbrdrl", cf.leftBorder(), cf.leftBorderBrush(), cf.leftBorderStyle());
            if (cf.hasProperty(QTextFormat::TableCellBottomBorder))
                border("clbrdrb", cf.bottomBorder(), cf.bottomBorderBrush(), cf.bottomBorderStyle());
            if (cf.hasProperty(QTextFormat::TableCellRightBorder))
                border("clbrdrr", cf.rightBorder(), cf.rightBorderBrush(), cf.rightBorderStyle());
            if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
                def += QStringLiteral("\\clcbpat%1").arg(colorIndex(cf.background().color()));
            // Paddings other than the row's gap, in the words Word and
            // LibreOffice read: "\clpadl" is the top, "\clpadt" the left.
            const WpDocument::CellPaddings own = WpDocument::ownPaddings(cf, tf, gap);
            const std::pair<QChar, int> paddings[] = {{u'l', own.top}, {u't', own.left}, {u'b', own.bottom}, {u'r', own.right}};
            for (const auto& [side, value] : paddings)
                if (value >= 0)
                    def += QStringLiteral("\\clpadf") + side + QStringLiteral("3\\clpad") + side + QString::number(value);
            def += QStringLiteral("\\cellx%1").arg(right);
            cells.push_back(cell);
            c = startCol + span;
        }
        const bool nested = depth > 1;
        const QString cellEnd = nested ? QStringLiteral("\\nestcell\r\n") : QStringLiteral("\\cell\r\n");
        if (!nested)
            m_out += def + QStringLiteral("\r\n");
        for (const QTextTableCell& cell : cells) {
            if (cell.row() != r) {
                m_out += QStringLiteral("\\pard\\plain\\intbl");
                if (nested)
                    m_out += QStringLiteral("\\itap%1").arg(depth);
                m_out += cellEnd;
                continue;
            }
            writeItems(items(cell.begin()), depth);
            m_out += cellEnd;
        }
        if (nested)
            m_out += QStringLiteral("{\\*\\nesttableprops") + def + QStringLiteral("\\nestrow}{\\nonesttables\\par}\r\n");
        else
            m_out += QStringLiteral("\\row\r\n");
    }
}

int Writer::fontIndex(const QString& family)
{
    for (int i = 0; i < m_fonts.size(); ++i)
        if (m_fonts.at(i).compare(family, Qt::CaseInsensitive) == 0)
            return i;
    m_fonts.append(family);
    return int(m_fonts.size()) - 1;
}

int Writer::colorIndex(const QColor& c)
{
    const QColor rgb = c.toRgb();
    for (int i = 0; i < m_colors.size(); ++i)
        if (m_colors.at(i).rgb() == rgb.rgb())
            return i + 1;
    m_colors.append(rgb);
    return int(m_colors.size());
}

} // namespace

QString escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        switch (u) {
        case '\\': out += QStringLiteral("\\\\"); continue;
        case '{': out += QStringLiteral("\\{"); continue;
        case '}': out += QStringLiteral("\\}"); continue;
        case '\t': out += QStringLiteral("\\tab "); continue;
        case '\n': case 0x2028: out += QStringLiteral("\\line "); continue;
        case 0x00A0: out += QStringLiteral("\\~"); continue;
        default: break;
        }
        if (u >= 0x20 && u < 0x7F) {
            out += ch;
            continue;
        }
        if (u < 0x20 || u == 0x7F)
            continue;
        const int code = GCodePage::ansiCode(ch);
        if (code >= 0x80)
            out += QStringLiteral("\\'%1").arg(code, 2, 16, QLatin1Char('0'));
        else   // the fallback as a hex byte: pandoc reads a bare "?" as text and drops the letter after
            out += QStringLiteral("\\u%1\\'3f").arg(qint16(u));
    }
    return out;
}

QString write(const QTextDocument* doc, const WpDocument::PageSetup& page, bool tableGridLines,
              const WpDocument::DocumentInfo& info)
{
    Writer writer(doc, page, tableGridLines, info);
    return writer.run();
}

} // namespace RtfWriter
