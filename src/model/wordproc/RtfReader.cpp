#include "model/wordproc/RtfReader.h"

#include "core/GCodePage.h"
#include "model/wordproc/WpImages.h"
#include "model/wordproc/WpSymbolFont.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace RtfReader {

namespace {

using WpDocument::twipsToUnits;

constexpr int MaxDepth = 2000;
constexpr size_t MaxColumns = 63;
// Cell edges and row indents beyond any page (about 17 m) are taken as that far,
// so that sums of widths stay within range.
constexpr int MaxTwips = 1000000;
// Tables inside tables: how deep a document may nest them (a résumé's table,
// a table in its cell and two more). Deeper paragraphs stay in the deepest
// table: each depth makes laying a table out costlier.
constexpr int MaxNesting = 4;

struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool underline = false;
    bool hidden = false;
    int caps = 0;     // 1 all capitals, 2 small capitals
    int valign = 0;   // 1 superscript, 2 subscript
    int fg = 0;
    int bg = 0;
    bool symbol = false;   // a symbol in a font of its own
};

struct ParaState {
    int align = 0;    // 0 left, 1 centre, 2 right, 3 justified
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    bool slmult = false;
    bool keepn = false;
    bool keep = false;   // the paragraph's lines on one page
    bool intbl = false;
    int itap = 0;     // the nesting of the paragraph's table: 1 a table, 2 a table in its cell...
    // Tab stops in twips from the left margin, with their kind (QTextOption::TabType);
    // the kind words come before the position they qualify.
    std::vector<std::pair<int, int>> tabs;
    int pendingTabKind = 0;
    QString style;   // the name of its paragraph style
};

enum class Dest { Text, Skip, FontTable, ColorTable, StyleSheet, Pict, FieldStart, FieldInstruction };

struct Group {
    Dest dest = Dest::Text;
    CharState ch;
    ParaState pa;
    int uc = 1;
    int styleNumber = -1;   // the entry being read inside the style sheet
    bool opensPict = false;
    bool opensFieldStart = false;
    bool opensField = false;         // "\field": a field of another word processor
    bool opensInstruction = false;   // its "\fldinst"
    bool nestProps = false;   // inside the row definition of a nested table
};

struct Border {
    bool set = false;
    int width = 0;
    int color = 0;
};

// A cell's padding on one side, in twips, and the unit its word gave: 0 tells
// a reader to ignore it, 3 is twips; a padding without a unit is taken as twips.
struct Padding {
    int twips = -1;
    int unit = -1;
    int value() const { return twips >= 0 && (unit < 0 || unit == 3) ? twips : -1; }
};

struct CellDef {
    int right = 0;
    int shade = -1;
    Border border[4];    // top, left, bottom, right
    Padding padding[4];  // as the borders
    int valign = 0;      // 0 top, 1 centre, 2 bottom
    bool vmergeFirst = false;
    bool vmergeNext = false;
    bool hmergeNext = false;
};

// The parts of the document read, kept in vectors: moved, never copied, as
// the vectors grow (Qt's formats have no move that says it cannot throw).
struct Run {
    Run() = default;
    Run(const Run&) = default;
    Run(Run&&) noexcept = default;
    Run& operator=(const Run&) = default;
    Run& operator=(Run&&) noexcept = default;
    QString text;
    QTextCharFormat format;
    bool isImage = false;
    QImage image;   // null when it cannot be drawn
    QSizeF size;
    WpImages::Source source;
};

struct Para {
    QTextBlockFormat blockFormat;
    QTextCharFormat markFormat;
    std::vector<Run> runs;
};

struct Item;

struct Row {
    std::vector<CellDef> defs;
    std::vector<std::vector<Item>> cells;   // each cell's paragraphs and tables
    int left = 0;
    int gap = 0;
    int align = 0;
    bool keep = false;   // never split by a page break
    Padding padding[4];  // its cells' where they give none of their own
};

// A paragraph or a table's row: rows one after another make one table.
struct Item {
    Item() = default;
    Item(const Item&) = default;
    Item(Item&&) noexcept = default;
    Item& operator=(const Item&) = default;
    Item& operator=(Item&&) noexcept = default;
    bool isRow = false;
    Para para;
    Row row;
};

// A table being read at one depth of nesting: its open row and cell, and the
// definitions its next row ends with.
struct Level {
    std::vector<Item> cell;
    Row row;
    std::vector<CellDef> defs;
    CellDef cellDef;
    bool open() const { return !cell.empty() || !row.cells.empty(); }
};

struct OpenField {
    int id = 0;
    QString data;
    bool marked = false;
};

// A field of another word processor being read: its instruction, and how much
// text the document had when its result began.
struct RtfField {
    QString instruction;
    qint64 textBeforeResult = -1;
};

class Parser {
public:
    Parser(const QString& rtf, QTextCursor& cursor) : m_rtf(rtf), m_cursor(cursor)
    {
        for (const WpDocument::Field& f : WpDocument::fields(cursor.document()))
            m_usedIds.insert(f.id);
    }

    Result run();

private:
    // ---- tokens
    void parse();
    void controlWord(const QString& word, bool hasParam, int param);
    void controlSymbol(QChar c);
    void openGroup();
    void closeGroup();
    void text(QChar c);
    void flushBytes();
    void addByte(unsigned char b);
    bool skipFallback();

    // ---- destinations
    void fontTableChar(QChar c);
    void colorTableChar(QChar c);
    void styleSheetChar(QChar c);

    // ---- body
    void appendText(const QString& s) { appendText(s, g().ch); }
    void appendText(const QString& raw, const CharState& ch);
    void finishField(const CharState& ch);
    void appendInstruction(const QString& s)
    {
        // An instruction is a line; a longer one is no field this reader acts on.
        if (!m_rtfFields.empty() && m_rtfFields.back().instruction.size() < 1000)
            m_rtfFields.back().instruction += s;
    }
    int fontNamed(const QString& name);
    QTextCharFormat charFormat(const CharState& ch) const;
    QTextBlockFormat blockFormat(const ParaState& pa) const;
    void endParagraph(bool pageBreak = false);
    void endCell(int depth);
    void endRow(int depth);
    void closeLevelsBelow(int depth);
    int paraDepth() const;
    int nestedDepth() const;
    Level& level(int depth) { return m_levels[size_t(depth - 1)]; }
    std::vector<Item>& itemsAt(int depth) { return depth == 0 ? m_body : level(depth).cell; }
    void finishPicture();

    // ---- output
    void output();
    void fitLeadingLine(QTextDocument* doc);
    void emitItems(QTextCursor& c, const std::vector<Item>& items, bool freshBlock, int room, bool inCell);
    void emitRuns(QTextCursor& c, const std::vector<Run>& runs);
    void emitTable(QTextCursor& c, const std::vector<const Row*>& rows, int room, bool inCell);

    Group& g() { return m_stack.back(); }
    int codePageOfFont(int font) const;
    QColor color(int index) const
    {
        return index > 0 && index < int(m_colors.size()) ? m_colors[index] : QColor();
    }

    const QString& m_rtf;
    QTextCursor& m_cursor;
    qsizetype m_pos = 0;
    std::vector<Group> m_stack;
    bool m_groupStart = false;
    bool m_star = false;
    int m_ucSkip = 0;
    int m_ansiCodePage = 1252;
    int m_defaultFont = 0;
    int m_skipDepth = 0;

    QByteArray m_bytes;
    int m_bytesCodePage = 1252;

    // tables of the header
    struct Font { QString name; int codePage = 0; };
    std::map<int, Font> m_fonts;
    int m_fontNumber = 0;
    QString m_fontName;
    int m_fontCodePage = 0;
    std::vector<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;
    std::map<int, std::pair<CharState, ParaState>> m_paraStyles;
    std::map<int, CharState> m_charStyles;
    bool m_charStyleEntry = false;
    QString m_styleName;   // the style sheet entry being read

    // page
    Result m_result;

    // body being built
    Para m_para;
    bool m_paraBegun = false;
    bool m_pageBreakNext = false;
    // The tables open at each depth, 1 first; never resized, so that the
    // border being read may point into one.
    std::vector<Level> m_levels = std::vector<Level>(MaxNesting);
    Border m_dummyBorder;
    Border* m_borderTarget = &m_dummyBorder;
    std::vector<Item> m_body;

    // pictures
    QByteArray m_pictHex;
    QByteArray m_pictFormat;
    QString m_pictKind;   // the words that say what the picture's bytes are
    int m_picw = 0, m_pich = 0, m_picwGoal = 0, m_pichGoal = 0, m_scaleX = 100, m_scaleY = 100;

    // text fields
    std::vector<OpenField> m_fields;
    int m_pendingFieldId = 0;
    int m_pendingFieldFlags = 0;
    QString m_pendingFieldData;
    QSet<int> m_usedIds;

    // other word processors' fields, innermost last, and the characters read so far
    std::vector<RtfField> m_rtfFields;
    qint64 m_textCount = 0;
};

Result Parser::run()
{
    qsizetype start = 0;
    while (start < m_rtf.size() && m_rtf.at(start).isSpace())
        ++start;
    if (!m_rtf.mid(start, 5).startsWith(QLatin1String("{\\rtf"))) {
        m_result.ok = false;
        return m_result;
    }
    m_pos = start;
    m_stack.reserve(64);
    m_stack.push_back(Group{});
    m_result.ok = true;
    parse();
    flushBytes();
    // Text after the last paragraph mark is a paragraph of its own.
    int withCells = 0;   // the deepest table with a cell ended
    bool open = false;
    for (int depth = 1; depth <= MaxNesting; ++depth) {
        open = open || level(depth).open();
        if (!level(depth).row.cells.empty())
            withCells = depth;
    }
    if (!m_para.runs.empty() || open) {
        const int depth = paraDepth();
        if (depth > 0 || withCells > 0) {
            if (!m_para.runs.empty())
                endCell(depth > 0 ? depth : withCells);
            closeLevelsBelow(0);
        } else {
            endParagraph();
        }
    } else if (m_body.empty()) {
        // An empty document still gives its paragraph format.
        m_para.markFormat = charFormat(m_stack.back().ch);
        m_para.blockFormat = blockFormat(m_stack.back().pa);
        Item item;
        item.para = m_para;
        m_body.push_back(item);
    } else if (m_body.back().isRow) {
        // A document ends with a paragraph: after a last table, word processors
        // add an empty one in the Normal style.
        CharState ch;
        ch.font = m_defaultFont;
        ParaState pa;
        if (const auto normal = m_paraStyles.find(0); normal != m_paraStyles.end()) {
            ch = normal->second.first;
            pa = normal->second.second;
            pa.intbl = false;
            pa.itap = 0;
        }
        m_para.markFormat = charFormat(ch);
        m_para.blockFormat = blockFormat(pa);
        Item item;
        item.para = m_para;
        m_body.push_back(item);
    }
    output();
    return m_result;
}

// The characters that end a run of plain text.
bool isMarkup(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'{' || u == u'}' || u == u'\\' || u == u'\r' || u == u'\n';
}

void Parser::parse()
{
    const qsizetype n = m_rtf.size();
    while (m_pos < n) {
        const QChar c = m_rtf.at(m_pos);
        if (c == QLatin1Char('{')) {
            ++m_pos;
            openGroup();
        } else if (c == QLatin1Char('}')) {
            ++m_pos;
            // The document's own group stays open: its state ends the last paragraph.
            if (m_stack.size() <= 2) {
                flushBytes();
                return;
            }
            closeGroup();
        } else if (c == QLatin1Char('\\')) {
            ++m_pos;
            if (m_pos >= n)
                return;
            const QChar d = m_rtf.at(m_pos);
            if (d.isLetter() && d.unicode() < 128) {
                const qsizetype wordStart = m_pos;
                while (m_pos < n && m_rtf.at(m_pos).unicode() < 128 && m_rtf.at(m_pos).isLetter() && m_pos - wordStart < 32)
                    ++m_pos;
                const QString word = m_rtf.mid(wordStart, m_pos - wordStart);
                bool hasParam = false;
                bool negative = false;
                qint64 param = 0;
                if (m_pos < n && m_rtf.at(m_pos) == QLatin1Char('-') && m_pos + 1 < n && m_rtf.at(m_pos + 1).isDigit()) {
                    negative = true;
                    ++m_pos;
                }
                int digits = 0;
                while (m_pos < n && m_rtf.at(m_pos).unicode() < 128 && m_rtf.at(m_pos).isDigit()) {
                    if (digits < 10)
                        param = param * 10 + (m_rtf.at(m_pos).unicode() - '0');
                    ++digits;
                    hasParam = true;
                    ++m_pos;
                }
                if (m_pos < n && m_rtf.at(m_pos) == QLatin1Char(' '))
                    ++m_pos;
                param = std::clamp<qint64>(negative ? -param : param, -2147483647LL, 2147483647LL);
                controlWord(word, hasParam, int(param));
            } else {
                ++m_pos;
                controlSymbol(d);
            }
        } else {
            ++m_pos;
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue;
            if (g().dest != Dest::Text || m_ucSkip > 0 || !m_bytes.isEmpty()) {
                text(c);
                continue;
            }
            // The body's plain text up to the next group, control or line end
            // at once: a character at a time, each took its format anew.
            qsizetype end = m_pos;
            while (end < n && !isMarkup(m_rtf.at(end)))
                ++end;
            appendText(m_rtf.mid(m_pos - 1, end - m_pos + 1));
            m_pos = end;
        }
    }
}

void Parser::openGroup()
{
    flushBytes();
    m_ucSkip = 0;
    Group next = m_stack.back();
    next.opensPict = false;
    next.opensFieldStart = false;
    next.opensField = false;
    next.opensInstruction = false;
    // A style sheet entry without a number is style 0, the Normal style.
    if (next.dest == Dest::StyleSheet) {
        next.styleNumber = m_stack.back().dest == Dest::StyleSheet && m_stack.back().styleNumber < 0 ? 0 : -1;
        if (next.styleNumber == 0)
            m_styleName.clear();
    }
    if (m_stack.size() >= MaxDepth)
        next.dest = Dest::Skip;
    m_stack.push_back(next);
    m_groupStart = true;
    m_star = false;
}

void Parser::closeGroup()
{
    flushBytes();
    m_ucSkip = 0;
    Group closing = m_stack.back();
    m_stack.pop_back();
    m_groupStart = false;
    m_star = false;
    if (closing.dest == Dest::FontTable && !m_fontName.trimmed().isEmpty()) {
        m_fonts[m_fontNumber] = Font{m_fontName.trimmed(), m_fontCodePage};
        m_fontName.clear();
    }
    if (closing.dest == Dest::StyleSheet && closing.styleNumber >= 0) {
        if (m_charStyleEntry)
            m_charStyles[closing.styleNumber] = closing.ch;
        else {
            ParaState pa = closing.pa;
            pa.style = m_styleName.trimmed();
            if (pa.style.endsWith(QLatin1Char(';')))
                pa.style.chop(1);
            m_paraStyles[closing.styleNumber] = {closing.ch, pa};
        }
        m_charStyleEntry = false;
    }
    if (closing.opensPict)
        finishPicture();
    if (closing.opensInstruction && !m_rtfFields.empty())
        m_rtfFields.back().textBeforeResult = m_textCount;
    if (closing.opensField && !m_rtfFields.empty()) {
        finishField(closing.ch);
        m_rtfFields.pop_back();
    }
    if (closing.opensFieldStart) {
        int id = m_pendingFieldId;
        if (id <= 0 || m_usedIds.contains(id)) {
            id = 1;
            while (m_usedIds.contains(id))
                ++id;
        }
        m_usedIds.insert(id);
        m_fields.push_back(OpenField{id, m_pendingFieldData.trimmed(), (m_pendingFieldFlags & 128) != 0});
    }
}

void Parser::controlSymbol(QChar c)
{
    if (c == QLatin1Char('*')) {
        m_star = true;
        return;
    }
    if (c == QLatin1Char('\'')) {
        if (m_pos + 2 > m_rtf.size())
            return;
        bool ok = false;
        const int b = m_rtf.mid(m_pos, 2).toInt(&ok, 16);
        m_pos += 2;
        if (skipFallback())
            return;
        if (ok)
            addByte(static_cast<unsigned char>(b));
        return;
    }
    flushBytes();
    if (skipFallback())
        return;
    switch (c.unicode()) {
    case '\\': case '{': case '}':
        text(c);
        break;
    case '~': appendText(QString(QChar(0x00A0))); break;
    case '_': appendText(QString(QChar(0x2011))); break;
    case '-': break;
    case '\r': case '\n': endParagraph(); break;
    case '\t': appendText(QStringLiteral("\t")); break;
    default: break;
    }
}

bool Parser::skipFallback()
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return true;
    }
    return false;
}

void Parser::text(QChar c)
{
    if (skipFallback())
        return;
    flushBytes();
    switch (g().dest) {
    case Dest::Text: appendText(QString(c)); break;
    case Dest::FontTable: fontTableChar(c); break;
    case Dest::ColorTable: colorTableChar(c); break;
    case Dest::StyleSheet: styleSheetChar(c); break;
    case Dest::Pict:
        if (c.unicode() < 128 && std::isxdigit(c.unicode()))
            m_pictHex.append(char(c.unicode()));
        break;
    case Dest::FieldStart: m_pendingFieldData.append(c); break;
    case Dest::FieldInstruction: appendInstruction(QString(c)); break;
    case Dest::Skip: break;
    }
}

void Parser::addByte(unsigned char b)
{
    if (g().dest == Dest::Skip || g().dest == Dest::Pict)
        return;
    const int cp = codePageOfFont(g().ch.font);
    if (!m_bytes.isEmpty() && cp != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = cp;
    m_bytes.append(char(b));
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    QString decoded;
    if (m_bytesCodePage == 2) {
        // Symbol fonts: the bullet is the one character worth keeping as itself.
        for (char b : std::as_const(m_bytes))
            decoded += uchar(b) == 0xB7 ? QChar(0x2022) : GCodePage::fromAnsiCode(uchar(b));
    } else if (m_bytesCodePage == 1252 || m_bytesCodePage <= 0) {
        decoded = GCodePage::fromAnsi(m_bytes);
    } else {
        QStringDecoder decoder(QStringLiteral("windows-%1").arg(m_bytesCodePage).toLatin1().constData());
        decoded = decoder.isValid() ? decoder.decode(m_bytes) : GCodePage::fromAnsi(m_bytes);
        if (!decoder.isValid() || decoder.hasError())
            decoded = GCodePage::fromAnsi(m_bytes);
    }
    m_bytes.clear();
    const Dest d = g().dest;
    for (const QChar c : std::as_const(decoded)) {
        switch (d) {
        case Dest::Text: break;
        case Dest::FontTable: fontTableChar(c); break;
        case Dest::ColorTable: colorTableChar(c); break;
        case Dest::StyleSheet: styleSheetChar(c); break;
        case Dest::FieldStart: m_pendingFieldData.append(c); break;
        default: break;
        }
    }
    if (d == Dest::FieldInstruction)
        appendInstruction(decoded);
    if (d == Dest::Text)
        appendText(decoded);
}

int Parser::codePageOfFont(int font) const
{
    const auto it = m_fonts.find(font);
    if (it != m_fonts.end() && it->second.codePage != 0)
        return it->second.codePage;
    return m_ansiCodePage;
}

void Parser::fontTableChar(QChar c)
{
    if (c == QLatin1Char(';')) {
        if (!m_fontName.trimmed().isEmpty())
            m_fonts[m_fontNumber] = Font{m_fontName.trimmed(), m_fontCodePage};
        m_fontName.clear();
        return;
    }
    // No name holds control characters; the writer leaves them out too.
    if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
        m_fontName.append(c);
}

void Parser::colorTableChar(QChar c)
{
    if (c != QLatin1Char(';'))
        return;
    if (m_red < 0 && m_green < 0 && m_blue < 0)
        m_colors.push_back(QColor());
    else
        m_colors.push_back(QColor(std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255), std::clamp(m_blue, 0, 255)));
    m_red = m_green = m_blue = -1;
}

void Parser::styleSheetChar(QChar c)
{
    // A paragraph style's name is kept with its paragraphs; the entry ends with its group.
    if (m_styleName.size() < 200)
        m_styleName += c;
}

QTextCharFormat Parser::charFormat(const CharState& ch) const
{
    QTextCharFormat f;
    const auto font = m_fonts.find(ch.font);
    if (font != m_fonts.end())
        f.setFontFamilies(QStringList{font->second.name});
    f.setFontPointSize(std::clamp(ch.halfPoints, 2, 3276) / 2.0);
    if (ch.bold)
        f.setFontWeight(QFont::Bold);
    if (ch.italic)
        f.setFontItalic(true);
    if (ch.underline)
        f.setFontUnderline(true);
    if (ch.strike)
        f.setFontStrikeOut(true);
    if (ch.caps == 1)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (ch.caps == 2)
        f.setFontCapitalization(QFont::SmallCaps);
    if (ch.valign == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (ch.valign == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    const QColor fg = color(ch.fg);
    if (fg.isValid())
        f.setForeground(fg);
    const QColor bg = color(ch.bg);
    if (bg.isValid())
        f.setBackground(bg);
    if (ch.symbol)
        f.setProperty(WpDocument::SymbolProperty, true);
    if (!m_fields.empty()) {
        const OpenField& field = m_fields.back();
        f.setProperty(WpDocument::FieldIdProperty, field.id);
        f.setProperty(WpDocument::FieldDataProperty, field.data);
        f.setProperty(WpDocument::FieldMarkedProperty, field.marked);
    }
    return f;
}

QTextBlockFormat Parser::blockFormat(const ParaState& pa) const
{
    QTextBlockFormat b;
    switch (pa.align) {
    case 1: b.setAlignment(Qt::AlignHCenter); break;
    case 2: b.setAlignment(Qt::AlignRight); break;
    case 3: b.setAlignment(Qt::AlignJustify); break;
    default: b.setAlignment(Qt::AlignLeft); break;
    }
    if (pa.li)
        b.setLeftMargin(twipsToUnits(pa.li));
    if (pa.ri)
        b.setRightMargin(twipsToUnits(pa.ri));
    if (pa.fi)
        b.setTextIndent(twipsToUnits(pa.fi));
    if (!pa.tabs.empty() || (pa.fi < 0 && pa.li > 0)) {
        // RTF measures tab stops from the left margin, Qt from where the first line
        // starts. A hanging indent has an implicit stop at the left indent, so the
        // text after "bullet, tab" lines up with the following lines.
        const int lineStart = pa.li + pa.fi;
        QList<QTextOption::Tab> tabs;
        bool stopBeforeIndent = false;
        for (const auto& [position, kind] : pa.tabs) {
            if (position <= lineStart)
                continue;
            stopBeforeIndent = stopBeforeIndent || position <= pa.li;
            tabs << QTextOption::Tab(twipsToUnits(position - lineStart), QTextOption::TabType(kind),
                                     kind == QTextOption::DelimiterTab ? QChar(u',') : QChar());
        }
        if (pa.fi < 0 && pa.li > 0 && !stopBeforeIndent)
            tabs << QTextOption::Tab(twipsToUnits(-pa.fi), QTextOption::LeftTab);
        std::sort(tabs.begin(), tabs.end(),
                  [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
        b.setTabPositions(tabs);
    }
    if (pa.sb)
        b.setTopMargin(twipsToUnits(pa.sb));
    if (pa.sa)
        b.setBottomMargin(twipsToUnits(pa.sa));
    if (pa.keepn)
        b.setProperty(WpDocument::KeepWithNextProperty, true);
    if (pa.keep)
        b.setProperty(WpDocument::KeepLinesProperty, true);
    if (!pa.style.isEmpty())
        b.setProperty(WpDocument::ParagraphStyleProperty, pa.style);
    if (pa.sl != 0) {
        if (pa.slmult && pa.sl > 0)
            b.setLineHeight(pa.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (pa.sl > 0)
            b.setLineHeight(twipsToUnits(pa.sl), QTextBlockFormat::MinimumHeight);
        else
            b.setLineHeight(twipsToUnits(-pa.sl), QTextBlockFormat::FixedHeight);
    }
    return b;
}

void Parser::appendText(const QString& raw, const CharState& ch)
{
    if (raw.isEmpty() || g().dest != Dest::Text || ch.hidden)
        return;
    // Control characters and the characters the document keeps for its own
    // structure (objects, paragraph and frame marks) are not text.
    QString s = raw;
    s.removeIf([](QChar ch) {
        const ushort u = ch.unicode();
        return (u < 0x20 && u != '\t') || u == 0xFFFC || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0x7F;
    });
    if (s.isEmpty())
        return;
    const QTextCharFormat f = charFormat(ch);
    // Other programs write the Symbol font's characters in its private-use forms.
    const bool privateUse = std::any_of(s.cbegin(), s.cend(), [](QChar c) { return (c.unicode() & 0xFF00) == 0xF000; });
    if (privateUse && WpSymbolFont::isSymbolFont(f))
        s = WpSymbolFont::fromPrivateUse(s);
    m_textCount += s.size();
    if (!m_para.runs.empty() && !m_para.runs.back().isImage && m_para.runs.back().format == f) {
        m_para.runs.back().text += s;
        return;
    }
    Run r;
    r.text = s;
    r.format = f;
    m_para.runs.push_back(std::move(r));
}

void Parser::endParagraph(bool pageBreak)
{
    if (g().dest != Dest::Text)
        return;
    m_para.markFormat = charFormat(g().ch);
    m_para.blockFormat = blockFormat(g().pa);
    if (m_pageBreakNext)
        m_para.blockFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_pageBreakNext = pageBreak;
    const int depth = paraDepth();
    closeLevelsBelow(depth);
    Item item;
    item.para = std::move(m_para);
    itemsAt(depth).push_back(std::move(item));
    m_para = Para{};
    m_paraBegun = false;
}

void Parser::endCell(int depth)
{
    if (g().dest != Dest::Text)
        return;
    closeLevelsBelow(depth);
    Level& at = level(depth);
    // "text\par\cell" ends the cell's last paragraph twice; keep it once. A
    // paragraph begun with "\pard" after the mark is a paragraph of its own,
    // and a cell ends with a paragraph, after a table in it too.
    if (!m_para.runs.empty() || at.cell.empty() || m_paraBegun || at.cell.back().isRow) {
        m_para.markFormat = charFormat(g().ch);
        m_para.blockFormat = blockFormat(g().pa);
        Item item;
        item.para = std::move(m_para);
        at.cell.push_back(std::move(item));
    }
    m_para = Para{};
    m_paraBegun = false;
    at.row.cells.push_back(std::move(at.cell));
    at.cell.clear();
}

void Parser::endRow(int depth)
{
    if (g().dest != Dest::Text)
        return;
    closeLevelsBelow(depth);
    Level& at = level(depth);
    if (!at.cell.empty()) {
        at.row.cells.push_back(std::move(at.cell));
        at.cell.clear();
    }
    if (at.row.cells.empty())
        return;
    at.row.defs = at.defs;
    Item item;
    item.isRow = true;
    item.row = std::move(at.row);
    std::vector<Item>& outer = itemsAt(depth - 1);
    outer.push_back(std::move(item));
    const Row& last = outer.back().row;
    at.row = Row{};
    at.row.left = last.left;
    at.row.gap = last.gap;
    at.row.align = last.align;
    at.row.keep = last.keep;
    std::copy(std::begin(last.padding), std::end(last.padding), std::begin(at.row.padding));
}

// Ends the rows left open in tables deeper than `depth`, deepest first: each
// goes into the cell around it.
void Parser::closeLevelsBelow(int depth)
{
    for (int d = MaxNesting; d > depth; --d)
        if (level(d).open())
            endRow(d);
}

int Parser::paraDepth() const
{
    const ParaState& pa = m_stack.back().pa;
    return std::min(MaxNesting, pa.itap > 0 ? pa.itap : pa.intbl ? 1 : 0);
}

// The depth a nested table's cell or row mark ends: the paragraph's, or
// after a "\pard" the deepest table with an open row.
int Parser::nestedDepth() const
{
    if (const int depth = paraDepth(); depth >= 2)
        return depth;
    for (int d = MaxNesting; d >= 2; --d)
        if (m_levels[size_t(d - 1)].open())
            return d;
    return 2;
}

void Parser::finishPicture()
{
    const QByteArray bytes = QByteArray::fromHex(m_pictHex);
    m_pictHex.clear();
    if (bytes.isEmpty() || g().dest != Dest::Text)
        return;
    // A picture that cannot be drawn (too large, of a kind not drawn here,
    // damaged) is kept as it came, and stands as a frame of its size.
    QImage image;
    if (!m_pictFormat.isEmpty())
        image.loadFromData(bytes, m_pictFormat.constData());
    QSizeF size(image.width(), image.height());
    const int wGoal = m_picwGoal > 0 ? m_picwGoal : 0;
    const int hGoal = m_pichGoal > 0 ? m_pichGoal : 0;
    if (wGoal > 0 && hGoal > 0) {
        size = QSizeF(twipsToUnits(qreal(wGoal) * m_scaleX / 100.0), twipsToUnits(qreal(hGoal) * m_scaleY / 100.0));
    } else if (image.isNull()) {
        // A metafile's own size is in hundredths of a millimetre, a bitmap's in pixels.
        const bool metafile = m_pictKind.contains(QLatin1String("metafile")) || m_pictKind.contains(QLatin1String("emfblip"))
            || m_pictKind.contains(QLatin1String("macpict"));
        const qreal twipsPer = metafile ? 1440.0 / 2540.0 : 15.0;
        const qreal w = m_picw > 0 ? std::min(m_picw * twipsPer, 1e5) : 1440.0;
        const qreal h = m_pich > 0 ? std::min(m_pich * twipsPer, 1e5) : 1440.0;
        size = QSizeF(twipsToUnits(w * m_scaleX / 100.0), twipsToUnits(h * m_scaleY / 100.0));
    }
    Run r;
    r.isImage = true;
    r.image = image;
    r.size = size;
    r.source = WpImages::Source{bytes, m_pictKind, !image.isNull()};
    r.format = charFormat(g().ch);
    if (!r.source.shown)
        ++m_result.unshownPictures;
    m_para.runs.push_back(std::move(r));
    ++m_textCount;
}

// Word writes an inserted symbol as a SYMBOL field, its result often left
// empty: the character the instruction names stands there then, in its font
// and size. A result the field has is the text shown.
void Parser::finishField(const CharState& ch)
{
    const RtfField& field = m_rtfFields.back();
    if (field.textBeforeResult < 0 || field.textBeforeResult != m_textCount || g().dest != Dest::Text)
        return;
    static const QRegularExpression symbol(QStringLiteral("^\\s*SYMBOL\\s+(0[xX][0-9A-Fa-f]{1,6}|\\d{1,7})(.*)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = symbol.match(field.instruction);
    if (!m.hasMatch())
        return;
    const QString number = m.captured(1);
    bool ok = false;
    const uint code = number.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? number.mid(2).toUInt(&ok, 16)
                                                                                : number.toUInt(&ok);
    if (!ok || code < 0x20 || code > 0xFFFF)
        return;
    CharState symbolState = ch;
    const QString switches = m.captured(2);
    static const QRegularExpression font(QStringLiteral("\\\\f\\s*(?:\"([^\"]*)\"|(\\S+))"));
    if (const QRegularExpressionMatch f = font.match(switches); f.hasMatch()) {
        const int fontNumber = fontNamed((f.captured(1) + f.captured(2)).trimmed());
        if (fontNumber >= 0)
            symbolState.font = fontNumber;
    }
    static const QRegularExpression size(QStringLiteral("\\\\s\\s*(\\d{1,4})"));
    if (const QRegularExpressionMatch sz = size.match(switches); sz.hasMatch() && sz.captured(1).toInt() > 0)
        symbolState.halfPoints = sz.captured(1).toInt() * 2;
    // A code up to 255 is the font's code page's, as the editor keeps a symbol; "\u" gives Unicode.
    const bool unicode = switches.contains(QLatin1String("\\u"), Qt::CaseInsensitive) || code > 0xFF;
    appendText(QString(unicode ? QChar(char16_t(code)) : GCodePage::fromAnsiCode(uchar(code))), symbolState);
}

// The number of the font table's font of that name, added when it has none.
int Parser::fontNamed(const QString& name)
{
    if (name.isEmpty())
        return -1;
    for (const auto& [number, font] : m_fonts)
        if (font.name.compare(name, Qt::CaseInsensitive) == 0)
            return number;
    if (!m_fonts.empty() && m_fonts.rbegin()->first == std::numeric_limits<int>::max())
        return -1;
    const int number = m_fonts.empty() ? 0 : m_fonts.rbegin()->first + 1;
    m_fonts[number] = Font{name, 0};
    return number;
}

void Parser::controlWord(const QString& word, bool hasParam, int param)
{
    const bool groupStart = m_groupStart;
    const bool star = m_star;
    m_groupStart = false;
    m_star = false;

    if (word == QLatin1String("bin")) {
        // Raw bytes: never text.
        flushBytes();
        const qsizetype skip = hasParam && param > 0 ? param : 0;
        if (g().dest == Dest::Pict)
            m_pictHex.append(m_rtf.mid(m_pos, skip).toLatin1().toHex());
        m_pos = std::min<qsizetype>(m_rtf.size(), m_pos + skip);
        return;
    }
    if (word != QLatin1String("u") && m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    flushBytes();
    Group& gr = g();

    if (gr.dest == Dest::Skip)
        return;

    // Destinations.
    static const QSet<QString> skipped = {
        QStringLiteral("info"), QStringLiteral("header"), QStringLiteral("headerl"), QStringLiteral("headerr"),
        QStringLiteral("headerf"), QStringLiteral("footer"), QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("footerf"), QStringLiteral("footnote"), QStringLiteral("annotation"), QStringLiteral("pn"),
        QStringLiteral("pnseclvl"), QStringLiteral("object"), QStringLiteral("xe"),
        QStringLiteral("tc"), QStringLiteral("template"), QStringLiteral("nonshppict"), QStringLiteral("pgdsctbl"),
        QStringLiteral("revtbl"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"), QStringLiteral("filetbl"), QStringLiteral("atnid"), QStringLiteral("atnauthor"),
        QStringLiteral("private"), QStringLiteral("themedata"), QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"), QStringLiteral("datastore"), QStringLiteral("xmlnstbl"),
        QStringLiteral("generator"), QStringLiteral("userprops"), QStringLiteral("mmathPr"), QStringLiteral("ftnsep"),
        QStringLiteral("ftnsepc"), QStringLiteral("aftnsep"), QStringLiteral("aftnsepc"), QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend"), QStringLiteral("shpinst"), QStringLiteral("shptxt"), QStringLiteral("sp"),
        QStringLiteral("nonesttables"),
    };
    if (word == QLatin1String("fonttbl")) { gr.dest = Dest::FontTable; return; }
    if (word == QLatin1String("colortbl")) { gr.dest = Dest::ColorTable; m_colors.clear(); return; }
    if (word == QLatin1String("stylesheet")) { gr.dest = Dest::StyleSheet; return; }
    if (word == QLatin1String("pict")) {
        gr.dest = Dest::Pict;
        gr.opensPict = true;
        m_pictHex.clear();
        m_pictFormat.clear();
        m_pictKind.clear();
        m_picw = m_pich = m_picwGoal = m_pichGoal = 0;
        m_scaleX = m_scaleY = 100;
        return;
    }
    if (word == QLatin1String("txfieldstart")) {
        gr.dest = Dest::FieldStart;
        gr.opensFieldStart = true;
        m_pendingFieldId = 0;
        m_pendingFieldFlags = 0;
        m_pendingFieldData.clear();
        return;
    }
    if (word == QLatin1String("txfieldend")) {
        if (!m_fields.empty())
            m_fields.pop_back();
        gr.dest = Dest::Skip;
        return;
    }
    if (word == QLatin1String("nesttableprops")) {
        // The row definition of a nested table, after its cells: a group of its own.
        if (groupStart)
            gr.nestProps = true;
        return;
    }
    if (word == QLatin1String("field")) {
        if (groupStart && gr.dest == Dest::Text && m_rtfFields.size() < 32) {
            gr.opensField = true;
            m_rtfFields.emplace_back();
        }
        return;
    }
    if (word == QLatin1String("fldinst")) {
        // Kept for the fields read here; the instruction is never text.
        const bool ownField = groupStart && gr.dest == Dest::Text && !m_rtfFields.empty()
            && m_stack.size() >= 2 && m_stack[m_stack.size() - 2].opensField;
        gr.dest = ownField ? Dest::FieldInstruction : Dest::Skip;
        gr.opensInstruction = ownField;
        return;
    }
    if (word == QLatin1String("shppict") || word == QLatin1String("fldrslt")
        || word == QLatin1String("listtext") || word == QLatin1String("pntext")) {
        return;
    }
    if (word == QLatin1String("bmtablegrid") && star && groupStart) {
        m_result.tableGridLines = true;
        gr.dest = Dest::Skip;
        return;
    }
    if (skipped.contains(word) || (star && groupStart && gr.dest != Dest::FieldStart)) {
        gr.dest = Dest::Skip;
        return;
    }

    // A character by its number, in whatever destination holds text (field data and
    // font names too), and how many fallback characters follow it.
    if (word == QLatin1String("uc")) { gr.uc = std::clamp(param, 0, 16); return; }
    if (word == QLatin1String("u")) {
        if (m_ucSkip > 0)
            m_ucSkip = 0;
        const ushort unit = ushort(param < 0 ? param + 65536 : param);
        const QString s(QChar{unit});
        if (gr.dest == Dest::Text)
            appendText(s);
        else if (gr.dest == Dest::FontTable)
            fontTableChar(s.at(0));
        else if (gr.dest == Dest::FieldStart)
            m_pendingFieldData += s;
        else if (gr.dest == Dest::FieldInstruction)
            appendInstruction(s);
        m_ucSkip = gr.uc;
        return;
    }

    switch (gr.dest) {
    case Dest::FontTable:
        if (word == QLatin1String("f")) {
            if (!m_fontName.trimmed().isEmpty())
                m_fonts[m_fontNumber] = Font{m_fontName.trimmed(), m_fontCodePage};
            m_fontName.clear();
            m_fontNumber = param;
            m_fontCodePage = 0;
        } else if (word == QLatin1String("fcharset")) {
            static const QHash<int, int> charsets = {
                {2, 2}, {128, 932}, {129, 949}, {134, 936}, {136, 950}, {161, 1253}, {162, 1254},
                {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250},
            };
            m_fontCodePage = charsets.value(param, 0);
        } else if (word == QLatin1String("cpg") && param > 0) {
            m_fontCodePage = param;
        }
        return;
    case Dest::ColorTable:
        if (word == QLatin1String("red")) m_red = param;
        else if (word == QLatin1String("green")) m_green = param;
        else if (word == QLatin1String("blue")) m_blue = param;
        return;
    case Dest::Pict:
        if (word == QLatin1String("picwgoal")) m_picwGoal = param;
        else if (word == QLatin1String("pichgoal")) m_pichGoal = param;
        else if (word == QLatin1String("picscalex") && param > 0) m_scaleX = std::min(param, 10000);
        else if (word == QLatin1String("picscaley") && param > 0) m_scaleY = std::min(param, 10000);
        else {
            // The shown size is written anew; every other word says what the bytes are.
            if (m_pictKind.size() < 400)
                m_pictKind += QLatin1Char('\\') + word + (hasParam ? QString::number(param) : QString());
            if (word == QLatin1String("pngblip")) m_pictFormat = "PNG";
            else if (word == QLatin1String("jpegblip")) m_pictFormat = "JPG";
            else if (word == QLatin1String("picw")) m_picw = param;
            else if (word == QLatin1String("pich")) m_pich = param;
        }
        return;
    case Dest::FieldStart:
        if (word == QLatin1String("txfieldflags")) m_pendingFieldFlags = param;
        else if (word == QLatin1String("txfieldid")) m_pendingFieldId = param;
        return;
    case Dest::FieldInstruction:
        return;
    default:
        break;
    }

    CharState& ch = gr.ch;
    ParaState& pa = gr.pa;
    const bool on = !hasParam || param != 0;

    // Header words.
    if (word == QLatin1String("ansicpg")) { if (param > 0) m_ansiCodePage = param; return; }
    if (word == QLatin1String("deff")) { m_defaultFont = param; ch.font = param; return; }

    // Page.
    auto pageValue = [&](qint32 WpDocument::PageSetup::*member) {
        if (hasParam && param > 0 && param < 200000) {
            m_result.page.*member = param;
            m_result.hasPage = true;
        }
    };
    if (word == QLatin1String("paperw") || word == QLatin1String("pgwsxn")) { pageValue(&WpDocument::PageSetup::width); return; }
    if (word == QLatin1String("paperh") || word == QLatin1String("pghsxn")) { pageValue(&WpDocument::PageSetup::height); return; }
    if (word == QLatin1String("margl") || word == QLatin1String("marglsxn")) { pageValue(&WpDocument::PageSetup::left); return; }
    if (word == QLatin1String("margr") || word == QLatin1String("margrsxn")) { pageValue(&WpDocument::PageSetup::right); return; }
    if (word == QLatin1String("margt") || word == QLatin1String("margtsxn")) { pageValue(&WpDocument::PageSetup::top); return; }
    if (word == QLatin1String("margb") || word == QLatin1String("margbsxn")) { pageValue(&WpDocument::PageSetup::bottom); return; }

    // Characters.
    if (word == QLatin1String("par")) { endParagraph(); return; }
    if (word == QLatin1String("sect")) { endParagraph(); return; }
    if (word == QLatin1String("page")) { endParagraph(true); return; }
    if (word == QLatin1String("line")) { appendText(QString(QChar::LineSeparator)); return; }
    if (word == QLatin1String("tab")) { appendText(QStringLiteral("\t")); return; }
    if (word == QLatin1String("emdash")) { appendText(QString(QChar(0x2014))); return; }
    if (word == QLatin1String("endash")) { appendText(QString(QChar(0x2013))); return; }
    if (word == QLatin1String("bullet")) { appendText(QString(QChar(0x2022))); return; }
    if (word == QLatin1String("lquote")) { appendText(QString(QChar(0x2018))); return; }
    if (word == QLatin1String("rquote")) { appendText(QString(QChar(0x2019))); return; }
    if (word == QLatin1String("ldblquote")) { appendText(QString(QChar(0x201C))); return; }
    if (word == QLatin1String("rdblquote")) { appendText(QString(QChar(0x201D))); return; }
    if (word == QLatin1String("cell")) { endCell(1); return; }
    if (word == QLatin1String("nestcell")) { endCell(std::max(2, paraDepth())); return; }
    if (word == QLatin1String("row")) { endRow(1); return; }
    if (word == QLatin1String("nestrow")) { endRow(nestedDepth()); return; }

    // Character formatting.
    if (word == QLatin1String("plain")) { ch = CharState{}; ch.font = m_defaultFont; return; }
    if (word == QLatin1String("f")) { ch.font = param; return; }
    if (word == QLatin1String("fs")) { if (param > 0) ch.halfPoints = param; return; }
    if (word == QLatin1String("b")) { ch.bold = on; return; }
    if (word == QLatin1String("txsymbol")) { ch.symbol = on; return; }
    if (word == QLatin1String("i")) { ch.italic = on; return; }
    if (word == QLatin1String("strike") || word == QLatin1String("striked")) { ch.strike = on; return; }
    if (word == QLatin1String("ulnone")) { ch.underline = false; return; }
    if (word.startsWith(QLatin1String("ul")) && word.size() <= 10
        && word != QLatin1String("ulc")) { ch.underline = on; return; }
    if (word == QLatin1String("v")) { ch.hidden = on; return; }
    if (word == QLatin1String("caps")) { ch.caps = on ? 1 : 0; return; }
    if (word == QLatin1String("scaps")) { ch.caps = on ? 2 : 0; return; }
    if (word == QLatin1String("super")) { ch.valign = 1; return; }
    if (word == QLatin1String("sub")) { ch.valign = 2; return; }
    if (word == QLatin1String("nosupersub")) { ch.valign = 0; return; }
    if (word == QLatin1String("cf")) { ch.fg = param; return; }
    if (word == QLatin1String("cb") || word == QLatin1String("highlight") || word == QLatin1String("chcbpat")) {
        ch.bg = param;
        return;
    }
    if ((word == QLatin1String("ts") || word == QLatin1String("ds")) && gr.dest == Dest::StyleSheet) {
        gr.styleNumber = -1;   // table and section styles: no paragraph's
        return;
    }
    if (word == QLatin1String("cs")) {
        if (gr.dest == Dest::StyleSheet) {
            gr.styleNumber = param;
            m_charStyleEntry = true;
        } else if (const auto it = m_charStyles.find(param); it != m_charStyles.end()) {
            ch = it->second;
        }
        return;
    }

    // Paragraph formatting.
    if (word == QLatin1String("pard")) {
        pa = ParaState{};
        if (gr.dest == Dest::Text)
            m_paraBegun = true;
        m_borderTarget = &m_dummyBorder;
        return;
    }
    if (word == QLatin1String("s")) {
        if (gr.dest == Dest::StyleSheet) {
            gr.styleNumber = param;
            m_charStyleEntry = false;
        } else if (const auto it = m_paraStyles.find(param); it != m_paraStyles.end()) {
            const bool intbl = pa.intbl;
            const int itap = pa.itap;
            ch = it->second.first;
            pa = it->second.second;
            pa.intbl = intbl;
            pa.itap = itap;
        }
        return;
    }
    if (word == QLatin1String("ql")) { pa.align = 0; return; }
    if (word == QLatin1String("qc")) { pa.align = 1; return; }
    if (word == QLatin1String("qr")) { pa.align = 2; return; }
    if (word == QLatin1String("qj")) { pa.align = 3; return; }
    if (word == QLatin1String("li") || word == QLatin1String("lin")) { pa.li = param; return; }
    if (word == QLatin1String("ri") || word == QLatin1String("rin")) { pa.ri = param; return; }
    if (word == QLatin1String("fi")) { pa.fi = param; return; }
    if (word == QLatin1String("tqr")) { pa.pendingTabKind = QTextOption::RightTab; return; }
    if (word == QLatin1String("tqc")) { pa.pendingTabKind = QTextOption::CenterTab; return; }
    if (word == QLatin1String("tqdec")) { pa.pendingTabKind = QTextOption::DelimiterTab; return; }
    if (word == QLatin1String("tx")) {
        if (hasParam && param > 0 && param < 200000 && pa.tabs.size() < 64)
            pa.tabs.emplace_back(param, pa.pendingTabKind);
        pa.pendingTabKind = QTextOption::LeftTab;
        return;
    }
    if (word == QLatin1String("tb")) { pa.pendingTabKind = QTextOption::LeftTab; return; }
    if (word == QLatin1String("sb")) { pa.sb = std::max(0, param); return; }
    if (word == QLatin1String("sa")) { pa.sa = std::max(0, param); return; }
    if (word == QLatin1String("sl")) { pa.sl = param; return; }
    if (word == QLatin1String("slmult")) { pa.slmult = param != 0; return; }
    if (word == QLatin1String("keepn")) { pa.keepn = !hasParam || param != 0; return; }
    if (word == QLatin1String("keep")) { pa.keep = !hasParam || param != 0; return; }
    if (word == QLatin1String("pagebb")) { m_pageBreakNext = true; return; }
    if (word == QLatin1String("intbl")) { pa.intbl = true; return; }
    if (word == QLatin1String("itap")) {
        pa.itap = std::clamp(param, 0, MaxNesting);
        pa.intbl = param > 0;
        return;
    }

    // Table rows and cells: a nested table's row is defined inside its
    // properties group, the others outside.
    Level& table = level(gr.nestProps ? nestedDepth() : 1);
    Row& row = table.row;
    CellDef& cellDef = table.cellDef;
    if (word == QLatin1String("trowd")) {
        // A row left without "\row" ends where the next one is defined, with
        // its own cell edges; edges given only after the cells still serve
        // them. A nested row is always defined after its cells.
        if (!gr.nestProps && table.open() && !table.defs.empty())
            endRow(1);
        table.defs.clear();
        cellDef = CellDef{};
        row.left = 0;
        row.gap = 0;
        row.align = 0;
        row.keep = false;
        std::fill(std::begin(row.padding), std::end(row.padding), Padding{});
        m_borderTarget = &m_dummyBorder;
        return;
    }
    if (word == QLatin1String("trleft")) { row.left = std::clamp(param, -MaxTwips, MaxTwips); return; }
    if (word == QLatin1String("trkeep")) { row.keep = on; return; }
    if (word == QLatin1String("trgaph")) { row.gap = std::clamp(param, 0, MaxTwips); return; }
    if (word == QLatin1String("trql")) { row.align = 0; return; }
    if (word == QLatin1String("trqc")) { row.align = 1; return; }
    if (word == QLatin1String("trqr")) { row.align = 2; return; }
    if (word == QLatin1String("cellx")) {
        cellDef.right = std::clamp(param, -MaxTwips, MaxTwips);
        if (table.defs.size() < 1000)
            table.defs.push_back(cellDef);
        cellDef = CellDef{};
        m_borderTarget = &m_dummyBorder;
        return;
    }
    if (word == QLatin1String("clcbpat")) { cellDef.shade = param; return; }
    if (word == QLatin1String("clbrdrt")) { m_borderTarget = &cellDef.border[0]; m_borderTarget->set = true; return; }
    if (word == QLatin1String("clbrdrl")) { m_borderTarget = &cellDef.border[1]; m_borderTarget->set = true; return; }
    if (word == QLatin1String("clbrdrb")) { m_borderTarget = &cellDef.border[2]; m_borderTarget->set = true; return; }
    if (word == QLatin1String("clbrdrr")) { m_borderTarget = &cellDef.border[3]; m_borderTarget->set = true; return; }
    if (word.startsWith(QLatin1String("trbrdr")) || word.startsWith(QLatin1String("brdr"))) {
        if (word == QLatin1String("brdrw")) m_borderTarget->width = param;
        else if (word == QLatin1String("brdrcf")) m_borderTarget->color = param;
        else if (word == QLatin1String("brdrnone") || word == QLatin1String("brdrnil")) m_borderTarget->set = false;
        else if (word.startsWith(QLatin1String("trbrdr"))) m_borderTarget = &m_dummyBorder;
        else if (word == QLatin1String("brdrt") || word == QLatin1String("brdrb") || word == QLatin1String("brdrl")
                 || word == QLatin1String("brdrr") || word == QLatin1String("brdrbox"))
            m_borderTarget = &m_dummyBorder;
        return;
    }
    // Paddings: a cell's "\clpadl" is its top and "\clpadt" its left, as Word
    // and LibreOffice write and read them; the row's defaults are as named.
    if (word.startsWith(QLatin1String("clpad")) || word.startsWith(QLatin1String("trpadd"))) {
        const bool cell = word.startsWith(QLatin1String("clpad"));
        QStringView rest = QStringView(word).mid(cell ? 5 : 6);
        const bool unit = rest.startsWith(u'f');
        if (unit)
            rest = rest.mid(1);
        static const QString sides = QStringLiteral("tlbr");
        int side = rest.size() == 1 ? int(sides.indexOf(rest.at(0))) : -1;
        if (side < 0)
            return;
        if (cell && side < 2)
            side = 1 - side;
        Padding& padding = cell ? cellDef.padding[side] : row.padding[side];
        if (unit)
            padding.unit = param;
        else
            padding.twips = std::clamp(param, 0, MaxTwips);
        return;
    }
    if (word == QLatin1String("clvertalc")) { cellDef.valign = 1; return; }
    if (word == QLatin1String("clvertalb")) { cellDef.valign = 2; return; }
    if (word == QLatin1String("clvertalt")) { cellDef.valign = 0; return; }
    if (word == QLatin1String("clvmgf")) { cellDef.vmergeFirst = true; return; }
    if (word == QLatin1String("clvmrg")) { cellDef.vmergeNext = true; return; }
    if (word == QLatin1String("clmrg")) { cellDef.hmergeNext = true; return; }
}

// ---------------------------------------------------------------- output

void Parser::output()
{
    QTextCursor& c = m_cursor;
    const bool wholeText = c.position() == 0 && c.document()->characterCount() <= 1;
    c.beginEditBlock();
    // The first paragraph lands in the cursor's block; it takes the paragraph's
    // format only when that block is still empty.
    emitItems(c, m_body, c.block().length() <= 1,
              std::max(1440, m_result.page.width - m_result.page.left - m_result.page.right), false);
    c.endEditBlock();
    if (wholeText) {
        // The text's frames are in place once the edit block ends.
        c.joinPreviousEditBlock();
        fitLeadingLine(c.document());
        c.endEditBlock();
    }
}

// A text that starts with a table has an empty line before it, which Qt always
// keeps there and does not show (an empty paragraph a writer put there reads as
// that line): it takes the font of the table's first cell, which the caret at
// the start of the text shows.
void Parser::fitLeadingLine(QTextDocument* doc)
{
    QTextFrame::iterator it = doc->rootFrame()->begin();
    if (it.atEnd() || it.currentFrame() || it.currentBlock().length() > 1)
        return;
    const QTextBlock leading = it.currentBlock();
    ++it;
    auto* table = it.atEnd() ? nullptr : qobject_cast<QTextTable*>(it.currentFrame());
    if (!table)
        return;
    const QTextCharFormat cell = table->cellAt(0, 0).firstCursorPosition().charFormat();
    QTextCharFormat font;
    for (const int property : {int(QTextFormat::FontFamilies), int(QTextFormat::FontPointSize)})
        if (cell.hasProperty(property))
            font.setProperty(property, cell.property(property));
    QTextCursor line(leading);
    line.setBlockFormat(QTextBlockFormat());
    line.setBlockCharFormat(font);
}

// Paragraphs and tables from the cursor on, in the text or in a table's
// cell; `room` is the width in twips they stand in, which rows without cell
// edges share.
void Parser::emitItems(QTextCursor& c, const std::vector<Item>& items, bool freshBlock, int room, bool inCell)
{
    bool first = true;
    for (size_t i = 0; i < items.size();) {
        if (items[i].isRow) {
            std::vector<const Row*> rows;
            while (i < items.size() && items[i].isRow)
                rows.push_back(&items[i++].row);
            emitTable(c, rows, room, inCell);
            freshBlock = true;
            first = true;
            continue;
        }
        const Para& p = items[i].para;
        // The editor shows no empty paragraph right after a table, and a
        // table has one after it in a cell: an empty one the text goes on
        // after is a line of its own below that.
        if (inCell && p.runs.empty() && i > 0 && items[i - 1].isRow && i + 1 < items.size() && !items[i + 1].isRow)
            first = false;
        if (first) {
            if (freshBlock) {
                c.setBlockFormat(p.blockFormat);
                WpDocument::setParagraphMark(c, p.markFormat);
            }
        } else {
            c.insertBlock(p.blockFormat, p.markFormat);
        }
        emitRuns(c, p.runs);
        first = false;
        freshBlock = false;
        ++i;
    }
}

void Parser::emitRuns(QTextCursor& c, const std::vector<Run>& runs)
{
    QTextDocument* doc = c.document();
    for (const Run& r : runs) {
        if (!r.isImage) {
            c.insertText(r.text, r.format);
            continue;
        }
        // Unique in the process: a picture pasted from another text keeps its
        // own name beside the pictures already there.
        static std::atomic<quint64> pictures{0};
        const QString name = QStringLiteral("wpimage:rtf%1").arg(++pictures);
        doc->addResource(QTextDocument::ImageResource, QUrl(name),
                         r.source.shown ? r.image : WpImages::unshownFrame(r.size));
        WpImages::keepSource(doc, name, r.source);
        QTextImageFormat f;
        f.merge(r.format);
        f.setName(name);
        f.setWidth(r.size.width());
        f.setHeight(r.size.height());
        c.insertImage(f);
    }
}

void Parser::emitTable(QTextCursor& c, const std::vector<const Row*>& rows, int room, bool inCell)
{
    // A cell's padding on a side (top, left, bottom, right) in twips: its own,
    // else its row's, else RTF's gap, a left and right one only.
    auto padding = [&rows](const Row& row, const CellDef* def, int side) {
        if (def && def->padding[side].value() >= 0)
            return def->padding[side].value();
        if (const int own = row.padding[side].value(); own >= 0)
            return own;
        return side % 2 == 1 ? rows.front()->gap : 0;
    };
    // Columns: every cell edge of every row.
    std::vector<int> edges;
    std::vector<int> lefts;   // each row's left edge
    std::vector<std::vector<CellDef>> defs;
    for (const Row* r : rows) {
        std::vector<CellDef> d = r->defs;
        const size_t cells = std::max<size_t>(1, r->cells.size());
        if (d.size() < cells) {
            // Cells without a definition share what is left of the line, as
            // the cells of a table inserted in a word processor share it.
            const size_t given = d.size();
            const int from = d.empty() ? r->left : d.back().right;
            const int step = std::max(200, (room - from) / int(cells - given));
            for (size_t k = given; k < cells; ++k) {
                CellDef extra;
                extra.right = int(std::min<qint64>(MaxTwips, from + qint64(step) * qint64(k - given + 1)));
                d.push_back(extra);
            }
        }
        // Edges are read no further out than MaxTwips: cells pushed past it
        // by the ones before them come back inside it from the right, or when
        // read again after a save they would run together there.
        const int left = int(std::max<qint64>(-MaxTwips, std::min<qint64>(r->left, qint64(MaxTwips) - qint64(d.size()))));
        int last = left;
        for (CellDef& cd : d) {
            cd.right = std::max(cd.right, last + 1);
            last = cd.right;
        }
        int next = MaxTwips;
        for (auto it = d.rbegin(); it != d.rend(); ++it) {
            it->right = std::min(it->right, next);
            next = it->right - 1;
        }
        for (const CellDef& cd : d)
            edges.push_back(cd.right);
        // A row indented more than others starts at an edge of its own: its
        // first cell is no wider for it, and the place before it no cell.
        edges.push_back(left);
        lefts.push_back(left);
        defs.push_back(std::move(d));
    }
    const int leftEdge = *std::min_element(lefts.begin(), lefts.end());
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    auto rowEndsAt = [&defs](int edge) {
        return std::any_of(defs.begin(), defs.end(),
                           [edge](const std::vector<CellDef>& d) { return !d.empty() && d.back().right == edge; });
    };
    // A table in a cell is narrowed to fit it (below): its columns as shown.
    const qint64 wide = qint64(edges.back()) - edges.front();
    const double shown = inCell && wide > room ? double(room) / double(wide) : 1.0;

    // The cells are laid out on a grid of those columns first, merges and
    // all, so that the table keeps only the column edges some cell stands on:
    // those are the only ones a writer can give back, and a table read again
    // after a save has the same columns, cells and merges.
    struct GridCell {
        int row = 0, col = 0, rows = 1, cols = 1;
        const CellDef* def = nullptr;   // none: a place no cell of its row reaches
        // Its row's cell's paragraphs and tables, read in place; copied only
        // when a cell folded or merged into it adds its own.
        const std::vector<Item>* own = nullptr;
        std::vector<Item> joined;
        bool isJoined = false;
        const std::vector<Item>& items() const
        {
            static const std::vector<Item> none;
            return isJoined ? joined : own ? *own : none;
        }
        void append(const std::vector<Item>& more)
        {
            if (!isJoined)
                joined = items();
            isJoined = true;
            joined.insert(joined.end(), more.begin(), more.end());
        }
        void clear()
        {
            own = nullptr;
            joined.clear();
            isJoined = false;
        }
        bool covered = false;
        int shortBy = 0;   // the row ends this many twips short of the table
    };
    struct Grid {
        std::vector<int> edges;
        int columns = 1;
        std::vector<GridCell> cells;
        std::vector<std::vector<int>> owner;   // the cell at each row and column
    };
    auto layOut = [&](std::vector<int> edges, bool endsShort) {
        Grid grid;
        std::optional<int> shortEdge;
        if (endsShort) {
            shortEdge = edges[edges.size() - 2];
            edges.erase(edges.end() - 2);
        }
        // At most 63 columns, as word processors allow; further edges fold into the last column.
        if (edges.size() > MaxColumns + 1)
            edges.resize(MaxColumns + 1);
        const int columns = std::max<int>(1, int(edges.size()) - 1);
        auto columnOf = [&](int edge) {
            const auto it = std::lower_bound(edges.begin(), edges.end(), edge);
            return int(std::clamp<std::ptrdiff_t>(it - edges.begin(), 0, columns));
        };
        std::vector<GridCell>& cells = grid.cells;
        std::vector<std::vector<int>>& owner = grid.owner;
        owner.assign(rows.size(), std::vector<int>(size_t(columns), -1));
        std::vector<int> defCells;   // the cell of each definition that starts one, row by row
        for (size_t ri = 0; ri < rows.size(); ++ri) {
            const Row& r = *rows[ri];
            const std::vector<CellDef>& d = defs[ri];
            int left = lefts[ri];
            int previous = -1;
            for (size_t k = 0; k < d.size(); ++k) {
                const int c0 = std::min(columnOf(left), columns - 1);
                const int c1 = std::max(c0 + 1, std::min(columnOf(d[k].right), columns));
                left = d[k].right;
                static const std::vector<Item> none;
                const std::vector<Item>& items = k < r.cells.size() ? r.cells[k] : none;
                if (previous >= 0 && c0 < cells[size_t(previous)].col + cells[size_t(previous)].cols) {
                    // Folded past the last column: the text joins the cell before.
                    cells[size_t(previous)].append(items);
                    continue;
                }
                GridCell cell;
                cell.row = int(ri);
                cell.col = c0;
                cell.cols = c1 - c0;
                cell.def = &d[k];
                cell.own = &items;
                if (shortEdge && d[k].right == *shortEdge && k + 1 == d.size())
                    cell.shortBy = int(std::lround((edges.back() - *shortEdge) * shown));
                previous = int(cells.size());
                for (int col = c0; col < c1; ++col)
                    owner[ri][size_t(col)] = previous;
                defCells.push_back(previous);
                cells.push_back(std::move(cell));
            }
            for (int col = 0; col < columns; ++col)
                if (owner[ri][size_t(col)] < 0) {
                    GridCell filler;
                    filler.row = int(ri);
                    filler.col = col;
                    owner[ri][size_t(col)] = int(cells.size());
                    cells.push_back(std::move(filler));
                }
        }

        // Merges down: a first cell takes the cells below it that continue it,
        // each as wide as itself; a cell of another width ends the merge. A cell
        // marked both first and continued continues the merge above it when there
        // is one, and starts its own otherwise.
        for (const int index : defCells) {
            GridCell& top = cells[size_t(index)];
            if (!top.def->vmergeFirst || top.covered)
                continue;
            int down = 1;
            while (size_t(top.row + down) < rows.size()) {
                const GridCell& below = cells[size_t(owner[size_t(top.row + down)][size_t(top.col)])];
                if (!below.def || !below.def->vmergeNext || below.covered || below.col != top.col
                    || below.cols != top.cols || below.rows != 1)
                    break;
                ++down;
            }
            if (down < 2)
                continue;
            for (int rr = top.row + 1; rr < top.row + down; ++rr) {
                const int o = owner[size_t(rr)][size_t(top.col)];
                GridCell& other = cells[size_t(o)];
                const bool hasText = std::any_of(other.items().begin(), other.items().end(),
                                                 [](const Item& i) { return i.isRow || !i.para.runs.empty(); });
                if (hasText)
                    top.append(other.items());
                other.clear();
                other.covered = true;
                for (int cc = top.col; cc < top.col + top.cols; ++cc)
                    owner[size_t(rr)][size_t(cc)] = index;
            }
            top.rows = down;
        }
        grid.edges = std::move(edges);
        grid.columns = columns;
        return grid;
    };
    // Rows a twip or so short of the others end at the table's edge: a last
    // column narrower than the gaps of the cells in it would be widened to
    // hold them. Only where rows do end short: a narrow last column all rows
    // share (a table of many columns in a cell) is a column. The gaps are
    // those a save writes, of the rows reaching the edge: a cell merged away
    // into the one above it keeps none of its own. Which of those cells are
    // merged away does not hang on the last column, so a table read again
    // after a save decides the same.
    const bool mayEndShort = edges.size() > 2 && rowEndsAt(edges[edges.size() - 2]) && rowEndsAt(edges.back());
    Grid grid = layOut(edges, false);
    if (mayEndShort) {
        const int gap = padding(*rows.front(), grid.cells[size_t(grid.owner[0][0])].def, 1);
        int gaps = 1;
        for (size_t ri = 0; ri < rows.size(); ++ri) {
            if (defs[ri].back().right != edges.back())
                continue;
            const GridCell& last = grid.cells[size_t(grid.owner[ri][size_t(grid.columns - 1)])];
            gaps = std::max(gaps, last.row != int(ri) ? 2 * gap
                                                      : padding(*rows[ri], last.def, 1) + padding(*rows[ri], last.def, 3));
        }
        if (std::lround((edges.back() - edges[edges.size() - 2]) * shown) <= gaps)
            grid = layOut(edges, true);
    }
    edges = std::move(grid.edges);
    const int columns = grid.columns;
    std::vector<GridCell>& cells = grid.cells;

    // A column no cell starts at joins the one on its left.
    std::vector<int> newColumn(size_t(columns) + 1, 0);
    {
        std::vector<bool> starts(size_t(columns), false);
        starts[0] = true;
        for (const GridCell& cell : cells)
            if (!cell.covered)
                starts[size_t(cell.col)] = true;
        int n = -1;
        for (int col = 0; col < columns; ++col) {
            if (starts[size_t(col)])
                ++n;
            newColumn[size_t(col)] = n;
        }
        newColumn[size_t(columns)] = n + 1;
    }
    const int keptColumns = newColumn[size_t(columns)];

    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setMargin(0);
    // The row's left edge is at \trleft and the cells' text a gap inside it,
    // as in a word processor: the gap is no second indent of the table.
    tf.setLeftMargin(twipsToUnits(std::max(0, leftEdge)));
    std::vector<int> keptWidths(size_t(keptColumns), 0);
    for (int k = 0; k < columns; ++k)
        keptWidths[size_t(newColumn[size_t(k)])] += edges[size_t(k) + 1] - edges[size_t(k)];
    QList<QTextLength> widths;
    const int total = edges.back() - edges.front();
    if (inCell) {
        // A table in a cell takes shares of the cell's width, as one inserted
        // there does: Qt splits a table's width evenly over the columns its
        // cell spans, and fixed widths made the résumé's narrow columns as
        // wide as its text column. A table wider than its cell fits in it.
        const qreal whole = std::max(total, room);
        for (const int w : keptWidths)
            widths.append(QTextLength(QTextLength::PercentageLength, 100.0 * w / whole));
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100.0 * total / whole));
    } else {
        for (const int w : keptWidths)
            widths.append(QTextLength(QTextLength::FixedLength, twipsToUnits(w)));
        tf.setWidth(QTextLength(QTextLength::FixedLength, twipsToUnits(total)));
    }
    tf.setColumnWidthConstraints(widths);
    tf.setAlignment(rows.front()->align == 1 ? Qt::AlignHCenter : rows.front()->align == 2 ? Qt::AlignRight : Qt::AlignLeft);
    QTextTable* table = c.insertTable(int(rows.size()), keptColumns, tf);
    // Every cell's handle at once: Qt works the table's grid out again at the
    // next look-up after each paragraph put in a cell, which made a long
    // table's reading grow with the square of its cells.
    std::vector<QTextTableCell> cellAt(rows.size() * size_t(keptColumns));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int k = 0; k < keptColumns; ++k)
            cellAt[size_t(r) * size_t(keptColumns) + size_t(k)] = table->cellAt(r, k);
    // The width a cell's text has, which a table in it takes (at least 200
    // twips, as the writers measure it): the cell as shown, in a table
    // narrowed to fit its own cell, as a save writes it.
    auto cellRoom = [&](const GridCell& gc) {
        const int wide = int(std::lround((edges[size_t(gc.col + gc.cols)] - edges[size_t(gc.col)]) * shown));
        return std::max(200, wide - padding(*rows[size_t(gc.row)], gc.def, 1) - padding(*rows[size_t(gc.row)], gc.def, 3));
    };

    for (const GridCell& gc : cells) {
        if (gc.covered)
            continue;
        QTextTableCell cell = cellAt[size_t(gc.row) * size_t(keptColumns) + size_t(newColumn[size_t(gc.col)])];
        if (!gc.items().empty()) {
            QTextCursor cc = cell.firstCursorPosition();
            emitItems(cc, gc.items(), true, cellRoom(gc), true);
        } else if (!gc.def) {
            // A place its row does not reach (a row a twip short of the
            // others) is no cell in a word processor: its empty line must not
            // make the row taller.
            QTextCursor cc = cell.firstCursorPosition();
            QTextBlockFormat bf = cc.blockFormat();
            bf.setLineHeight(0, QTextBlockFormat::FixedHeight);
            cc.setBlockFormat(bf);
        }
        // The cell's format sits on its first paragraph mark: set it after the text.
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        const Row& row = *rows[size_t(gc.row)];
        cf.setTopPadding(twipsToUnits(padding(row, gc.def, 0)));
        cf.setLeftPadding(twipsToUnits(padding(row, gc.def, 1)));
        cf.setBottomPadding(twipsToUnits(padding(row, gc.def, 2)));
        cf.setRightPadding(twipsToUnits(padding(row, gc.def, 3)));
        if (rows[size_t(gc.row)]->keep)
            cf.setProperty(WpDocument::KeepTogetherProperty, true);
        if (!gc.def && gc.items().empty())
            cf.setProperty(WpDocument::RowGapProperty, true);
        if (gc.shortBy > 0)
            cf.setProperty(WpDocument::RowShortProperty, gc.shortBy);
        if (gc.def) {
            const CellDef& def = *gc.def;
            const QColor shade = color(def.shade);
            if (shade.isValid())
                cf.setBackground(shade);
            const Border* b = def.border;
            auto border = [&](const Border& bd, auto setWidth, auto setBrush, auto setStyle) {
                if (!bd.set)
                    return;
                // The width as given, a hairline too: a border counts in the row's
                // height, so a rounded-up one pushed the rows below down.
                (cf.*setWidth)(twipsToUnits(bd.width > 0 ? bd.width : 15));
                const QColor bc = color(bd.color);
                (cf.*setBrush)(QBrush(bc.isValid() ? bc : QColor(Qt::black)));
                (cf.*setStyle)(QTextFrameFormat::BorderStyle_Solid);
            };
            border(b[0], &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderBrush, &QTextTableCellFormat::setTopBorderStyle);
            border(b[1], &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderBrush, &QTextTableCellFormat::setLeftBorderStyle);
            border(b[2], &QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderBrush, &QTextTableCellFormat::setBottomBorderStyle);
            border(b[3], &QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderBrush, &QTextTableCellFormat::setRightBorderStyle);
            if (def.valign == 1)
                cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            else if (def.valign == 2)
                cf.setVerticalAlignment(QTextCharFormat::AlignBottom);
        }
        cell.setFormat(cf);
    }
    // The merged blocks are apart from each other and hold only empty cells
    // besides their first, so every merge takes.
    for (const GridCell& gc : cells) {
        if (gc.covered)
            continue;
        const int c0 = newColumn[size_t(gc.col)];
        const int spanCols = newColumn[size_t(gc.col + gc.cols)] - c0;
        if (gc.rows > 1 || spanCols > 1)
            table->mergeCells(gc.row, c0, gc.rows, spanCols);
    }
    // On to the paragraph after the table. Not by moving a block on: a cursor
    // moved so asks the document's layout where it stands, which lays out the
    // whole text read so far (in the page view, all its pages) at each table.
    c.setPosition(table->lastPosition() + 1);
}

} // namespace

Result insert(const QString& rtf, QTextCursor& cursor)
{
    Parser parser(rtf, cursor);
    return parser.run();
}

} // namespace RtfReader
