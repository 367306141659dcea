#include "wordproc/TxPageLayout.h"

#include "model/wordproc/WpSymbolFont.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QEvent>
#include <QGlyphRun>
#include <QPainter>
#include <QSemaphore>
#include <QStyle>
#include <QThread>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace {

// The characters a keystroke carried into the copy may not hold: the marks
// of tables and frames, and pictures. A change with them makes a new copy.
bool isFrameMark(QChar c)
{
    return c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

bool isStructural(QChar c)
{
    return isFrameMark(c) || c == QChar::ObjectReplacementCharacter;
}

// The format typed text takes in the copy, as the print copy sets it: shaped
// without ligatures. None for a symbol, which the copy writes in Unicode.
std::optional<QTextCharFormat> copiedFormat(QTextCharFormat f)
{
    if (f.isImageFormat() || WpSymbolFont::isSymbolFont(f) || f.hasProperty(WpDocument::SymbolProperty))
        return std::nullopt;
    const qreal spacing = f.fontLetterSpacing();
    const bool ownSpacing = f.hasProperty(QTextFormat::FontLetterSpacing) && spacing != 0.0
        && (f.fontLetterSpacingType() == QFont::AbsoluteSpacing || spacing != 100.0);
    if (!ownSpacing) {
        f.setFontLetterSpacingType(QFont::PercentageSpacing);
        f.setFontLetterSpacing(100);
    }
    return f;
}

// The frames around a position, the outermost first (the root frame left
// out). Not by a cursor: in an edit it would read the edited paragraph's
// lines, not laid out yet.
std::vector<const QTextFrame*> framesAround(const QTextDocument* doc, int position)
{
    std::vector<const QTextFrame*> around;
    for (const QTextFrame* frame = doc->rootFrame(); frame;) {
        const QList<QTextFrame*> children = frame->childFrames();
        const auto inner = std::find_if(children.begin(), children.end(), [&](const QTextFrame* child) {
            return child->firstPosition() <= position && position <= child->lastPosition();
        });
        frame = inner == children.end() ? nullptr : *inner;
        if (frame)
            around.push_back(frame);
    }
    return around;
}

// Qt lays an empty paragraph right before or after a table into the table's
// edge, where it takes no room: text typed into one, or the last letter of
// one deleted, moves the table. So it lays the empty first line of a
// paragraph right after a table that starts with a line break: a letter
// typed before that break, or the letter before it deleted, moves all after.
bool besideTable(const QTextDocument* doc, int position, int length)
{
    const bool breakFirst = length > 0 && doc->characterAt(position) == QChar::LineSeparator;
    if (length != 0 && !breakFirst)
        return false;
    const std::vector<const QTextFrame*> around = framesAround(doc, position);
    const QList<QTextFrame*> children = (around.empty() ? doc->rootFrame() : around.back())->childFrames();
    return std::any_of(children.begin(), children.end(), [&](const QTextFrame* child) {
        return qobject_cast<const QTextTable*>(child)
            && ((!breakFirst && child->firstPosition() == position + 1) || child->lastPosition() == position - 1);
    });
}

// Whether a frame of the document floats beside the text (pasted from a web
// page): Qt places floats by the order it lays things out in, so only a copy
// laid out whole places them as the print does.
bool holdsFloats(const QTextFrame* frame)
{
    const QList<QTextFrame*> children = frame->childFrames();
    return std::any_of(children.begin(), children.end(), [](const QTextFrame* child) {
        return child->frameFormat().position() != QTextFrameFormat::InFlow || holdsFloats(child);
    });
}

// Whether a table around a position has a column as wide as its text makes
// it (a table pasted from a web page gives no widths): a letter typed into
// it can widen its column, and move every cell of the table. Only a copy
// made afresh shows such a table as the print does: laid out again from an
// edit, Qt can share the width among its columns otherwise (a cell across
// two columns).
bool sizedByContent(const QTextDocument* doc, int position)
{
    const std::vector<const QTextFrame*> around = framesAround(doc, position);
    return std::any_of(around.begin(), around.end(), [](const QTextFrame* frame) {
        const auto* table = qobject_cast<const QTextTable*>(frame);
        if (!table)
            return false;
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        return widths.size() < table->columns() || std::any_of(widths.begin(), widths.end(), [](const QTextLength& w) {
                   return w.type() == QTextLength::VariableLength;
               });
    });
}

// Whether only a copy laid out afresh, not one laid out again from an edit,
// lays out the text at a position as the print does: in a table sized by
// its text, or in a document holding a float.
bool laidOutAfreshOnly(const QTextDocument* doc, int position)
{
    return holdsFloats(doc->rootFrame()) || sizedByContent(doc, position);
}

// Whether a position stands in a table's cell.
bool inTable(const QTextDocument* doc, int position)
{
    const std::vector<const QTextFrame*> around = framesAround(doc, position);
    return std::any_of(around.begin(), around.end(), [](const QTextFrame* frame) { return qobject_cast<const QTextTable*>(frame); });
}

// The outermost table around a position; none outside tables.
const QTextTable* outermostTable(const QTextDocument* doc, int position)
{
    const std::vector<const QTextFrame*> around = framesAround(doc, position);
    for (const QTextFrame* frame : around)
        if (const auto* table = qobject_cast<const QTextTable*>(frame))
            return table;
    return nullptr;
}

// Where the outermost table around a position starts (the position itself
// outside tables).
int tableStart(const QTextDocument* doc, int position)
{
    const QTextTable* outer = outermostTable(doc, position);
    return outer ? outer->firstPosition() : position;
}

// Where the row of the outermost table around a position starts (the
// position itself outside tables): an edit that leaves the table's columns
// as they were moves nothing before it.
int rowStart(const QTextDocument* doc, int position)
{
    const QTextTable* outer = outermostTable(doc, position);
    if (!outer)
        return position;
    const int row = outer->cellAt(position).row();
    if (row < 0)
        return outer->firstPosition();
    int start = position;
    for (int c = 0; c < outer->columns(); ++c)
        start = std::min(start, outer->cellAt(row, c).firstPosition());
    return start;
}

// The paragraph format of the document a paragraph of the copy was made
// from (the copy's own is set for print): what a change of the document's
// paragraph format changed is told from it. With it, how close the copy sets
// its paragraphs (the factor its spaces above and below are scaled by).
struct MadeFrom : QTextBlockUserData {
    MadeFrom(const QTextBlockFormat& f, qreal s) : format(f), spacing(s) {}
    QTextBlockFormat format;
    qreal spacing = 1;
};

void keepMadeFrom(const QTextDocument* from, QTextDocument* copy, qreal spacing)
{
    if (from->blockCount() != copy->blockCount())
        return;
    QTextBlock b = from->begin();
    for (QTextBlock copied = copy->begin(); copied.isValid(); copied = copied.next(), b = b.next())
        copied.setUserData(new MadeFrom(b.blockFormat(), spacing));
}

// A paragraph the copy splits from one takes the format that one was made from.
void splitMadeFrom(const QTextBlock& from, QTextBlock made)
{
    if (const auto* was = dynamic_cast<const MadeFrom*>(from.userData()))
        made.setUserData(new MadeFrom(was->format, was->spacing));
}

// The format with the alignment of another (none, where that has none).
QTextBlockFormat alignedAs(QTextBlockFormat f, const QTextBlockFormat& as)
{
    if (as.hasProperty(QTextFormat::BlockAlignment))
        f.setAlignment(as.alignment());
    else
        f.clearProperty(QTextFormat::BlockAlignment);
    return f;
}

bool sameLength(qreal a, qreal b)
{
    return std::abs(a - b) < 0.001;
}

// The copy's format of a paragraph of the document (`block`) whose format
// was `was` (set for print as `copied`) and is `now`: its alignment, indents
// (scaled by `scale`, as the copy sets them) and line height taken from
// `now` (at single spacing, matched to its fonts as the copy matches it),
// its spaces above and below left as they were (they hang on its
// neighbours'). None when anything else of it changed, or an empty line's
// fixed height (the copy sets it by its closeness).
std::optional<QTextBlockFormat> reformatted(const QTextBlockFormat& copied, const QTextBlockFormat& was,
                                            const QTextBlock& block, qreal scale, bool leftToRight)
{
    const QTextBlockFormat now = block.blockFormat();
    static constexpr int Carried[] = {QTextFormat::BlockAlignment,    QTextFormat::BlockLeftMargin,
                                      QTextFormat::BlockRightMargin,  QTextFormat::TextIndent,
                                      QTextFormat::BlockTopMargin,    QTextFormat::BlockBottomMargin,
                                      QTextFormat::LineHeight,        QTextFormat::LineHeightType,
                                      QTextFormat::PageBreakPolicy,   WpDocument::MovedBreakProperty};
    // What a pasted paragraph sets as it would be unset: no indent level,
    // left to right where its text reads so anyway.
    const auto rest = [leftToRight](QTextBlockFormat f) {
        for (const int property : Carried)
            f.clearProperty(property);
        if (f.hasProperty(QTextFormat::BlockIndent) && f.indent() == 0)
            f.clearProperty(QTextFormat::BlockIndent);
        if (leftToRight && f.hasProperty(QTextFormat::LayoutDirection) && f.layoutDirection() == Qt::LeftToRight)
            f.clearProperty(QTextFormat::LayoutDirection);
        return f;
    };
    if (rest(was) != rest(now) || now.pageBreakPolicy() != was.pageBreakPolicy())
        return std::nullopt;
    QTextBlockFormat f = alignedAs(copied, now);
    // Those it holds as the document's paragraph does; but the list it is an
    // item of (the same, or none, as compared above) is one of the copy's.
    const auto own = [](int property) {
        return property == QTextFormat::ObjectIndex || std::count(std::begin(Carried), std::end(Carried), property);
    };
    for (const int property : was.properties().keys())
        if (!own(property) && !now.hasProperty(property))
            f.clearProperty(property);
    const QMap<int, QVariant> held = now.properties();
    for (auto it = held.begin(); it != held.end(); ++it)
        if (!own(it.key()))
            f.setProperty(it.key(), it.value());
    if (!sameLength(was.leftMargin(), now.leftMargin()) || !sameLength(was.rightMargin(), now.rightMargin())
        || !sameLength(was.textIndent(), now.textIndent())) {
        f.setLeftMargin(now.leftMargin() * scale);
        f.setRightMargin(now.rightMargin() * scale);
        f.setTextIndent(now.textIndent() * scale);
    }
    const int type = now.lineHeightType();
    if (type == QTextBlockFormat::SingleHeight) {
        if (const std::optional<qreal> distance = WpDocument::matchedLineDistance(block, scale)) {
            f.setLineHeight(*distance, QTextBlockFormat::LineDistanceHeight);
        } else {
            f.clearProperty(QTextFormat::LineHeight);
            f.clearProperty(QTextFormat::LineHeightType);
        }
    } else if (was.lineHeightType() != type || !sameLength(was.lineHeight(), now.lineHeight())) {
        if (type == QTextBlockFormat::FixedHeight && block.text().trimmed().isEmpty())
            return std::nullopt;
        f.setLineHeight(now.lineHeight(), type);
    }
    return f;
}

} // namespace

// A snapshot of the document in two halves: its text with its formats, and
// what else a copy of it keeps, read on the GUI thread; the document made of
// them on the maker's thread. QTextDocument::clone does both at once, and
// the second half is as long as the first. Qt makes the root frame of the
// fragment's document when the fragment is first read unless it copied a
// frame into it: a document without frames (a letter, short) is cloned whole.
struct TxPageLayout::Snapshot {
    std::unique_ptr<QTextDocument> whole;
    QTextDocumentFragment text;
    WpDocument::CopyKeeps keeps;
    QSizeF pageSize;

    static Snapshot of(const QTextDocument* doc, QThread* maker)
    {
        Snapshot s;
        if (doc->isEmpty() || doc->rootFrame()->childFrames().isEmpty()) {
            s.whole = WpDocument::cloned(doc);
            s.whole->moveToThread(maker);
            return s;
        }
        s.text = QTextDocumentFragment(doc);
        s.keeps = WpDocument::CopyKeeps::of(doc);
        s.pageSize = doc->pageSize();
        return s;
    }
    // The document, made as QTextDocument::clone makes it; the halves are let go.
    std::unique_ptr<QTextDocument> make()
    {
        if (whole)
            return std::move(whole);
        auto doc = std::make_unique<QTextDocument>();
        QTextCursor(doc.get()).insertFragment(text);
        text = QTextDocumentFragment();
        keeps.giveTo(doc.get());
        keeps.first.giveTo(doc.get());
        keeps.first.giveListTo(doc.get());
        keeps = WpDocument::CopyKeeps();
        doc->setPageSize(pageSize);
        return doc;
    }
};

// A copy made off the GUI thread: the snapshot it is made from, taken after
// so many changes of the document, and what it is made into.
struct TxPageLayout::Made {
    quint64 edits = 0;
    // The changes counted since: a copy an edit has overtaken is dropped where
    // it was made, not on the GUI thread.
    const std::atomic<quint64>* edited = nullptr;
    // Drops the copy if an edit came since the snapshot; whether it did.
    bool dropOvertaken()
    {
        if (edited->load() == edits)
            return false;
        copy.reset();
        return true;
    }
    WpDocument::PageSetup page;
    Snapshot snapshot;
    std::unique_ptr<QTextDocument> copy;
    int pages = 1;
    QRegion gaps;
    std::vector<int> split;
    std::vector<CopyBox> boxes;
    Deepest deepest;
    // The heights of the copy last painted, a page more each way.
    qreal shapeFrom = 0;
    qreal shapeTo = -1;
    // Released when the copy is made (or given up).
    QSemaphore done;
};

// A paragraph typed into: its text and each character's format as the copy
// would set them, laid out alone on the copy's lines for that paragraph.
// Return splits it: the document's paragraphs made of it (its pieces) stand
// one under the other where the copy's paragraph stands, each laid out alone.
struct TxPageLayout::Typed {
    int position = 0;       // where it starts, in the document and the copy alike
    int copyLength = 0;     // the copy's paragraph, with its separator
    // The copy's paragraphs it stands for (more than one when Backspace or
    // Delete joined them), and their lines' height from the first one's top.
    int copyBlocks = 1;
    qreal copyHeight = 0;
    // The document's text from there, its paragraphs' separators within.
    QString text;
    QList<QTextCharFormat> formats;
    QTextCharFormat blockChar;  // the first paragraph's own (an empty line's font)
    QTextCharFormat endFormat;  // in the document, of what ends it (the next paragraph's own, or a cell's mark)
    struct Piece {
        int start = 0;      // in the text
        int length = 0;
        qreal top = 0;      // from the origin: where Qt would place its layout
        QTextLayout layout; // its lines measured from the origin
        QTextBlockFormat format;     // as the copy would set it
        QTextBlockFormat docFormat;  // the document's
    };
    std::vector<std::unique_ptr<Piece>> pieces;
    // The piece that holds a place of the text (a separator ends the piece before it).
    const Piece& pieceAt(int index) const
    {
        size_t k = 0;
        while (k + 1 < pieces.size() && pieces[k + 1]->start <= index)
            ++k;
        return *pieces[k];
    }
    const QTextLine lastLine() const
    {
        const QTextLayout& tl = pieces.back()->layout;
        return tl.lineAt(tl.lineCount() - 1);
    }
    QRectF box;             // the copy's paragraph box
    QPointF origin;         // what the lines are measured from, in the copy
    int page = 0;
    // How much taller its lines stand than the copy's (less: shorter), and
    // what that moves the rows under its own by: nothing moves off its page.
    qreal grown = 0;
    qreal rowGrown = 0;
    // The last paragraph, a cell's last, spaced anew below: what its cell
    // takes more (in format units, as the copy sets it), and how far that
    // moves what follows.
    qreal cellPadding = 0;
    qreal spaceGrown = 0;
    std::shared_ptr<const Moves> moves;
    bool shaded = false;    // it stands on a shade, which is painted under it
    // The last paragraph moved under its row (-1: none), and where the pages
    // wait from: a height of its page as shown and the copy's first paragraph
    // there (none: nothing waits).
    int belowLast = -1;
    qreal waitFrom = std::numeric_limits<qreal>::max();
    int waitPosition = std::numeric_limits<int>::max();
    bool waitsInSight = false;  // shown as it stood until the pages are made again
    bool waits() const { return waitPosition != std::numeric_limits<int>::max(); }
    QRectF shownBox() const { return box.adjusted(0, 0, 0, grown); }
    // A piece's box as Qt would give its paragraph: from its top, as tall as its lines.
    QRectF pieceBox(const Piece& p) const
    {
        if (pieces.size() == 1)
            return shownBox();
        const QRectF lines = p.layout.boundingRect();
        return QRectF(box.left(), origin.y() + p.top, box.width(), lines.bottom() - p.top);
    }
};

// The typed paragraph's page as the copy has it, for lines it gains or loses:
// the rest of its cell moves with it (its row's rules with its foot), and all
// under its row (or under the paragraph, outside tables) down to the page's
// foot, while nothing crosses that foot and no line of the next page would
// come back; from what would, the pages wait, out of sight. Anything else the
// copy lays out again as the same edit.
struct TxPageLayout::Moves {
    bool possible = false;
    bool inCell = false;
    qreal cellLeft = 0;
    qreal cellRight = 0;
    qreal cellFrom = 0;     // the paragraph's foot: the rest of its cell moves from there
    qreal own = 0;          // the foot of its cell, and of the row's other cells (cells only)
    qreal others = 0;
    qreal near = 0;         // two feet nearer than this may not tell which is lower
    qreal rowTop = 0;       // the top of the paragraph's row (cells only)
    qreal rowRule = 0;      // the widest rule of its cells (0: none), with a pixel more
    bool spills = false;    // its cell runs on to the next page
    qreal rowFrom = 0;      // all under it moves
    // Where lines may stand: a line may go as low as the lowest line Qt set
    // on any page in the same kind of place (the page's own text, or a table's
    // cells with the same foot padding), page for page; Qt measures each kind
    // to a foot of its own.
    qreal ownDeep = 0;      // for the paragraph's place, on its page
    qreal typedTop = 0;     // where the paragraph's lines are measured from
    qreal scaling = 1;
    qreal bound = 0;        // the page's foot less its margin
    qreal nextLine = 0;     // the first line of the next page (0: none)
    bool nextBreaks = false;  // whether the next page starts with a page break
    // The paragraphs of the row, and of what stands under it on the page:
    // hidden, the page paints the shades they stand on.
    int rowFirst = 0;
    int rowLast = -1;
    int belowFirst = 0;
    // Each paragraph under the row on the page, top down, up to the first
    // that cannot move as it stands (one running onto the next page, say):
    // where Qt would set it again from, the top of its row in the page's own
    // table (or its own), is given with it.
    struct Below {
        int position = 0;
        int next = 0;       // the position after it
        qreal unitTop = 0;
        qreal bottom = 0;
        qreal room = 0;     // how far its lines may move down
        bool bordered = false;
        bool pushes = false;  // its row is grown to push the next one overleaf
    };
    std::vector<Below> below;
    // The paragraphs after it in its cell, the same way.
    std::vector<Below> rest;
    int stuck = -1;         // the first that cannot move (-1: none), and its row's top
    qreal stuckTop = 0;
};

namespace {

// A paragraph's text and formats as one layout's ranges.
QList<QTextLayout::FormatRange> formatRanges(const QList<QTextCharFormat>& formats)
{
    QList<QTextLayout::FormatRange> ranges;
    for (int i = 0; i < formats.size(); ++i) {
        if (!ranges.isEmpty() && ranges.last().format == formats.at(i)) {
            ++ranges.last().length;
            continue;
        }
        ranges.append({i, 1, formats.at(i)});
    }
    return ranges;
}

// How far a line moves the next one down, as Qt's document layout sets it
// (`scaling`: device units per format unit).
qreal lineAdvance(const QTextLine& line, const QTextBlockFormat& format, qreal scaling)
{
    return format.lineHeight(std::ceil(line.ascent() + line.descent() + line.leading()), scaling);
}

// Whether a paragraph's lines have a fixed or least height.
bool fixedLines(const QTextBlockFormat& format)
{
    const int type = format.lineHeightType();
    return type == QTextBlockFormat::FixedHeight || type == QTextBlockFormat::MinimumHeight;
}

// The height Qt asks of a page for a line: its own, or a fixed or least one
// the paragraph sets.
qreal breakHeight(const QTextLine& line, const QTextBlockFormat& format, qreal scaling)
{
    if (fixedLines(format))
        return std::max(line.height(), format.lineHeight(line.height(), scaling));
    return line.height();
}

qreal linesHeight(const QTextLayout& tl, const QTextBlockFormat& format, qreal scaling)
{
    qreal height = 0;
    for (int i = 0; i < tl.lineCount(); ++i)
        height += lineAdvance(tl.lineAt(i), format, scaling);
    return height;
}

// How the lines of a paragraph typed into may stand: only on the copy's, or
// also more or fewer of them (the paragraph's format, to set lines past the
// copy's last one under it).
// Where a line stands across, and how wide it is.
struct LineBox {
    qreal x = 0;
    qreal width = 0;
};

struct LinesOf {
    const QTextLayout& model;
    const QTextBlockFormat* growing = nullptr;
    qreal scaling = 1;
    LineBox next;   // of a line past the copy's last
};

// Whether a line's text needs more room than it was given: Qt's document
// layout lays such a line out again, broken anywhere and as wide as its text,
// and the rest of its paragraph at word boundaries only (a glyph or a tab
// wider than a narrow cell, an indent past the edge of the text).
bool overflows(const QTextLine& line)
{
    return line.naturalTextWidth() > line.width() + 1.0 / 64;
}

bool overflows(const QTextLayout& tl)
{
    for (int i = 0; i < tl.lineCount(); ++i)
        if (overflows(tl.lineAt(i)))
            return true;
    return false;
}

// Whether Qt laid a paragraph of the copy out with a line too narrow for its
// text: it leaves the paragraph's lines breaking at word boundaries only.
bool laidOutOverflowing(const QTextLayout& tl, const QTextDocument* copy)
{
    return tl.textOption().wrapMode() == QTextOption::WordWrap
        && copy->defaultTextOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// Lays a paragraph out on the lines of another layout of it: each line as
// wide and where that one is; when it may grow, lines past the other's last
// as wide as that one, each under the one before, and the lines under one of
// another height each under the one before too. False when (it may not grow)
// its text takes lines of another height or more or fewer lines, which would
// move what follows, or a line of it needs more room than it has.
bool layOutOnLines(QTextLayout& tl, const LinesOf& lines, int length)
{
    const QTextLayout& model = lines.model;
    const int count = model.lineCount();
    tl.setTextOption(model.textOption());
    tl.setCacheEnabled(true);
    tl.beginLayout();
    bool same = true;
    // A line of another height (when the lines may move): those under it
    // stand each under the one before, as past the other's last.
    bool shifted = false;
    int end = 0;
    for (int i = 0; same && (i < count || (lines.growing && end < length)); ++i) {
        const QTextLine m = model.lineAt(std::min(i, count - 1));
        QTextLine line = tl.createLine();
        if (!line.isValid()) {
            same = lines.growing != nullptr;
            break;
        }
        // As Qt's document layout sets a paragraph's lines: a font's leading is part of its line.
        line.setLeadingIncluded(true);
        const QTextLine above = i > 0 ? tl.lineAt(i - 1) : QTextLine();
        if (i < count && !shifted) {
            line.setLineWidth(m.width());
            line.setPosition(m.position());
        } else if (i < count) {
            line.setLineWidth(m.width());
            line.setPosition(QPointF(m.x(), above.y() + lineAdvance(above, *lines.growing, lines.scaling)));
        } else {
            line.setLineWidth(lines.next.width);
            line.setPosition(QPointF(lines.next.x, above.y() + lineAdvance(above, *lines.growing, lines.scaling)));
        }
        end = line.textStart() + line.textLength();
        if (overflows(line)) {
            same = false;
            break;
        }
        if (i < count && (std::abs(line.height() - m.height()) >= 0.01 || std::abs(line.ascent() - m.ascent()) >= 0.01)) {
            same = lines.growing != nullptr;
            shifted = true;
        }
    }
    tl.endLayout();
    return same && end >= length;
}

// A paragraph's text (and the composed text its layout holds) laid out alone
// on the lines of the copy's layout of it, in the copy's units as a layout
// made for the copy's paint device sets them.
// A paragraph's formats over its text with the text an input method composes
// in it (which the layout already holds): Qt gives that text the format of
// the character before it.
QList<QTextLayout::FormatRange> rangesWithComposed(QList<QTextCharFormat> formats, const QTextLayout& tl,
                                                   const QTextCharFormat& blockChar)
{
    const int length = int(tl.preeditAreaText().size());
    if (length > 0 && tl.preeditAreaPosition() >= 0) {
        const int at = std::min<int>(tl.preeditAreaPosition(), formats.size());
        const QTextCharFormat f = at > 0 ? formats.at(at - 1) : formats.isEmpty() ? blockChar : formats.at(0);
        for (int i = 0; i < length; ++i)
            formats.insert(at, f);
    }
    return formatRanges(formats);
}

// A paragraph's text and formats given to a layout of it alone, in the copy's
// units as a layout made for the copy's paint device sets them. An empty
// paragraph's line, as Qt sets it, has the height of the paragraph's own
// character format (`blockChar`).
void giveText(QTextLayout& tl, const QString& text, const QList<QTextCharFormat>& formats, const QTextDocument* copy,
              const QTextCharFormat& blockChar)
{
    QPaintDevice* device = const_cast<QPaintDevice*>(copy->documentLayout()->paintDevice());
    tl.setText(text);
    tl.setFont(QFont(text.isEmpty() ? blockChar.font() : copy->defaultFont(), device));
    tl.setFormats(rangesWithComposed(formats, tl, blockChar));
}

bool layOutAlone(QTextLayout& tl, const QString& text, const QList<QTextCharFormat>& formats, const LinesOf& lines,
                 const QTextDocument* copy, const QTextCharFormat& blockChar)
{
    giveText(tl, text, formats, copy, blockChar);
    return layOutOnLines(tl, lines, int(text.size() + tl.preeditAreaText().size()));
}

// Qt keeps a layout's heights in 64ths of a device unit.
qreal inFixed(qreal v)
{
    return std::round(v * 64.0) / 64.0;
}

// Where a paragraph laid out afresh sets its lines: its first one, the
// next ones, and its options (its alignment).
struct FreshLines {
    LineBox first;
    LineBox next;
    QTextOption option;
};

// A paragraph made by Return from one of the copy's (or given another
// format), laid out alone from a height (`top`: where Qt would place it,
// from the copy's paragraph's origin) on the lines given. Its lines' foot,
// as the next one would stand; none when a line of it needs more room than it has.
std::optional<qreal> layOutBelow(QTextLayout& tl, const QString& text, const QList<QTextCharFormat>& formats,
                                 const FreshLines& lines, const QTextBlockFormat& format, qreal scaling, qreal top,
                                 const QTextDocument* copy, const QTextCharFormat& blockChar)
{
    giveText(tl, text, formats, copy, blockChar);
    tl.setTextOption(lines.option);
    tl.setCacheEnabled(true);
    tl.beginLayout();
    qreal y = top;
    for (int i = 0;; ++i) {
        QTextLine line = tl.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        const LineBox& box = i == 0 ? lines.first : lines.next;
        line.setLineWidth(box.width);
        line.setPosition(QPointF(box.x, y));
        y += inFixed(lineAdvance(line, format, scaling));
    }
    tl.endLayout();
    if (overflows(tl))
        return std::nullopt;
    return y;
}

// The lines of a paragraph of another format where the copy's paragraph
// (`lines`, of format `was`) stands: where and as wide as its indents set
// them, aligned as it is. Left to right only.
std::optional<FreshLines> linesOf(const FreshLines& lines, const QTextBlockFormat& was, const QTextBlockFormat& f,
                                  const QTextDocument* copy)
{
    FreshLines own = lines;
    const qreal left = inFixed(f.leftMargin()) - inFixed(was.leftMargin());
    const qreal right = inFixed(f.rightMargin()) - inFixed(was.rightMargin());
    own.next = {lines.next.x + left, lines.next.width - left - right};
    const qreal indent = inFixed(f.textIndent());
    own.first = {own.next.x + indent, own.next.width - indent};
    if (own.first.width <= 0 || own.next.width <= 0)
        return std::nullopt;
    // As Qt's document layout sets a paragraph's alignment: the document's when it has none.
    const Qt::Alignment align =
        f.hasProperty(QTextFormat::BlockAlignment) ? f.alignment() : copy->defaultTextOption().alignment();
    own.option.setAlignment(QStyle::visualAlignment(Qt::LeftToRight, align));
    return own;
}

// Where a paragraph's lines after its first stand: as its last one, or its
// first one without the indent that sets it off. None when its last lines
// stand apart otherwise (beside a picture, say): lines past its last may not
// be told.
std::optional<LineBox> nextLines(const QTextBlock& copied)
{
    const QTextLayout* tl = copied.layout();
    if (!tl || tl->lineCount() == 0)
        return std::nullopt;
    const qreal indent = inFixed(copied.blockFormat().textIndent());
    if (indent != 0 && copied.textDirection() != Qt::LeftToRight)
        return std::nullopt;
    const int count = tl->lineCount();
    const QTextLine first = tl->lineAt(0);
    const LineBox unindented{first.x() - indent, first.width() + indent};
    if (count == 1)
        return unindented;
    const QTextLine last = tl->lineAt(count - 1);
    const QTextLine before = tl->lineAt(count - 2);
    const LineBox above = count == 2 ? unindented : LineBox{before.x(), before.width()};
    if (std::abs(last.x() - above.x) >= 0.01 || std::abs(last.width() - above.width) >= 0.01)
        return std::nullopt;
    return LineBox{last.x(), last.width()};
}

// Whether two layouts of a paragraph set the same lines the same way.
bool sameLines(const QTextLayout& a, const QTextLayout& b)
{
    if (a.lineCount() != b.lineCount())
        return false;
    for (int i = 0; i < a.lineCount(); ++i) {
        const QTextLine x = a.lineAt(i);
        const QTextLine y = b.lineAt(i);
        if (x.textStart() != y.textStart() || x.textLength() != y.textLength()
            || std::abs(x.naturalTextWidth() - y.naturalTextWidth()) > 0.01 || std::abs(x.height() - y.height()) > 0.01
            || x.position() != y.position())
            return false;
    }
    return true;
}

} // namespace

namespace {

const QEvent::Type MakePagesEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

TxPageLayout::TxPageLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc) {}

TxPageLayout::~TxPageLayout()
{
    if (m_maker) {
        // A copy being made is finished first; one waiting to start is not.
        m_maker->quit();
        m_maker->wait();
        delete m_makerHome;
        delete m_maker;
    }
}

void TxPageLayout::setPage(const WpDocument::PageSetup& page)
{
    if (page == m_page && m_copy)
        return;
    m_page = page;
    m_dirty = true;
    const int before = m_pages;
    ensureCopy();
    changed(before);
}

// ---------------------------------------------------------------- the copy

bool TxPageLayout::ensureCopy() const
{
    if (m_dirty && !m_building && !m_held)
        const_cast<TxPageLayout*>(this)->rebuild();
    // Making the copy reads the document, which asks its layout: there is none
    // yet. A held copy that a change left behind is not the document's.
    return m_copy && !m_building && !(m_held && m_dirty);
}

void TxPageLayout::holdPages(bool hold)
{
    m_held = hold;
    if (!hold && m_dirty)
        ensureCopy();
}

void TxPageLayout::wantPages()
{
    m_wanted = true;
    m_unsettled = true;
    if (m_makePosted || !m_makeAfterEdits)
        return;
    // Below the view's paint, which is posted at a low priority: the edit
    // shows before the snapshot is taken.
    m_makePosted = true;
    QCoreApplication::postEvent(this, new QEvent(MakePagesEvent), Qt::LowEventPriority - 1);
}

bool TxPageLayout::event(QEvent* e)
{
    if (e->type() != MakePagesEvent)
        return QAbstractTextDocumentLayout::event(e);
    m_makePosted = false;
    if (m_wanted && m_makeAfterEdits)
        repaginateInBackground();
    return true;
}

void TxPageLayout::rebuild()
{
    m_building = true;
    m_wanted = false;
    qreal spacing = 1;
    std::unique_ptr<QTextDocument> copy = WpDocument::printCopy(document(), m_page, &spacing);
    keepMadeFrom(document(), copy.get(), spacing);
    const int pages = WpDocument::printedPages(copy.get());
    takeCopy(std::move(copy), pages, nullptr, nullptr, nullptr, nullptr);
}

void TxPageLayout::takeCopy(std::unique_ptr<QTextDocument> copy, int pages, const QRegion* gaps,
                            std::vector<int>* split, const std::vector<CopyBox>* boxes, Deepest* deepest)
{
    m_building = true;
    const int before = m_pages;
    m_copy = std::move(copy);
    m_typed.reset();
    m_refusedAt = -1;
    // The copy is laid out in twips; a screen pixel of caret is that many of them.
    m_scale = WpDocument::twipsToUnits(1.0);
    m_copy->documentLayout()->setProperty("cursorWidth", int(std::ceil(1.0 / m_scale)));
    m_copyPage = std::max<qreal>(1.0, m_copy->pageSize().height());
    m_pages = pages;
    m_gapsValid = false;
    m_dirty = false;
    m_unsettled = false;
    // Composed text carried in lays its paragraph out again: what was worked out with the copy no longer holds.
    if (carryPreedit()) {
        m_pages = WpDocument::printedPages(m_copy.get());
        boxes = nullptr;
    } else if (gaps && split && deepest) {
        m_gaps = *gaps;
        m_split = std::move(*split);
        m_deepest = std::move(*deepest);
        m_gapsValid = true;
    }
    mirrorLines(boxes);
    m_building = false;
    changed(before);
}

void TxPageLayout::repaginate()
{
    m_dirty = true;
    ensureCopy();
}

void TxPageLayout::repaginateInBackground()
{
    m_wanted = false;
    if (m_making) {
        m_makeAgain = true;
        return;
    }
    if (m_dirty || !m_copy) {
        ensureCopy();
        return;
    }
    auto made = std::make_shared<Made>();
    made->edits = m_edits;
    made->edited = &m_edits;
    made->page = m_page;
    if (m_painted.isValid()) {
        made->shapeFrom = toCopy(m_painted.topLeft()).y() - m_copyPage;
        made->shapeTo = toCopy(m_painted.bottomRight()).y() + m_copyPage;
    }
    // One thread makes the copies, one at a time, for as long as the layout
    // lives: it keeps the fonts it loaded. Loading them takes Qt's lock on
    // its fonts, which the GUI thread asks for at each run of text it lays
    // out, so a new thread for each copy held up the keystrokes typed while
    // it started.
    if (!m_maker) {
        m_maker = new QThread;
        m_maker->start();
        m_makerHome = new QObject;
        m_makerHome->moveToThread(m_maker);
    }
    made->snapshot = Snapshot::of(document(), m_maker);
    QThread* gui = thread();
    const quint64 run = ++m_makerRun;
    QMetaObject::invokeMethod(m_makerHome, [made, gui, run, layout = this] {
        make(made, gui);
        made->done.release();
        // Taken once: by waitForPages, or here (a later run is not this one's).
        QMetaObject::invokeMethod(
            layout,
            [layout, run] {
                if (run == layout->m_makerRun)
                    layout->madeInBackground();
            },
            Qt::QueuedConnection);
    });
    m_made = made;
    m_making = true;
}

void TxPageLayout::make(const std::shared_ptr<Made>& made, QThread* gui)
{
    {
        const std::unique_ptr<QTextDocument> source = made->snapshot.make();
        qreal spacing = 1;
        made->copy = WpDocument::printCopy(source.get(), made->page, &spacing);
        if (made->dropOvertaken())
            return;
        keepMadeFrom(source.get(), made->copy.get(), spacing);
    }
    made->pages = WpDocument::printedPages(made->copy.get());
    made->gaps = WpDocument::pushGaps(made->copy.get());
    made->split = WpDocument::splitParagraphs(made->copy.get());
    made->boxes = boxesOf(made->copy.get(), made->copy->begin());
    made->deepest = deepestLinesOf(made->copy.get());
    if (made->dropOvertaken())
        return;
    // Qt keeps a paragraph's shapes only from a layout made after it was
    // told to: the paragraphs in sight are shaped here, so the GUI
    // thread paints the new pages without shaping their text again.
    QAbstractTextDocumentLayout* laidOut = made->copy->documentLayout();
    for (QTextBlock b = made->copy->begin(); b.isValid() && made->shapeFrom < made->shapeTo; b = b.next()) {
        QTextLayout* tl = b.layout();
        if (!tl || tl->lineCount() == 0)
            continue;
        const QRectF box = laidOut->blockBoundingRect(b);
        if (box.bottom() < made->shapeFrom || box.top() > made->shapeTo)
            continue;
        tl->setCacheEnabled(true);
        for (int i = 0; i < tl->lineCount(); ++i)
            tl->lineAt(i).glyphRuns();
    }
    // The paragraphs keep the fonts they were shaped with, which are this
    // thread's: they take the GUI thread's when painted.
    for (QTextBlock b = made->copy->begin(); b.isValid(); b = b.next())
        if (b.layout())
            b.layout()->setFont(b.layout()->font());
    made->copy->moveToThread(gui);
}

void TxPageLayout::waitForPages()
{
    madeInBackground();
}

const QTextDocument* TxPageLayout::pagesNow()
{
    // A change made after the running snapshot was taken, or none taken yet.
    const bool changedSince = m_makeAgain || m_wanted;
    m_makeAgain = false;
    waitForPages();
    if (changedSince)
        repaginate();
    return printCopy();
}

// The copy is shown only if the document is still the snapshot it was made
// from: else what was typed since would vanish from the page.
void TxPageLayout::madeInBackground()
{
    if (!m_making)
        return;
    m_made->done.acquire();
    m_making = false;
    const std::shared_ptr<Made> made = std::move(m_made);
    if (made && made->copy && made->edits == m_edits && made->page == m_page && m_copy && !m_dirty) {
        emit pagesAboutToBeMadeAgain();
        takeCopy(std::move(made->copy), made->pages, &made->gaps, &made->split, &made->boxes, &made->deepest);
        emit pagesMadeAgain();
    }
    if (m_makeAgain) {
        m_makeAgain = false;
        repaginateInBackground();
    }
}

const QTextDocument* TxPageLayout::printCopy() const
{
    if (!ensureCopy())
        return nullptr;
    const_cast<TxPageLayout*>(this)->carryTyped();
    return ensureCopy() ? m_copy.get() : nullptr;
}

void TxPageLayout::changed(int pagesBefore, qreal from)
{
    if (pagesBefore != m_pages)
        emit pageCountChanged(m_pages);
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0., std::max<qreal>(0.0, from - PageGap), 1000000000., 1000000000.));
}

void TxPageLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    if (m_building)
        return;
    // A new page size or layout lays the same text out again: the copy has its own page.
    const int count = document()->characterCount();
    if (!m_dirty && m_copy && from == 0 && charsRemoved == 0 && charsAdded == count
        && m_copy->characterCount() + typedShift() == count)
        return;
    ++m_edits;
    // The lines Qt keeps for an edited paragraph until it is laid out again
    // no longer fit its text (Qt reads them at once, to set the caret): they
    // are dropped, and Qt asks for lines when it needs them.
    const auto waitForCopy = [this, from, charsAdded] {
        m_dirty = true;
        const QTextDocument* doc = document();
        for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= from + charsAdded; b = b.next())
            if (b.layout())
                b.layout()->clearLayout();
        emit update(QRectF(0., 0., 1000000000., 1000000000.));
    };
    if (m_dirty || !m_copy) {
        waitForCopy();
        return;
    }
    const bool afreshOnly = laidOutAfreshOnly(document(), from);
    // Qt counts the document's last paragraph mark into an edit that reaches
    // it (Return at the very end): it stands in the copy as it was.
    const int over = from + charsRemoved - (m_copy->characterCount() + typedShift() - 1);
    if (over > 0) {
        charsRemoved -= over;
        charsAdded -= over;
    }
    if (charsAdded < 0 || charsRemoved < 0) {
        waitForCopy();
        return;
    }
    const bool moved = m_typed && m_typed->grown != 0;
    // The text shown before the edit: the typed paragraph's, else the copy's.
    const std::optional<QString> shownBefore = m_typed ? std::optional<QString>(m_typed->text) : std::nullopt;
    if (typedInto(from, charsRemoved, charsAdded)) {
        // Whether a paragraph came to put anything on paper, or ceased to:
        // the keep rules weigh only those that do.
        const auto showsOtherwise = [&] {
            const auto showing = [](const QString& text) {
                std::vector<bool> shows;
                for (const QStringView paragraph : QStringView(text).split(QChar::ParagraphSeparator))
                    shows.push_back(WpDocument::showsText(paragraph));
                return shows;
            };
            QString before;
            if (shownBefore) {
                before = *shownBefore;
            } else {
                QTextCursor copied(m_copy.get());
                copied.setPosition(m_typed->position);
                copied.setPosition(m_typed->position + m_typed->copyLength - 1, QTextCursor::KeepAnchor);
                before = copied.selectedText();
            }
            return showing(before) != showing(m_typed->text);
        };
        if (moved || m_typed->grown != 0) {
            // From the paragraph to its page's foot.
            const qreal top = viewY(m_typed->box.top());
            emit update(QRectF(0., top, 1000000000., viewY((m_typed->page + 1) * m_copyPage - 1.0) + m_scale - top));
        } else {
            // Across the page: lines indented less stand out of the box.
            const QRectF box = toView(m_typed->box, false);
            emit update(QRectF(0., box.top(), 1000000000., box.height()));
        }
        // Letters that leave the paragraph's lines as they were, and each
        // paragraph blank or not as it was, move nothing the keep rules
        // weigh: the copy takes them when it is next read. In a table sized
        // by its text they can move the columns, beside a float the float:
        // the pages made again set them.
        if (moved || m_typed->grown != 0 || m_unsettled || afreshOnly || showsOtherwise())
            wantPages();
        return;
    }
    if (!afreshOnly)
        carryTyped();
    if (afreshOnly || m_dirty) {
        m_wanted = false;
        waitForCopy();
        return;
    }
    if (m_refusedAt > from)
        m_refusedAt += charsAdded - charsRemoved;
    const int before = m_pages;
    // An edit inside one paragraph that leaves its box in the copy as it was,
    // showing text before and after, moves nothing else on the pages.
    const QTextBlock block = document()->findBlock(from);
    const int blocks = m_copy->blockCount();
    const auto boxOf = [this](int position) {
        const QTextBlock copied = m_copy->findBlock(position);
        const bool shows = copied.text().trimmed().size() > 0;
        return std::make_pair(shows ? m_copy->documentLayout()->blockBoundingRect(copied) : QRectF(),
                              copied.layout() ? copied.layout()->lineCount() : -1);
    };
    const bool inOne = block.isValid() && from + charsAdded < block.position() + block.length()
        && from + charsRemoved < m_copy->findBlock(from).position() + m_copy->findBlock(from).length();
    const auto boxBefore = inOne ? boxOf(from) : std::make_pair(QRectF(), -1);
    const auto across = [this](int position) {
        const QRectF box = m_copy->documentLayout()->blockBoundingRect(m_copy->findBlock(position));
        return std::make_pair(box.left(), box.width());
    };
    const auto acrossBefore = across(from);
    if (!mirrorEdit(from, charsRemoved, charsAdded)) {
        m_wanted = false;
        waitForCopy();
        return;
    }
    if (boxBefore.first.isValid() && m_copy->blockCount() == blocks && boxOf(from) == boxBefore) {
        mirrorBlock(block, m_copy->findBlock(from));
        for (int& position : m_split)
            if (position > from)
                position += charsAdded - charsRemoved;
    } else {
        m_pages = WpDocument::printedPages(m_copy.get());
        m_gapsValid = false;
        // A column Qt widened or narrowed for the edit moves every row of its table.
        const int start = across(from) == acrossBefore ? rowStart(m_copy.get(), from) : tableStart(m_copy.get(), from);
        if (!mirrorLines(nullptr, start)) {
            waitForCopy();
            return;
        }
    }
    // What the edit moved: from its paragraph down.
    const QRectF edited = blockBoundingRect(block);
    changed(before, edited.isValid() ? edited.top() : 0.0);
    wantPages();
}

bool TxPageLayout::mirrorEdit(int from, int removed, int added)
{
    const QTextDocument* doc = document();
    const int count = doc->characterCount();
    constexpr int Longest = 4000;
    if (m_copy->characterCount() != count - added + removed || removed > Longest || added > Longest || from < 0)
        return false;
    bool sameText = removed == added;
    for (int i = from; sameText && i < from + added; ++i)
        sameText = doc->characterAt(i) == m_copy->characterAt(i);
    // The mark of a cell or frame may end a change of format alone: Qt tells
    // a paragraph's change with what ends it, the next cell's mark for a
    // cell's last paragraph.
    const int last = from + added - 1;
    const bool endsAtMark = sameText && added > 0 && isFrameMark(doc->characterAt(last));
    for (int i = from; i < from + removed; ++i)
        if (isStructural(m_copy->characterAt(i)) && !(endsAtMark && i == last))
            return false;
    for (int i = from; i < from + added; ++i)
        if (isStructural(doc->characterAt(i)) && !(endsAtMark && i == last))
            return false;
    // One edit of the copy, however many steps carry the change: Qt lays the
    // copy out again from the edit to its end at each (a word made bold was
    // laid out as often as it has letters, a paste as often as it has runs).
    QTextCursor cursor(m_copy.get());
    cursor.beginEditBlock();
    const auto once = qScopeGuard([&cursor] { cursor.endEditBlock(); });
    if (sameText) {
        // A change of format: the characters take the document's.
        bool carried = false;
        for (int i = from; i < from + added; ++i) {
            const QChar c = doc->characterAt(i);
            if (c == QChar::ParagraphSeparator || (endsAtMark && i == last))
                continue;
            const std::optional<QTextCharFormat> f = copiedFormat(WpDocument::charFormatAt(doc, i));
            if (!f)
                return false;
            if (WpDocument::charFormatAt(m_copy.get(), i) == *f)
                continue;
            cursor.setPosition(i);
            cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
            cursor.setCharFormat(*f);
            carried = true;
        }
        // A change no character nor composed text shows is the paragraph's
        // own: its alignment, indents and line height the copy's paragraphs
        // take, any other (its spaces, a list) a new copy shows.
        const int reformatted = carryParagraphFormats(from, added);
        if (reformatted < 0)
            return false;
        return mirrorPreedit(from, added) || carried || reformatted > 0;
    }
    cursor.setPosition(from);
    cursor.setPosition(from + removed, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QString run;
    QTextCharFormat runFormat;
    const auto flush = [&] {
        if (!run.isEmpty())
            cursor.insertText(run, runFormat);
        run.clear();
    };
    for (int i = from; i < from + added; ++i) {
        const QChar c = doc->characterAt(i);
        if (c == QChar::ParagraphSeparator) {
            // A new paragraph takes the one it was split from, as Return makes
            // it, if the document's does: one given a format of its own, or
            // split from a paragraph the copy starts a page with, takes a new copy.
            const QTextBlock made = doc->findBlock(i + 1);
            const QTextBlock split = made.previous();
            const std::optional<QTextCharFormat> f = copiedFormat(made.charFormat());
            const bool copyBreaks = cursor.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
            const bool docBreaks = split.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
            if (!f || made.textList() != split.textList() || copyBreaks != docBreaks)
                return false;
            flush();
            cursor.insertBlock(cursor.blockFormat(), *f);
            splitMadeFrom(cursor.block().previous(), cursor.block());
            continue;
        }
        const std::optional<QTextCharFormat> f = copiedFormat(WpDocument::charFormatAt(doc, i));
        if (!f)
            return false;
        if (!run.isEmpty() && *f != runFormat)
            flush();
        runFormat = *f;
        run += c;
    }
    flush();
    // The paragraphs made take their own formats (a paste's), as the copy sets them.
    return m_copy->characterCount() == count && carryParagraphFormats(from, added) >= 0;
}

namespace {

// The spaces above and below a paragraph of the document as the copy sets
// them; none when they would change what a cell takes, given the document's
// format the copy's paragraph was made from.
std::optional<std::pair<qreal, qreal>> spacedAsCopied(const QTextBlock& b, const QTextBlockFormat& was, qreal spacing)
{
    const WpDocument::PrintedSpaces s = WpDocument::printedSpaces(b, spacing);
    const QTextBlockFormat f = b.blockFormat();
    if ((s.firstInCell && !sameLength(f.topMargin(), was.topMargin()))
        || (s.lastInCell && !sameLength(f.bottomMargin(), was.bottomMargin())))
        return std::nullopt;
    return std::make_pair(s.top, s.bottom);
}

} // namespace

int TxPageLayout::carryParagraphFormats(int from, int length)
{
    const QTextDocument* doc = document();
    const qreal scale = WpDocument::deviceScale(m_copy.get());
    std::vector<std::pair<QTextBlock, QTextBlockFormat>> changed;
    // The paragraph after the range too: its space above hangs on the last one's below.
    QTextBlock b = doc->findBlock(from);
    for (bool after = false; b.isValid() && !after; b = b.next()) {
        after = b.position() >= from + std::max(length, 1);
        const QTextBlock copied = m_copy->findBlock(b.position());
        const auto* was = copied.position() == b.position() ? dynamic_cast<MadeFrom*>(copied.userData()) : nullptr;
        if (!was)
            return after ? (changed.empty() ? 0 : 1) : -1;
        const QTextBlockFormat now = b.blockFormat();
        const bool leftToRight = b.textDirection() == Qt::LeftToRight && copied.textDirection() == Qt::LeftToRight;
        std::optional<QTextBlockFormat> f = reformatted(copied.blockFormat(), was->format, b, scale, leftToRight);
        const std::optional<std::pair<qreal, qreal>> spaces = spacedAsCopied(b, was->format, was->spacing);
        if (!f || !spaces)
            return -1;
        f->setTopMargin(spaces->first);
        f->setBottomMargin(spaces->second);
        if (now != was->format || *f != copied.blockFormat())
            changed.emplace_back(copied, *f);
    }
    for (const auto& [copied, f] : changed) {
        if (f != copied.blockFormat())
            QTextCursor(copied).setBlockFormat(f);
        static_cast<MadeFrom*>(copied.userData())->format = doc->findBlock(copied.position()).blockFormat();
    }
    return changed.empty() ? 0 : 1;
}

// Text an input method is composing stands in the document's paragraph, not
// in its text: the copy's paragraph shows it too.
bool TxPageLayout::mirrorPreedit(int from, int length)
{
    bool changed = false;
    const QTextDocument* doc = document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= from + length; b = b.next())
        if (b.layout())
            changed = giveComposed(m_copy->findBlock(b.position()), *b.layout()) || changed;
    return changed;
}

// The copy's paragraph takes the text another layout of it composes; false when it had it.
bool TxPageLayout::giveComposed(const QTextBlock& copied, const QTextLayout& from)
{
    const int position = from.preeditAreaPosition();
    const QString text = from.preeditAreaText();
    if (!copied.isValid() || !copied.layout() || (copied.layout()->preeditAreaText() == text
                                                  && (text.isEmpty() || copied.layout()->preeditAreaPosition() == position)))
        return false;
    copied.layout()->setPreeditArea(text.isEmpty() ? -1 : position, text);
    // The paragraph's lines are dropped with it: laid out again now, or it
    // would show nothing until the copy's next edit.
    m_copy->markContentsDirty(copied.position(), copied.length());
    return true;
}

bool TxPageLayout::carryPreedit()
{
    bool carried = false;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        if (b.layout() && !b.layout()->preeditAreaText().isEmpty())
            carried = mirrorPreedit(b.position(), 0) || carried;
    return carried;
}

// ---------------------------------------------------------------- the paragraph typed into

void TxPageLayout::ensureGaps() const
{
    if (m_gapsValid)
        return;
    m_gaps = WpDocument::pushGaps(m_copy.get());
    m_split = WpDocument::splitParagraphs(m_copy.get());
    m_deepest = deepestLinesOf(m_copy.get());
    m_gapsValid = true;
}

int TxPageLayout::typedShift() const
{
    return m_typed ? int(m_typed->text.size()) + 1 - m_typed->copyLength : 0;
}

int TxPageLayout::toCopyPosition(int position) const
{
    if (!m_typed || position < m_typed->position)
        return position;
    const int inBlock = position - m_typed->position;
    if (inBlock > m_typed->text.size())
        return position - typedShift();
    return m_typed->position + std::min(inBlock, m_typed->copyLength - 1);
}

int TxPageLayout::toDocumentPosition(int copyPosition) const
{
    if (!m_typed || copyPosition < m_typed->position)
        return copyPosition;
    const int inBlock = copyPosition - m_typed->position;
    if (inBlock >= m_typed->copyLength)
        return copyPosition + typedShift();
    // The paragraph's end in the copy is its end in the document, however much was typed.
    if (inBlock == m_typed->copyLength - 1)
        return m_typed->position + int(m_typed->text.size());
    return m_typed->position + std::min<int>(inBlock, m_typed->text.size());
}

// Text typed, deleted or replaced inside one paragraph, or Return splitting it
// (and Backspace joining what Return split), is laid out in that paragraph
// alone, what follows on its page moved by the lines it gains or loses. The
// copy is left as it was until another edit, printing or the pages made again
// take it. False when the edit is not such (nothing is changed then).
bool TxPageLayout::typedInto(int from, int removed, int added)
{
    const QTextDocument* doc = document();
    const QTextBlock block = doc->findBlock(from);
    if (!block.isValid())
        return false;
    std::unique_ptr<Typed> typed = std::make_unique<Typed>();
    // How many characters the edit added to the document (fewer: removed).
    const int grew = doc->characterCount() - (m_copy->characterCount() + typedShift());
    if (m_typed) {
        if (from < m_typed->position || from > m_typed->position + m_typed->text.size())
            return false;
        typed->position = m_typed->position;
        typed->copyLength = m_typed->copyLength;
        typed->copyBlocks = m_typed->copyBlocks;
        typed->copyHeight = m_typed->copyHeight;
        typed->text = m_typed->text;
        typed->formats = m_typed->formats;
        typed->blockChar = m_typed->blockChar;
        typed->endFormat = m_typed->endFormat;
        typed->box = m_typed->box;
        typed->origin = m_typed->origin;
        typed->page = m_typed->page;
        typed->moves = m_typed->moves;
        typed->shaded = m_typed->shaded;
    } else {
        const QTextBlock copied = m_copy->findBlock(from);
        if (!block.layout() || !block.isVisible() || block.textList() || block.position() == m_refusedAt
            || copied.position() != block.position())
            return false;
        typed->position = block.position();
        ensureGaps();
        // It is painted before the page, under the rules the page paints; on
        // a shaded cell or frame, after it, as Qt paints text over its shade.
        QTextCursor in(copied);
        for (QTextFrame* frame = in.currentFrame(); frame; frame = frame->parentFrame()) {
            if (frame->frameFormat().background().style() != Qt::NoBrush)
                typed->shaded = true;
            if (auto* table = qobject_cast<QTextTable*>(frame))
                if (table->cellAt(copied.position()).format().background().style() != Qt::NoBrush)
                    typed->shaded = true;
        }
        // The copy's paragraph, and those Backspace, Delete or an undone
        // paste joined to it: each must be one the copy lays out as it would
        // alone, on its page, with no mark of a cell or frame between them.
        constexpr int MostJoined = 8;
        for (QTextBlock b = copied; typed->copyBlocks <= MostJoined; b = b.next(), ++typed->copyBlocks) {
            if (!b.isValid() || !b.layout() || b.layout()->lineCount() == 0 || b.textList()
                || laidOutOverflowing(*b.layout(), m_copy.get())
                || b.blockFormat().background().style() != Qt::NoBrush
                || (b != copied && b.blockFormat().pageBreakPolicy() != QTextFormat::PageBreak_Auto)
                || std::find(m_split.begin(), m_split.end(), b.position()) != m_split.end())
                return false;
            const bool fixed = fixedLines(b.blockFormat());
            const CopyBox box = copyBox(b);
            if (box.outOfSight)
                return false;
            QString text;
            QList<QTextCharFormat> formats;
            for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                text += fragment.text();
                for (int i = 0; i < fragment.length(); ++i)
                    formats.append(fragment.charFormat());
            }
            for (const QChar c : std::as_const(text))
                if (isStructural(c))
                    return false;
            // Qt sets the line of a paragraph of spaces alone apart from one
            // with a letter (at another height in a line of fixed height), an
            // empty one too in such a line: the first letter goes to the copy.
            if (text.trimmed().isEmpty() && (!text.isEmpty() || fixed))
                return false;
            // The paragraph laid out alone as it stands must set the copy's lines:
            // else the fonts, tabs or options it is laid out with are not the copy's.
            QTextLayout check;
            check.setPreeditArea(b.layout()->preeditAreaPosition(), b.layout()->preeditAreaText());
            if (!layOutAlone(check, text, formats, {*b.layout(), nullptr, 1.0, {}}, m_copy.get(), b.charFormat())
                || !sameLines(check, *b.layout())) {
                m_refusedAt = block.position();
                return false;
            }
            if (b == copied) {
                typed->blockChar = b.charFormat();
                typed->box = box.rect;
                typed->origin = box.rect.topLeft() + box.lineShift;
                typed->page = std::max(0, int(std::floor(box.rect.top() / m_copyPage)));
            } else {
                if (isStructural(m_copy->characterAt(b.position() - 1)))
                    return false;
                text.prepend(QChar::ParagraphSeparator);
                formats.prepend(b.charFormat());
                typed->box = typed->box.united(box.rect);
                typed->copyHeight = box.rect.top() - typed->box.top();
            }
            typed->text += text;
            typed->formats += formats;
            typed->copyHeight += linesHeight(*b.layout(), b.blockFormat(), WpDocument::deviceScale(m_copy.get()));
            typed->copyLength = b.position() + b.length() - copied.position();
            // The last the edit joined: the document's paragraph holds their text.
            if (typed->text.size() >= block.length() - 1 - grew)
                break;
        }
        if (typed->copyBlocks > MostJoined
            || typed->page != int(std::floor((typed->box.bottom() - 1.0) / m_copyPage)))
            return false;
    }
    const int at = from - typed->position;
    const int length = int(typed->text.size()) + grew;
    if (at < 0 || at > typed->text.size() || length < 0)
        return false;
    // It ends where a paragraph does (a cell's last one at the mark of the next cell or the table's end).
    const QChar end = doc->characterAt(typed->position + length);
    if ((end != QChar::ParagraphSeparator && !isStructural(end)) || end == QChar::ObjectReplacementCharacter)
        return false;
    // The format of what ends it: the next paragraph's own, or the mark of a cell or a table's end.
    const auto endFormat = [&] {
        return end == QChar::ParagraphSeparator ? doc->findBlock(typed->position + length + 1).charFormat()
                                                : WpDocument::charFormatAt(doc, typed->position + length);
    };
    // Whether what ends it keeps the format it has in the copy (or had as typed).
    const auto endKept = [&] {
        const int copyEnd = typed->position + typed->copyLength - 1;
        if (m_copy->characterAt(copyEnd) != end)
            return false;
        if (m_typed)
            return endFormat() == m_typed->endFormat;
        if (end == QChar::ParagraphSeparator) {
            const QTextBlock copiedAfter = m_copy->findBlock(copyEnd + 1);
            return copiedAfter.isValid() && copiedFormat(endFormat()) == copiedAfter.charFormat();
        }
        return copiedFormat(endFormat()) == WpDocument::charFormatAt(m_copy.get(), copyEnd);
    };
    // Only the paragraphs' own formats changed.
    bool reformatOnly = false;
    QString now;
    for (QTextBlock b = doc->findBlock(typed->position); b.isValid() && now.size() < length; b = b.next()) {
        if (!now.isEmpty() || b.position() != typed->position)
            now += QChar::ParagraphSeparator;
        now += b.text();
    }
    if (now.size() != length)
        return false;
    {
        const qsizetype firstEnd = now.indexOf(QChar::ParagraphSeparator);
        const qsizetype lastStart = now.lastIndexOf(QChar::ParagraphSeparator) + 1;
        const QTextBlock firstCopied = m_copy->findBlock(typed->position);
        const QTextBlock lastCopied = m_copy->findBlock(typed->position + typed->copyLength - 1);
        if (besideTable(doc, typed->position, int(firstEnd < 0 ? now.size() : firstEnd))
            || besideTable(doc, typed->position + int(lastStart), int(now.size() - lastStart))
            || besideTable(m_copy.get(), firstCopied.position(), firstCopied.length() - 1)
            || besideTable(m_copy.get(), lastCopied.position(), lastCopied.length() - 1))
            return false;
    }
    // A paragraph's separator carries the format of the paragraph it starts.
    const auto formatAt = [doc](int i) {
        const QChar c = doc->characterAt(i);
        return isStructural(c) ? std::nullopt
                               : copiedFormat(c == QChar::ParagraphSeparator ? doc->findBlock(i + 1).charFormat()
                                                                            : WpDocument::charFormatAt(doc, i));
    };
    if (now == typed->text) {
        // Characters given another format (a word made bold) are laid out
        // with it here, as letters typed are, if the change stays within the
        // text; the paragraph's own format is the copy's to show.
        bool formatted = false;
        for (int i = from; i < std::min(from + added, typed->position + length); ++i) {
            const std::optional<QTextCharFormat> f = formatAt(i);
            if (!f)
                return false;
            if (*f == typed->formats.at(i - typed->position))
                continue;
            if (from + added > typed->position + length)
                return false;
            typed->formats[i - typed->position] = *f;
            formatted = true;
        }
        // Else the text an input method composes, told as its paragraph
        // changed: shown here when nothing else changed.
        bool composed = formatted;
        for (QTextBlock b = doc->findBlock(typed->position);
             b.isValid() && b.position() <= typed->position + length && !composed; b = b.next()) {
            const QTextLayout* was = nullptr;
            if (m_typed)
                was = &m_typed->pieceAt(b.position() - typed->position).layout;
            else if (b.position() == typed->position)
                was = m_copy->findBlock(typed->position).layout();
            composed = !was || !b.layout() || was->preeditAreaText() != b.layout()->preeditAreaText()
                || was->preeditAreaPosition() != b.layout()->preeditAreaPosition();
        }
        // Else the paragraphs' own formats changed (an indent, an alignment),
        // told with what ends the last of them: the paragraph after them
        // must keep its own.
        if (!composed && from + added > typed->position + length) {
            const QTextBlock after = doc->findBlock(typed->position + length + 1);
            const QTextBlock copiedAfter = m_copy->findBlock(typed->position + typed->copyLength);
            const auto* was = dynamic_cast<const MadeFrom*>(copiedAfter.userData());
            if (from + added > typed->position + length + 1
                || (end == QChar::ParagraphSeparator && (!was || after.blockFormat() != was->format)))
                return false;
        }
        reformatOnly = !composed;
    } else {
        // Qt tells an edit by the range of the text after it, which holds: the
        // length it had before is told as more than it was at times (a
        // paragraph made at the end of an empty one is told as a separator
        // replaced), and is taken from the change in length instead.
        // Qt tells a paragraph changed with the separator that ends it (the
        // text committed in place of composed text, say): the paragraph after
        // it is left as it was, if it keeps the format it has in the copy.
        if (at + added == length + 1) {
            if (!endKept())
                return false;
            --added;
        }
        removed = added - grew;
        if (removed < 0 || at + removed > typed->text.size() || at + added > length
            || QStringView(now).left(at) != QStringView(typed->text).left(at)
            || QStringView(now).mid(at + added) != QStringView(typed->text).mid(at + removed))
            return false;
        QList<QTextCharFormat> inserted;
        for (int i = from; i < from + added; ++i) {
            const std::optional<QTextCharFormat> f = formatAt(i);
            if (!f)
                return false;
            inserted.append(*f);
        }
        typed->text = now;
        typed->formats.remove(at, removed);
        for (int i = 0; i < inserted.size(); ++i)
            typed->formats.insert(at + i, inserted.at(i));
    }
    typed->endFormat = endFormat();
    const QTextBlock copied = m_copy->findBlock(typed->position);
    const QTextBlockFormat format = copied.blockFormat();
    const qreal scaling = WpDocument::deviceScale(m_copy.get());
    // The document's paragraphs the text stands in; the document has as many
    // more than the copy as they outnumber the copy's paragraphs they replace.
    std::vector<QTextBlock> blocks;
    for (int start = 0;;) {
        const int end = int(typed->text.indexOf(QChar::ParagraphSeparator, start));
        auto piece = std::make_unique<Typed::Piece>();
        piece->start = start;
        piece->length = (end < 0 ? int(typed->text.size()) : end) - start;
        const QTextBlock b = doc->findBlock(typed->position + start);
        if (!b.isValid() || b.position() != typed->position + start || b.length() != piece->length + 1 || !b.layout()
            || !b.isVisible() || b.textList())
            return false;
        blocks.push_back(b);
        typed->pieces.push_back(std::move(piece));
        if (end < 0)
            break;
        start = end + 1;
    }
    const bool split = typed->pieces.size() > 1;
    const std::optional<LineBox> next = nextLines(copied);
    // Qt gives the document's first paragraph, split at its start, a format
    // it does not tell of: such a split goes to the copy.
    if (doc->blockCount() != m_copy->blockCount() + int(typed->pieces.size()) - typed->copyBlocks
        || (split && (!next || fixedLines(format) || format.pageBreakPolicy() != QTextFormat::PageBreak_Auto
                      || typed->position == 0)))
        return false;
    // Each paragraph's format as the copy would set it, from what the copy's
    // was made from: the first keeps its space above and the last its space
    // below (what stands around them hangs on them), those between are
    // spaced as the copy spaces paragraphs, set as close as it is.
    const auto* madeFrom = dynamic_cast<const MadeFrom*>(copied.userData());
    const QTextBlock lastCopied = m_copy->findBlock(typed->position + typed->copyLength - 1);
    const auto* lastMadeFrom = dynamic_cast<const MadeFrom*>(lastCopied.userData());
    if (!madeFrom || !lastMadeFrom)
        return false;
    bool formatChanged = false;
    for (size_t k = 0; k < blocks.size(); ++k) {
        Typed::Piece& p = *typed->pieces[k];
        p.docFormat = blocks[k].blockFormat();
        const bool leftToRight = blocks[k].textDirection() == Qt::LeftToRight && copied.textDirection() == Qt::LeftToRight;
        std::optional<QTextBlockFormat> f = reformatted(format, madeFrom->format, blocks[k], scaling, leftToRight);
        if (!f)
            return false;
        const qreal spacing = madeFrom->spacing;
        if (k == 0) {
            if (!sameLength(p.docFormat.topMargin(), madeFrom->format.topMargin()))
                return false;
        } else {
            const qreal above = typed->pieces[k - 1]->docFormat.bottomMargin();
            const qreal own = p.docFormat.topMargin();
            f->setTopMargin(own * spacing + (above > 0 && own > 0 ? above * spacing : 0.0));
        }
        if (k + 1 == blocks.size()) {
            f->setBottomMargin(lastCopied.blockFormat().bottomMargin());
            const qreal was = lastMadeFrom->format.bottomMargin();
            const qreal now = p.docFormat.bottomMargin();
            if (!sameLength(now, was)) {
                // The space below a cell's last paragraph goes to the cell,
                // which grows by as much as if the paragraph had; any other
                // hangs on the paragraph after it: the copy's to show.
                if (!WpDocument::printedSpaces(blocks[k], spacing).lastInCell)
                    return false;
                typed->cellPadding = (now - was) * spacing;
                typed->spaceGrown = inFixed(now * spacing * scaling) - inFixed(was * spacing * scaling);
                formatChanged = true;
            }
        } else {
            f->setBottomMargin(p.docFormat.bottomMargin() * spacing);
        }
        p.format = *f;
        if (reformatOnly && !formatChanged) {
            const QTextBlockFormat shown = m_typed && k < m_typed->pieces.size()
                ? m_typed->pieces[k]->format
                : m_copy->findBlock(typed->position + p.start).blockFormat();
            formatChanged = p.format != shown;
        }
    }
    if (reformatOnly && !formatChanged)
        return false;
    // As for the paragraph first typed into: none may be of spaces alone.
    for (const auto& p : typed->pieces) {
        const QString own = typed->text.mid(p->start, p->length);
        if ((own.isEmpty() && fixedLines(p->format)) || (!own.isEmpty() && own.trimmed().isEmpty()))
            return false;
    }
    // Where the copy's paragraph sets its lines; a paragraph of another
    // indent or alignment sets them from there (left to right only).
    const QTextLine firstLine = copied.layout()->lineAt(0);
    const FreshLines copyLines{{firstLine.x(), firstLine.width()}, next.value_or(LineBox()), copied.layout()->textOption()};
    const auto setOwnLines = [&](const QTextBlockFormat& f) {
        return f.alignment() != format.alignment() || f.hasProperty(QTextFormat::BlockAlignment) != format.hasProperty(QTextFormat::BlockAlignment)
            || !sameLength(f.leftMargin(), format.leftMargin()) || !sameLength(f.rightMargin(), format.rightMargin())
            || !sameLength(f.textIndent(), format.textIndent());
    };
    const auto sameHeights = [](const QTextBlockFormat& a, const QTextBlockFormat& b) {
        return a.lineHeightType() == b.lineHeightType() && sameLength(a.lineHeight(), b.lineHeight());
    };
    qreal height = 0;
    for (size_t k = 0; k < typed->pieces.size(); ++k) {
        Typed::Piece& p = *typed->pieces[k];
        const QTextLayout* own = blocks[k].layout();
        p.layout.setPreeditArea(own->preeditAreaPosition(), own->preeditAreaText());
        const QString text = typed->text.mid(p.start, p.length);
        const QList<QTextCharFormat> formats = typed->formats.mid(p.start, p.length);
        const QTextCharFormat blockChar = k == 0 ? typed->blockChar : typed->formats.at(p.start - 1);
        const bool ownLines = setOwnLines(p.format);
        if (k == 0 && !ownLines && sameHeights(p.format, format)) {
            const LinesOf lines{*copied.layout(), next ? &p.format : nullptr, scaling, next.value_or(LineBox())};
            if (!layOutAlone(p.layout, text, formats, lines, m_copy.get(), blockChar))
                return false;
            const QTextLine last = p.layout.lineAt(p.layout.lineCount() - 1);
            height = split ? last.y() + inFixed(lineAdvance(last, p.format, scaling)) : linesHeight(p.layout, p.format, scaling);
            continue;
        }
        if (!next || fixedLines(p.format) || (ownLines && copied.textDirection() != Qt::LeftToRight))
            return false;
        std::optional<FreshLines> lines = copyLines;
        if (ownLines)
            lines = linesOf(copyLines, format, p.format, m_copy.get());
        if (!lines)
            return false;
        if (k == 0) {
            p.top = firstLine.y();
            const std::optional<qreal> foot =
                layOutBelow(p.layout, text, formats, *lines, p.format, scaling, p.top, m_copy.get(), blockChar);
            if (!foot)
                return false;
            height = split ? *foot : linesHeight(p.layout, p.format, scaling);
        } else {
            const qreal margin = std::max(typed->pieces[k - 1]->format.bottomMargin(), p.format.topMargin());
            p.top = height + (margin > 0 ? inFixed(margin * scaling) : 0.0);
            const std::optional<qreal> foot =
                layOutBelow(p.layout, text, formats, *lines, p.format, scaling, p.top, m_copy.get(), blockChar);
            if (!foot)
                return false;
            height = *foot;
        }
    }
    // Qt widens a table's column to the least width a paragraph of it needs
    // (its widest letter and its indents), and every cell of the table moves:
    // a paragraph that needs its cell's whole width, or needed it, is the copy's.
    if (inTable(m_copy.get(), typed->position)) {
        const QTextLine line = copied.layout()->lineAt(0);
        const qreal cell = line.x() + line.width() + format.rightMargin() * scaling;
        const auto needs = [&](const QTextLayout& tl, const QTextBlockFormat& f) {
            return tl.minimumWidth() + (f.leftMargin() + f.rightMargin() + std::max<qreal>(0.0, f.textIndent())) * scaling
                > cell - 1.0;
        };
        if (needs(*copied.layout(), format))
            return false;
        for (const auto& p : typed->pieces)
            if (needs(p->layout, p->format))
                return false;
    }
    typed->grown = height - typed->copyHeight + typed->spaceGrown;
    if (std::abs(typed->grown) < 0.01)
        typed->grown = 0;
    // Beside a float, text laid out alone shows till the pages made again
    // place the float as long as it keeps its lines: what follows one it
    // gains or loses would stand moved beside the float as it stood.
    else if (holdsFloats(m_copy->rootFrame()) || !moveFollowing(*typed))
        return false;
    m_typed = std::move(typed);
    for (size_t k = 0; k < m_typed->pieces.size(); ++k) {
        const Typed::Piece& p = *m_typed->pieces[k];
        mirrorLayout(blocks[k], p.layout, m_typed->origin, viewY(m_typed->pieceBox(p).top()));
    }
    return true;
}
// The copy takes the typed paragraph's text, as the same edit.
void TxPageLayout::carryTyped()
{
    if (!m_typed)
        return;
    if (laidOutAfreshOnly(m_copy.get(), m_typed->position)) {
        m_typed.reset();
        m_dirty = true;
        return;
    }
    const std::unique_ptr<Typed> typed = std::move(m_typed);
    const int shift = int(typed->text.size()) + 1 - typed->copyLength;
    QTextCursor cursor(m_copy.get());
    cursor.beginEditBlock();
    cursor.setPosition(typed->position);
    cursor.setPosition(typed->position + typed->copyLength - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // Each paragraph takes the format it was shown with, and keeps the document's it was made from.
    const auto* was = dynamic_cast<const MadeFrom*>(m_copy->findBlock(typed->position).userData());
    const qreal spacing = was ? was->spacing : 1.0;
    for (const auto& p : typed->pieces) {
        if (p->start > 0)
            cursor.insertBlock(p->format, typed->formats.at(p->start - 1));
        else if (cursor.blockFormat() != p->format)
            cursor.setBlockFormat(p->format);
        for (const QTextLayout::FormatRange& r : formatRanges(typed->formats.mid(p->start, p->length)))
            cursor.insertText(typed->text.mid(p->start + r.start, r.length), r.format);
    }
    // The cell the last one ends takes its new space below.
    if (QTextTable* table = typed->cellPadding != 0 ? cursor.currentTable() : nullptr) {
        QTextTableCell cell = table->cellAt(cursor.position());
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        cf.setBottomPadding(cf.bottomPadding() + typed->cellPadding);
        cell.setFormat(cf);
    }
    cursor.endEditBlock();
    for (const auto& p : typed->pieces) {
        QTextBlock copied = m_copy->findBlock(typed->position + p->start);
        copied.setUserData(new MadeFrom(p->docFormat, spacing));
        giveComposed(copied, p->layout);
    }
    for (int& position : m_split)
        if (position > typed->position)
            position += shift;
    if (typed->grown != 0)
        m_gapsValid = false;
    if (!typed->waits())
        return;
    // What waited is laid out now: its pages, and its paragraphs' lines.
    const int before = m_pages;
    m_pages = WpDocument::printedPages(m_copy.get());
    if (!mirrorLines(nullptr, rowStart(m_copy.get(), typed->waitPosition + shift))) {
        m_dirty = true;
        emit update(QRectF(0., 0., 1000000000., 1000000000.));
        return;
    }
    changed(before, viewY(typed->waitFrom));
}

int TxPageLayout::pagesWaitFrom() const
{
    return m_typed && m_typed->waits() ? toDocumentPosition(m_typed->waitPosition) : -1;
}

void TxPageLayout::settleFrom(int copyPosition) const
{
    if (m_typed && m_typed->waits() && copyPosition >= m_typed->waitPosition)
        const_cast<TxPageLayout*>(this)->carryTyped();
}

void TxPageLayout::settleBelow(qreal copyY) const
{
    if (m_typed && m_typed->waits() && copyY >= m_typed->waitFrom)
        const_cast<TxPageLayout*>(this)->carryTyped();
}

// The typed paragraph on its page, where the copy's stands hidden, painted as
// the page is (in copy units, the page's top at 0): its text, or its caret.
void TxPageLayout::paintTyped(QPainter* painter, int page, const PaintContext& context, bool caret) const
{
    const Typed& t = *m_typed;
    // As Qt gives a paragraph its selections: one running past its end marks
    // the end of its last line too.
    painter->save();
    painter->translate(0, -page * m_copyPage);
    painter->setClipRect(QRectF(0, page * m_copyPage, m_copy->pageSize().width(), m_copyPage), Qt::IntersectClip);
    painter->setPen(Qt::black);
    // Qt marks a selection only inside the document's frame, less its side
    // margins (the mark past a line's end is cut there), as it does on the copy.
    QRectF selectable;
    if (!caret && !context.selections.isEmpty()) {
        const QTextFrameFormat root = m_copy->rootFrame()->frameFormat();
        const qreal scale = WpDocument::deviceScale(m_copy.get());
        const QRectF frame = m_copy->documentLayout()->frameBoundingRect(m_copy->rootFrame());
        const qreal left = std::round(root.leftMargin() * scale);
        selectable = QRectF(frame.left() + left, page * m_copyPage,
                            frame.width() - left - std::round(root.rightMargin() * scale), m_copyPage);
    }
    for (const auto& p : t.pieces) {
        const int start = t.position + p->start;
        if (caret) {
            // While text is composed, Qt tells the caret's place in it (as -2 less that place).
            const bool composing = context.cursorPosition < -1 && !p->layout.preeditAreaText().isEmpty();
            if (composing || (context.cursorPosition >= start && context.cursorPosition <= start + p->length)) {
                p->layout.drawCursor(painter, t.origin,
                                     composing ? p->layout.preeditAreaPosition() - (context.cursorPosition + 2)
                                               : context.cursorPosition - start,
                                     m_copy->documentLayout()->property("cursorWidth").toInt());
                break;
            }
            continue;
        }
        QList<QTextLayout::FormatRange> selected;
        for (const Selection& sel : context.selections) {
            const int a = sel.cursor.selectionStart() - start;
            const int b = sel.cursor.selectionEnd() - start;
            if (a <= p->length && b > 0 && b > a)
                selected.append({a, b - a, sel.format});
        }
        p->layout.draw(painter, t.origin, selected, selectable);
    }
    painter->restore();
}

namespace {

// The kind of place a paragraph stands in, as Qt measures a page's foot for
// it: the page's own text, or a table's cells of the same foot padding and
// rule. None for what stands deeper.
std::optional<std::pair<const void*, qreal>> lineKind(const QTextDocument* copy, const QTextBlock& b)
{
    QTextCursor in(b);
    QTextFrame* frame = in.currentFrame();
    if (frame == copy->rootFrame())
        return std::make_pair(static_cast<const void*>(frame), 0.0);
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table || table->parentFrame() != copy->rootFrame())
        return std::nullopt;
    const QTextTableCellFormat cf = table->cellAt(b.position()).format().toTableCellFormat();
    return std::make_pair(static_cast<const void*>(table), cf.bottomPadding() + cf.bottomBorder());
}

} // namespace

const TxPageLayout::Deepest& TxPageLayout::deepestLines() const
{
    ensureGaps();
    return m_deepest;
}

TxPageLayout::Deepest TxPageLayout::deepestLinesOf(const QTextDocument* copy)
{
    Deepest deepest;
    const qreal copyPage = std::max<qreal>(1.0, copy->pageSize().height());
    const qreal scale = WpDocument::deviceScale(copy);
    // The page's own text may reach the page less its margin, as Qt measures
    // it in whole device units. A table's cells Qt measures to a foot higher
    // by the table's margins, rules and paddings, which its lines tell.
    const QTextFrameFormat root = copy->rootFrame()->frameFormat();
    const auto whole = [scale](qreal v) { return std::round(v * scale); };
    const qreal bound = copyPage - whole(root.bottomMargin()) - whole(root.border()) - whole(root.padding());
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!b.isVisible() || !tl || tl->lineCount() == 0)
            continue;
        const auto kind = lineKind(copy, b);
        if (!kind)
            continue;
        const auto at = deepest.try_emplace(*kind, kind->first == copy->rootFrame() ? bound : 0.0).first;
        const qreal top = copy->documentLayout()->blockBoundingRect(b).top();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const qreal lineTop = top + line.y();
            const qreal foot = lineTop + breakHeight(line, b.blockFormat(), scale) - std::floor(lineTop / copyPage) * copyPage;
            // A line too tall for any page stands past the foot: it tells nothing.
            if (foot <= bound)
                at->second = std::max(at->second, foot);
        }
    }
    return deepest;
}

std::shared_ptr<const TxPageLayout::Moves> TxPageLayout::movesOf(const Typed& t) const
{
    auto m = std::make_shared<Moves>();
    const QTextDocument* copy = m_copy.get();
    const QAbstractTextDocumentLayout* laid = copy->documentLayout();
    const qreal scale = WpDocument::deviceScale(copy);
    const qreal top = t.page * m_copyPage;
    const qreal foot = top + m_copyPage;
    const QTextBlock copied = copy->findBlock(t.position);
    m->cellFrom = t.box.bottom();
    m->bound = foot - copy->rootFrame()->frameFormat().bottomMargin() * scale;
    const Deepest& deepest = deepestLines();
    const auto deepestFor = [&](const QTextBlock& b) {
        const auto key = lineKind(copy, b);
        const auto found = key ? deepest.find(*key) : deepest.end();
        return found == deepest.end() ? std::numeric_limits<qreal>::lowest() : top + found->second;
    };
    const auto lowestFoot = [&](const QTextBlock& b) {
        const QTextLayout* tl = b.layout();
        const int last = tl->lineCount() - 1;
        return laid->blockBoundingRect(b).top() + tl->lineAt(last).y() + breakHeight(tl->lineAt(last), b.blockFormat(), scale);
    };
    // A line of an exact height less than its font's stands above its box.
    const auto inkTop = [&](const QTextBlock& b) {
        const QTextLayout* tl = b.layout();
        const qreal line = tl && tl->lineCount() > 0 ? tl->lineAt(0).y() : 0.0;
        return laid->blockBoundingRect(b).top() + std::min<qreal>(0.0, line);
    };
    m->ownDeep = deepestFor(copied);
    m->typedTop = laid->blockBoundingRect(copied).top();
    m->scaling = scale;
    m->others = std::numeric_limits<qreal>::lowest();
    // What moves may not stand in a bordered or shaded frame, nor in a
    // bordered cell whose row Qt may stretch to the page's foot (the last on
    // the page, the next one overleaf) or whose rules reach into what stays,
    // nor in the row that grows: those borders stand where Qt works the rows
    // out again. A cell's shade is painted as its row grows. A row grown to
    // push the next one overleaf goes on pushing it when it moves down, and
    // lets it back when it moves up, which a page that gets shorter does not do.
    const auto plain = [](const QTextFrameFormat& f) {
        return f.background().style() == Qt::NoBrush
            && (f.border() <= 0 || f.borderStyle() == QTextFrameFormat::BorderStyle_None);
    };
    const auto bordered = [](QTextTableCellFormat cf) {
        cf.clearBackground();
        return WpDocument::cellShows(cf);
    };
    const auto plainCell = [](const QTextTableCellFormat& cf) {
        return cf.verticalAlignment() == QTextCharFormat::AlignNormal
            || cf.verticalAlignment() == QTextCharFormat::AlignTop;
    };
    const auto pushes = [](const QTextTableCellFormat& cf) {
        return cf.doubleProperty(WpDocument::PushGrowthProperty) != 0;
    };
    const auto lastOnPage = [&](QTextTable* table, int row) {
        return row + 1 < table->rows()
            && laid->blockBoundingRect(copy->findBlock(table->cellAt(row + 1, 0).firstPosition())).top() >= foot;
    };
    // A cell's rules stand half over its edges: the top one and the ends of
    // the side ones of a cell at the top of what moves reach into what stays.
    const auto reachesAbove = [&](const QTextTableCell& cell, const QTextTableCellFormat& cf) {
        const qreal widest = std::max({cf.topBorder(), cf.leftBorder(), cf.rightBorder()}) * scale;
        if (widest <= 0)
            return 0.0;
        const qreal cellTop = laid->blockBoundingRect(copy->findBlock(cell.firstPosition())).top() - cf.topPadding() * scale;
        return std::max(0.0, m->rowFrom - (cellTop - widest - scale));
    };
    QTextCursor at(const_cast<QTextDocument*>(copy));
    at.setPosition(t.position);
    QTextBlock after;
    if (auto* table = qobject_cast<QTextTable*>(at.currentFrame())) {
        if (table->parentFrame() != copy->rootFrame() || !plain(table->format()))
            return m;
        const QTextTableCell cell = table->cellAt(t.position);
        m->inCell = true;
        m->near = scale;
        m->rowTop = std::numeric_limits<qreal>::max();
        m->cellLeft = std::numeric_limits<qreal>::max();
        m->cellRight = std::numeric_limits<qreal>::lowest();
        m->rowFirst = std::numeric_limits<int>::max();
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell other = table->cellAt(cell.row(), c);
            if (other.column() != c)
                continue;
            const QTextTableCellFormat cf = other.format().toTableCellFormat();
            if (other.rowSpan() != 1 || !plainCell(cf) || pushes(cf))
                return m;
            if (bordered(cf)) {
                // Its rules move with its foot, unless Qt stretches it to the page's.
                if (lastOnPage(table, cell.row()))
                    return m;
                const qreal widest = std::max({cf.topBorder(), cf.bottomBorder(), cf.leftBorder(), cf.rightBorder()});
                m->rowRule = std::max(m->rowRule, widest * scale + 1.0 / m_scale);
            }
            const QTextBlock first = copy->findBlock(other.firstPosition());
            const QTextBlock last = copy->findBlock(other.lastPosition());
            const qreal cellFoot = laid->blockBoundingRect(last).bottom() + cf.bottomPadding() * scale;
            // Qt measures a cell to its last line's advance, not to its box.
            m->near = std::max(m->near, last.blockFormat().bottomMargin() * scale + scale);
            if (other == cell)
                m->own = cellFoot;
            else
                m->others = std::max(m->others, cellFoot);
            m->rowTop = std::min(m->rowTop, laid->blockBoundingRect(first).top() - cf.topPadding() * scale);
            m->rowFirst = std::min(m->rowFirst, other.firstPosition());
            m->rowLast = std::max(m->rowLast, other.lastPosition());
        }
        for (QTextBlock b = copy->findBlock(cell.firstPosition()); b.isValid() && b.position() <= cell.lastPosition();
             b = b.next()) {
            const QRectF box = laid->blockBoundingRect(b);
            m->cellLeft = std::min(m->cellLeft, box.left());
            m->cellRight = std::max(m->cellRight, box.right());
            if (b.position() >= t.position + t.copyLength && b.isVisible() && b.layout() && b.layout()->lineCount() > 0) {
                m->cellFrom = std::min(m->cellFrom, inkTop(b));
                Moves::Below rest;
                rest.position = b.position();
                rest.unitTop = inkTop(b);
                rest.room = deepestFor(b) - lowestFoot(b);
                m->rest.push_back(rest);
            }
        }
        // A glyph may stand past its paragraph's box: in a row without rules
        // or shades the cell takes the room up to halfway to its neighbours'
        // text, or the page's edge.
        bool plainRow = m->rowRule == 0;
        qreal leftWall = 0;
        qreal rightWall = copy->pageSize().width();
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell other = table->cellAt(cell.row(), c);
            plainRow = plainRow && other.format().background().style() == Qt::NoBrush;
            if (other.column() != c || other == cell)
                continue;
            for (QTextBlock b = copy->findBlock(other.firstPosition()); b.isValid() && b.position() <= other.lastPosition();
                 b = b.next()) {
                const QRectF box = laid->blockBoundingRect(b);
                if (c < cell.column())
                    leftWall = std::max(leftWall, (box.right() + m->cellLeft) / 2);
                else
                    rightWall = std::min(rightWall, (box.left() + m->cellRight) / 2);
            }
        }
        if (plainRow) {
            m->cellLeft = std::min(m->cellLeft, leftWall);
            m->cellRight = std::max(m->cellRight, rightWall);
        }
        if (m->rowTop < top)
            return m;
        m->spills = m->own > foot;
        m->rowFrom = std::max(m->own, m->others);
        after = copy->findBlock(m->rowLast).next();
    } else if (at.currentFrame() == copy->rootFrame()) {
        m->own = m->rowFrom = m->cellFrom;
        after = copy->findBlock(t.position + t.copyLength);
    } else {
        return m;
    }
    // Under it, each paragraph with its room, up to the first that cannot
    // move as it stands. Of the next page, the lowest first line that room at
    // this page's foot could take back.
    // Where Qt sets a paragraph again from when a page break moves: its row
    // of the page's own table (the whole table for its first row and those
    // it repeats), or the frame it stands in, or itself.
    const auto unitTop = [&](const QTextBlock& b) {
        QTextCursor in(b);
        QTextFrame* outer = nullptr;
        for (QTextFrame* f = in.currentFrame(); f && f != copy->rootFrame(); f = f->parentFrame())
            outer = f;
        if (!outer)
            return inkTop(b);
        const qreal frameTop = laid->frameBoundingRect(outer).top();
        auto* table = qobject_cast<QTextTable*>(outer);
        const int row = table ? table->cellAt(b.position()).row() : 0;
        if (!table || row <= table->format().headerRowCount())
            return std::min(frameTop, inkTop(b));
        qreal rowTop = inkTop(b);
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(row, c);
            const QTextBlock first = copy->findBlock(cell.firstPosition());
            const qreal padding = cell.format().toTableCellFormat().topPadding() * scale;
            rowTop = std::min({rowTop, laid->blockBoundingRect(first).top() - padding, inkTop(first)});
        }
        return rowTop;
    };
    m->belowFirst = after.isValid() ? after.position() : 0;
    qreal nextTop = -1;
    int seen = 0;
    for (QTextBlock b = after; b.isValid() && seen < 8; b = b.next()) {
        if (!b.isVisible() || !b.layout() || b.layout()->lineCount() == 0)
            continue;
        const QRectF box = laid->blockBoundingRect(b);
        const qreal line = b.layout()->lineAt(0).height();
        if (box.top() >= foot) {
            if (nextTop < 0) {
                nextTop = box.top();
                QTextCursor in(b);
                const QTextFrame* frame = in.currentFrame();
                const bool breaks = b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
                const bool tableBreaks = frame != copy->rootFrame() && frame->firstPosition() == b.position()
                    && (frame->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
                m->nextBreaks = breaks || tableBreaks;
            }
            else if (box.top() > nextTop + line)
                break;
            m->nextLine = m->nextLine > 0 ? std::min(m->nextLine, line) : line;
            ++seen;
            continue;
        }
        Moves::Below here;
        bool fits = box.bottom() <= foot && std::find(m_split.begin(), m_split.end(), b.position()) == m_split.end();
        QTextCursor in(b);
        for (QTextFrame* f = in.currentFrame(); fits && f && f != copy->rootFrame(); f = f->parentFrame()) {
            fits = plain(f->frameFormat());
            if (auto* table = qobject_cast<QTextTable*>(f)) {
                const QTextTableCell cell = table->cellAt(b.position());
                const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                const bool rules = bordered(cf);
                // Rules reaching a little into the paragraph's row move with
                // the band at its foot, which is painted with what moves.
                const qreal reach = rules ? reachesAbove(cell, cf) : 0.0;
                const bool high = reach > 0 && !(m->inCell && 4 * reach < m->rowFrom - m->rowTop);
                if (reach > 0 && !high)
                    m->rowRule = std::max(m->rowRule, reach + 1.0 / m_scale);
                fits = fits && plainCell(cf)
                    && !(rules && (lastOnPage(table, cell.row() + cell.rowSpan() - 1) || high));
                here.bordered = here.bordered || rules;
                here.pushes = here.pushes || pushes(cf);
            }
        }
        if (!fits) {
            m->stuck = b.position();
            m->stuckTop = unitTop(b);
            break;
        }
        here.position = b.position();
        here.next = b.position() + b.length();
        here.unitTop = unitTop(b);
        here.bottom = box.bottom();
        here.room = deepestFor(b) - lowestFoot(b);
        m->below.push_back(here);
    }
    // Qt measures a cell to its last line's advance, not to its box: the row
    // under it may start above the foot worked out for the paragraph's row.
    const qreal next = !m->below.empty() ? m->below.front().unitTop : m->stuck >= 0 ? m->stuckTop : m->rowFrom;
    m->rowFrom = std::min(m->rowFrom, next);
    m->possible = true;
    return m;
}

// Whether the lines the typed paragraph gained or lost can move what follows
// it on its page without moving anything onto another: if so, by how much.
bool TxPageLayout::moveFollowing(Typed& t) const
{
    if (!t.moves)
        t.moves = movesOf(t);
    const Moves& m = *t.moves;
    // The pages may wait from a height under the typed paragraph, a little
    // above it for the rules around what stands there. In sight, only while
    // the pages are made again after the edit: till then what waits shows as
    // it stood, moved, into the page's margin if it goes overleaf.
    t.waitsInSight = false;
    const auto mayWaitFrom = [&](qreal& waitFrom) {
        waitFrom -= 8.0 / m_scale;
        if (waitFrom <= t.box.bottom() + t.grown)
            return false;
        if (m_inSight.isValid() && viewY(waitFrom) > m_inSight.bottom() + PageGap)
            return true;
        t.waitsInSight = m_makeAfterEdits;
        return t.waitsInSight;
    };
    // A paragraph on a shade gains lines as tall as itself at most: its own
    // place carries the shade down beside them.
    if (!m.possible || (t.shaded && t.grown > t.box.height()))
        return false;
    if (t.grown > 0) {
        const QTextLine last = t.lastLine();
        const qreal foot = m.typedTop + last.y() + breakHeight(last, t.pieces.back()->format, m.scaling);
        if (foot > m.ownDeep)
            return false;
        // The rest of its cell runs on to the next page: the pages wait from
        // the first paragraph Qt would break, out of sight; its row and all
        // under it stand after that.
        const auto over = std::find_if(m.rest.begin(), m.rest.end(), [&](const Moves::Below& b) { return b.room < t.grown; });
        if (over != m.rest.end()) {
            // Its cell sets its row's foot, which goes with the rest of it.
            qreal waitFrom = over->unitTop + t.grown;
            if ((m.others > std::numeric_limits<qreal>::lowest() && m.own < m.others + m.near) || !mayWaitFrom(waitFrom))
                return false;
            t.rowGrown = t.grown;
            t.belowLast = -1;
            t.waitFrom = waitFrom;
            t.waitPosition = over->position;
            return true;
        }
    }
    if (m.spills)
        return false;
    qreal row = t.grown;
    if (m.inCell && m.others > std::numeric_limits<qreal>::lowest()) {
        // Too near the row's other cells' feet to tell which one sets its height.
        if (std::abs(m.own - m.others) < m.near || std::abs(m.own + t.grown - m.others) < m.near)
            return false;
        row = std::max(m.own + t.grown, m.others) - std::max(m.own, m.others);
    }
    // The row's shades and rules grow from its own lower half, repeated as
    // often as it takes: some of it must stand there.
    if (m.inCell && row + 2 * m.rowRule > m.rowFrom - m.rowTop && (m.rowFrom - m.rowTop) / 2 - m.rowRule < 1.0 / m_scale)
        return false;
    // Qt rounds a row's height: it moves by the lines' height only while the
    // same cell sets it, and the lines' height is whole.
    if (m.inCell && std::abs(row - std::round(row)) > 1.0 / 64)
        return false;
    if (m.inCell && m.others > std::numeric_limits<qreal>::lowest() && std::abs(row) > 1e-6
        && std::abs(row - t.grown) > 1e-6)
        return false;
    // What moves under the row: up to the first paragraph whose lines Qt
    // would set on the next page, or that cannot move as it stands.
    size_t cut = 0;
    for (; row != 0 && cut < m.below.size(); ++cut)
        if (row > m.below[cut].room || m.below[cut].bottom + row > m.bound)
            break;
    qreal below = -1;
    bool pushing = false;
    for (size_t i = 0; i < cut; ++i) {
        below = std::max(below, m.below[i].bottom);
        pushing = pushing || m.below[i].pushes;
    }
    const qreal was = below >= 0 ? below : std::max(m.own, m.others);
    const qreal end = below >= 0 ? below + row : std::max(m.own + t.grown, m.others);
    qreal waitFrom = std::numeric_limits<qreal>::max();
    int waitPosition = std::numeric_limits<int>::max();
    if (row != 0 && cut < m.below.size()) {
        waitFrom = m.below[cut].unitTop + row;
        waitPosition = m.below[cut].position;
    } else if (row != 0 && m.stuck >= 0) {
        waitFrom = m.stuckTop + row;
        waitPosition = m.stuck;
    }
    // Qt would bring the next page's first line back where it finds room,
    // and measures the room to a foot of its own.
    if (end < was && ((m.nextLine > 0 && !m.nextBreaks) || pushing)) {
        waitFrom = std::min(waitFrom, end);
        waitPosition = std::min(waitPosition, cut > 0 ? m.below[cut - 1].next : m.belowFirst);
    }
    if (waitPosition != std::numeric_limits<int>::max()) {
        // A row Qt would stretch to the page's foot over a row it sends
        // overleaf shows its rules there.
        bool stretched = false;
        for (size_t i = cut; i > 0 && m.below[i - 1].unitTop == m.below[cut - 1].unitTop; --i)
            stretched = stretched || m.below[i - 1].bordered;
        if (stretched || !mayWaitFrom(waitFrom))
            return false;
    } else if (end > was && end > m.bound) {
        return false;
    }
    t.rowGrown = row;
    t.belowLast = cut > 0 ? m.below[cut - 1].position : -1;
    t.waitFrom = waitFrom;
    t.waitPosition = waitPosition;
    return true;
}

qreal TxPageLayout::movedBy(const QPointF& p) const
{
    if (!m_typed || m_typed->grown == 0)
        return 0;
    const Typed& t = *m_typed;
    const Moves& m = *t.moves;
    if (p.y() < t.page * m_copyPage || p.y() >= (t.page + 1) * m_copyPage)
        return 0;
    if (p.y() >= m.rowFrom)
        return t.rowGrown;
    if (m.inCell && p.x() >= m.cellLeft && p.x() <= m.cellRight && p.y() >= m.cellFrom)
        return t.grown;
    return 0;
}

QPointF TxPageLayout::unmoved(const QPointF& q) const
{
    if (!m_typed || m_typed->grown == 0)
        return q;
    const Typed& t = *m_typed;
    const Moves& m = *t.moves;
    if (q.y() < t.page * m_copyPage || q.y() >= (t.page + 1) * m_copyPage)
        return q;
    if (q.y() >= m.rowFrom + t.rowGrown)
        return q - QPointF(0, t.rowGrown);
    if (m.inCell && q.x() >= m.cellLeft && q.x() <= m.cellRight && q.y() >= m.cellFrom + t.grown)
        return q - QPointF(0, t.grown);
    // Beside the grown cell, where its row grew: the row's foot.
    if (q.y() >= m.rowFrom)
        return QPointF(q.x(), m.rowFrom - 1);
    return q;
}

// The typed paragraph's page, with what its lines moved painted where they
// moved it: the rest of its cell, and what stands under its row, down to the
// page's margin; the row's shades as high as it grew, and those of the last
// row as far down as they went.
void TxPageLayout::paintMoved(QPainter* painter, int page, const PaintContext& onCopy) const
{
    const Typed& t = *m_typed;
    const Moves& m = *t.moves;
    QTextDocument* copy = m_copy.get();
    const qreal width = copy->pageSize().width();
    const qreal row = t.rowGrown;
    const auto band = [width](qreal from, qreal to) {
        return to > from ? QRegion(QRectF(0, from, width, to - from).toAlignedRect()) : QRegion();
    };
    const auto paint = [&](const QRegion& part, qreal by, int hideFrom = 0, int hideTo = -1) {
        if (part.isEmpty())
            return;
        std::vector<QTextBlock> hidden;
        for (QTextBlock b = copy->findBlock(hideFrom); b.isValid() && b.position() <= hideTo; b = b.next())
            if (b.isVisible()) {
                b.setVisible(false);
                hidden.push_back(b);
            }
        painter->save();
        painter->translate(0, by);
        WpDocument::paintPage(copy, painter, page, m_gaps, m_split, onCopy, &part);
        painter->restore();
        for (QTextBlock& b : hidden)
            b.setVisible(true);
    };
    const QRegion cell = m.inCell ? QRegion(QRectF(m.cellLeft, m.cellFrom, m.cellRight - m.cellLeft,
                                                   std::min(m.rowFrom, m.rowFrom + row - t.grown) - m.cellFrom)
                                                .toAlignedRect())
                                  : QRegion();
    // A rule at the row's foot moves with it: the band over it goes with what moves.
    const qreal rule = row != 0 ? m.rowRule : 0.0;
    paint(band(page * m_copyPage, (page + 1) * m_copyPage) - band(m.rowFrom + std::min<qreal>(row, 0) - rule, m.bound)
              - cell,
          0);
    // The row's shades and rules at its foot first: what moves in its cell
    // goes over them. Its lower part above its foot's rule holds only its
    // shades and side rules: a row grown taller than it is takes the lower
    // half of it again and again (the ink of the row above may reach into
    // its upper half).
    if (m.inCell && row > 0) {
        if (row + 2 * m.rowRule <= m.rowFrom - m.rowTop) {
            paint(band(m.rowFrom - row - rule, m.rowFrom), row, m.rowFirst, m.rowLast);
        } else {
            const qreal plain = (m.rowFrom - m.rowTop) / 2 - m.rowRule;
            for (qreal y = m.rowFrom - rule; y < m.rowFrom + row - rule; y += plain) {
                const qreal h = std::min(plain, m.rowFrom + row - rule - y);
                paint(band(m.rowFrom - rule - h, m.rowFrom - rule), y + h - (m.rowFrom - rule), m.rowFirst, m.rowLast);
            }
            paint(band(m.rowFrom - rule, m.rowFrom), row, m.rowFirst, m.rowLast);
        }
    }
    paint(cell, t.grown);
    // The shade the paragraph stands on goes on beside the lines it gained.
    if (t.shaded && t.grown > 0)
        paint(QRegion(QRectF(m.cellLeft, m.cellFrom - t.grown, m.cellRight - m.cellLeft, t.grown).toAlignedRect()),
              t.grown);
    // What waits in sight is shown as it stood, as far as the paper goes.
    const qreal foot = t.waitsInSight ? (page + 1) * m_copyPage : m.bound;
    paint(band(m.rowFrom, foot - std::max<qreal>(row, 0)), row);
    if (row < 0 && rule > 0)
        paint(band(m.rowFrom - rule, m.rowFrom), row, m.rowFirst, m.rowLast);
    if (row < 0)
        paint(band(m.bound + row, m.bound), 0, m.belowFirst, t.belowLast);
}

// ---------------------------------------------------------------- the document's lines

TxPageLayout::CopyBox TxPageLayout::copyBox(const QTextBlock& copied) const
{
    return boxIn(m_copy.get(), copied);
}

TxPageLayout::CopyBox TxPageLayout::boxIn(const QTextDocument* copy, const QTextBlock& copied)
{
    CopyBox box;
    box.rect = copy->documentLayout()->blockBoundingRect(copied);
    // The empty paragraph after a document's last table, which Qt lays out of
    // sight (the copy's table makes room for its line): it stands at the
    // margin, under the table, where typed text goes.
    if (copied != copy->lastBlock() || copied.length() != 1 || !copied.layout() || copied.layout()->lineCount() == 0)
        return box;
    for (QTextFrame* child : copy->rootFrame()->childFrames()) {
        if (child->lastPosition() != copied.position() - 1 || !qobject_cast<QTextTable*>(child))
            continue;
        const QRectF table = copy->documentLayout()->frameBoundingRect(child);
        const QTextLine line = copied.layout()->lineAt(0);
        const qreal left = copy->rootFrame()->frameFormat().leftMargin() / WpDocument::twipsToUnits(1.0);
        box.rect = QRectF(left, table.bottom() - line.height(), box.rect.width(), line.height());
        box.lineShift = QPointF(-line.x(), -line.y());
        box.outOfSight = true;
    }
    return box;
}

// The paragraphs of one frame or cell share its place, from which Qt measures
// each one's layout: it is looked up once for them all (a lookup for each of
// a long document's paragraphs cost the GUI thread milliseconds).
std::vector<TxPageLayout::CopyBox> TxPageLayout::boxesOf(const QTextDocument* copy, const QTextBlock& first)
{
    std::vector<CopyBox> boxes;
    boxes.reserve(copy->blockCount() - first.blockNumber());
    const QTextBlock last = copy->lastBlock();
    QPointF place;
    bool placed = false;
    for (QTextBlock copied = first; copied.isValid(); copied = copied.next()) {
        const QTextLayout* ctl = copied.layout();
        CopyBox box;
        if (ctl && placed && copied != last && copy->characterAt(copied.position() - 1) == QChar::ParagraphSeparator) {
            box.rect = ctl->boundingRect();
            box.rect.moveTopLeft(place + ctl->position());
        } else {
            box = boxIn(copy, copied);
            if (ctl) {
                place = copy->documentLayout()->blockBoundingRect(copied).topLeft() - ctl->position();
                placed = true;
            }
        }
        boxes.push_back(box);
    }
    return boxes;
}

bool TxPageLayout::mirrorLines(const std::vector<CopyBox>* made, int from)
{
    const QTextDocument* doc = document();
    QTextBlock copied = made ? m_copy->begin() : m_copy->findBlock(from);
    QTextBlock b = made ? doc->begin() : doc->findBlock(from);
    std::vector<CopyBox> own;
    if (!made || int(made->size()) != m_copy->blockCount()) {
        own = boxesOf(m_copy.get(), copied);
        made = &own;
    }
    size_t i = 0;
    for (; b.isValid() && copied.isValid(); b = b.next(), copied = copied.next(), ++i) {
        if (b.position() != copied.position())
            return false;
        const CopyBox& box = made->at(i);
        if (copied.layout())
            mirrorLayout(b, *copied.layout(), box.rect.topLeft() + box.lineShift, viewY(box.rect.top()));
    }
    return true;
}

// The document's paragraph gets the copy's lines, where the view shows them
// (measured from the paragraph's box): the same breaks, the same places.
void TxPageLayout::mirrorBlock(const QTextBlock& block, const QTextBlock& copied)
{
    if (!copied.layout())
        return;
    const CopyBox box = copyBox(copied);
    mirrorLayout(block, *copied.layout(), box.rect.topLeft() + box.lineShift, viewY(box.rect.top()));
}

// The lines of a layout in the copy (origin: what they are measured from there;
// top: the paragraph's top in the view).
void TxPageLayout::mirrorLayout(const QTextBlock& block, const QTextLayout& model, QPointF origin, qreal top)
{
    QTextLayout* tl = block.layout();
    const QTextLayout* ctl = &model;
    if (!tl || !block.isVisible())
        return;
    const int lines = ctl->lineCount();
    bool same = tl->lineCount() == lines;
    for (int i = 0; same && i < lines; ++i) {
        const QTextLine line = tl->lineAt(i);
        const QTextLine model = ctl->lineAt(i);
        // A line keeps its place in 64ths of a pixel, cut short: a place
        // between two is no change (it was laid out again at every pause).
        same = line.textStart() == model.textStart() && line.textLength() == model.textLength()
            && std::abs(line.y() - (viewY(origin.y() + model.y()) - top)) < 1.0 / 64 + 0.001
            && std::abs(line.x() - model.x() * m_scale) < 1.0 / 64 + 0.001;
    }
    if (same)
        return;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(block.blockFormat().alignment());
    // Whether each line took the copy's characters.
    const auto layOut = [&](QTextOption::WrapMode wrap) {
        option.setWrapMode(wrap);
        tl->setTextOption(option);
        bool exact = true;
        tl->beginLayout();
        for (int i = 0; i < lines; ++i) {
            const QTextLine model = ctl->lineAt(i);
            QTextLine line = tl->createLine();
            if (!line.isValid())
                break;
            // Qt fills a line with so many glyph places, not characters (a
            // tab, a space, a ligature count otherwise), and within a width:
            // the fewest places that take the copy's characters, in a width
            // that holds them (the document's fonts, set for the screen, run
            // a little wider than the copy's). The copy's paragraph laid out
            // alone can end its last line with one more place, of no character.
            const int left = block.length() - 1 + int(tl->preeditAreaText().size()) - model.textStart();
            const int wanted = std::min(model.textLength(), std::max(left, 0));
            qreal width = model.width() * m_scale;
            const auto fill = [&](int columns) {
                line.setNumColumns(columns, width);
                return line.textLength();
            };
            // Each fill lays the line out: it is asked again only after a change.
            int most = 2 * wanted + 16;
            bool tooFew = fill(most) < wanted;
            for (int tries = 0; tries < 4 && tooFew; ++tries) {
                width *= 1.25;
                tooFew = fill(most) < wanted;
            }
            // Tabs reach the document's own stops, which can stand far wider
            // apart than the copy's, and a symbol a font lacks can take many
            // places: the line takes its characters anyway.
            if (tooFew) {
                width = 1.0e6;
                tooFew = fill(most) < wanted;
            }
            while (tooFew && most < 64 * wanted + 1024) {
                most *= 2;
                tooFew = fill(most) < wanted;
            }
            int low = 0;
            int high = most;
            while (low < high) {
                const int middle = (low + high) / 2;
                if (fill(middle) < wanted)
                    low = middle + 1;
                else
                    high = middle;
            }
            // Qt ends a line with the spaces after it, unless a tab filled it
            // to its end: the copy's tab did, a line as wide as the tab's end does.
            if (fill(low) > wanted) {
                const qreal was = width;
                qreal narrow = 0;
                qreal wide = width;
                bool found = false;
                for (int tries = 0; tries < 40 && !found; ++tries) {
                    width = (narrow + wide) / 2;
                    const int got = fill(most);
                    found = got == wanted;
                    (got < wanted ? narrow : wide) = width;
                }
                if (found)
                    low = most;
                else
                    width = was;
            }
            exact = fill(low) == wanted && exact;
            line.setPosition(QPointF(model.x() * m_scale, viewY(origin.y() + model.y()) - top));
        }
        tl->endLayout();
        return exact;
    };
    // A word longer than its line the copy broke where the document's wider
    // fonts break it elsewhere: its lines break anywhere then.
    if (!layOut(QTextOption::WrapAtWordBoundaryOrAnywhere))
        layOut(QTextOption::WrapAnywhere);
}

// ---------------------------------------------------------------- geometry

QSizeF TxPageLayout::pageSize() const
{
    if (!ensureCopy())
        return QSizeF(WpDocument::twipsToUnits(m_page.width), WpDocument::twipsToUnits(m_page.height));
    return QSizeF(m_copy->pageSize().width() * m_scale, m_copyPage * m_scale);
}

qreal TxPageLayout::pagePitch() const
{
    return pageSize().height() + PageGap;
}

int TxPageLayout::pageAt(qreal y) const
{
    return std::max(0, int(std::floor(y / pagePitch())));
}

qreal TxPageLayout::viewY(qreal copyY) const
{
    const int page = std::max(0, int(std::floor(copyY / m_copyPage)));
    return copyY * m_scale + page * PageGap;
}

QPointF TxPageLayout::toView(const QPointF& copyPoint, bool moved) const
{
    return QPointF(copyPoint.x() * m_scale, viewY(copyPoint.y() + (moved ? movedBy(copyPoint) : 0.0)));
}

QRectF TxPageLayout::toView(const QRectF& copyRect, bool moved) const
{
    const QPointF first = copyRect.topLeft();
    const QPointF last(copyRect.left(), std::max(copyRect.top(), copyRect.bottom() - 1.0));
    const qreal top = viewY(first.y() + (moved ? movedBy(first) : 0.0));
    const qreal bottom = viewY(last.y() + (moved ? movedBy(last) : 0.0)) + m_scale;
    return QRectF(copyRect.left() * m_scale, top, copyRect.width() * m_scale, std::max<qreal>(0.0, bottom - top));
}

// A point in the grey between two pages stands for the nearer page's edge.
QPointF TxPageLayout::toCopy(const QPointF& viewPoint) const
{
    const qreal pitch = pagePitch();
    const qreal height = m_copyPage * m_scale;
    int page = std::max(0, int(std::floor(viewPoint.y() / pitch)));
    qreal within = std::max<qreal>(0.0, viewPoint.y() - page * pitch);
    if (within >= height) {
        if (within - height > PageGap / 2.0) {
            ++page;
            within = 0;
        } else {
            within = height - m_scale;
        }
    }
    return QPointF(viewPoint.x() / m_scale, page * m_copyPage + within / m_scale);
}

int TxPageLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    if (!ensureCopy())
        return -1;
    const QPointF at = toCopy(point);
    settleBelow(at.y());
    if (!ensureCopy())
        return -1;
    // Beside the typed paragraph's lines, as well as on them, where the copy
    // finds the paragraph (past the end of a line set right, say): its lines
    // are the typed ones.
    bool onTyped = m_typed && m_typed->shownBox().contains(at);
    if (m_typed && !onTyped && at.y() >= m_typed->shownBox().top() && at.y() < m_typed->shownBox().bottom()) {
        // Beside a line the paragraph gained, the copy's last line stands for it.
        const QPointF probe(at.x(), std::min(at.y(), m_typed->box.bottom() - 1.0));
        const int copied = m_copy->documentLayout()->hitTest(unmoved(probe), Qt::FuzzyHit);
        onTyped = copied >= m_typed->position && copied < m_typed->position + m_typed->copyLength;
    }
    if (onTyped) {
        const QPointF p = at - m_typed->origin;
        for (const auto& piece : m_typed->pieces) {
            const QTextLayout& tl = piece->layout;
            const bool lastPiece = piece == m_typed->pieces.back();
            for (int i = 0; i < tl.lineCount(); ++i) {
                const QTextLine line = tl.lineAt(i);
                if (p.y() >= line.y() + line.height() && (i + 1 < tl.lineCount() || !lastPiece))
                    continue;
                if (accuracy == Qt::ExactHit && (p.x() < line.x() || p.x() > line.x() + line.naturalTextWidth()))
                    return -1;
                return m_typed->position + piece->start + std::min(line.xToCursor(p.x()), piece->length);
            }
        }
    }
    const int position = m_copy->documentLayout()->hitTest(unmoved(at), accuracy);
    return position < 0 ? position : std::min(toDocumentPosition(position), document()->characterCount() - 1);
}

int TxPageLayout::pageCount() const
{
    if (ensureCopy())
        settleFrom(std::numeric_limits<int>::max());
    ensureCopy();
    return m_pages;
}

// While pages wait for the typed paragraph, their count is the one before it.
QSizeF TxPageLayout::documentSize() const
{
    const QSizeF page = pageSize();
    return QSizeF(page.width(), m_pages * (page.height() + PageGap) - PageGap);
}

QRectF TxPageLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!ensureCopy() || !block.isValid() || block.document() != document())
        return QRectF();
    settleFrom(toCopyPosition(block.position()));
    if (!ensureCopy())
        return QRectF();
    if (m_typed && block.position() >= m_typed->position && block.position() <= m_typed->position + m_typed->text.size()) {
        const Typed::Piece& p = m_typed->pieceAt(block.position() - m_typed->position);
        if (m_typed->position + p.start == block.position())
            return toView(m_typed->pieceBox(p), false);
    }
    const int position = toCopyPosition(block.position());
    const QTextBlock copied = m_copy->findBlock(position);
    if (!copied.isValid() || copied.position() != position)
        return QRectF();
    return toView(copyBox(copied).rect);
}

QRectF TxPageLayout::frameBoundingRect(QTextFrame* frame) const
{
    if (!ensureCopy())
        return QRectF();
    if (!frame || frame == document()->rootFrame())
        return QRectF(QPointF(0, 0), documentSize());
    settleFrom(toCopyPosition(frame->lastPosition()));
    if (!ensureCopy())
        return QRectF();
    const int first = toCopyPosition(frame->firstPosition());
    const int last = toCopyPosition(frame->lastPosition());
    QTextCursor at(m_copy.get());
    at.setPosition(std::min(first, m_copy->characterCount() - 1));
    for (QTextFrame* copied = at.currentFrame(); copied; copied = copied->parentFrame())
        if (copied->firstPosition() == first && copied->lastPosition() == last)
            return toView(m_copy->documentLayout()->frameBoundingRect(copied));
    return QRectF();
}

QRectF TxPageLayout::characterRect(int position) const
{
    if (!ensureCopy())
        return QRectF();
    settleFrom(toCopyPosition(position));
    if (!ensureCopy())
        return QRectF();
    if (m_typed && position >= m_typed->position && position <= m_typed->position + m_typed->text.size()) {
        const Typed::Piece& p = m_typed->pieceAt(position - m_typed->position);
        const int inBlock = position - m_typed->position - p.start;
        const QTextLine line = p.layout.lineForTextPosition(inBlock);
        if (!line.isValid())
            return QRectF();
        const qreal left = line.cursorToX(inBlock);
        const qreal right = inBlock < p.length ? line.cursorToX(inBlock + 1) : left;
        const QPointF topLeft = toView(m_typed->origin + QPointF(left, line.y()), false);
        return QRectF(topLeft, QSizeF((right - left) * m_scale, line.height() * m_scale));
    }
    position = toCopyPosition(position);
    const QTextBlock copied = m_copy->findBlock(position);
    if (!copied.isValid() || !copied.layout())
        return QRectF();
    const int inBlock = position - copied.position();
    const QTextLine line = copied.layout()->lineForTextPosition(inBlock);
    if (!line.isValid())
        return QRectF();
    const CopyBox box = copyBox(copied);
    const QPointF origin = box.rect.topLeft() + box.lineShift;
    const qreal left = line.cursorToX(inBlock);
    const qreal right = inBlock < copied.length() - 1 ? line.cursorToX(inBlock + 1) : left;
    const QPointF topLeft = toView(QPointF(origin.x() + left, origin.y() + line.y()));
    return QRectF(topLeft, QSizeF((right - left) * m_scale, line.height() * m_scale));
}

qreal TxPageLayout::characterBaseline(int position) const
{
    if (!ensureCopy())
        return 0;
    settleFrom(toCopyPosition(position));
    if (!ensureCopy())
        return 0;
    if (m_typed && position >= m_typed->position && position <= m_typed->position + m_typed->text.size()) {
        const Typed::Piece& p = m_typed->pieceAt(position - m_typed->position);
        const QTextLine line = p.layout.lineForTextPosition(position - m_typed->position - p.start);
        return line.isValid() ? line.ascent() * m_scale : 0;
    }
    position = toCopyPosition(position);
    const QTextBlock copied = m_copy->findBlock(position);
    if (!copied.isValid() || !copied.layout())
        return 0;
    const QTextLine line = copied.layout()->lineForTextPosition(position - copied.position());
    return line.isValid() ? line.ascent() * m_scale : 0;
}

// ---------------------------------------------------------------- painting

void TxPageLayout::draw(QPainter* painter, const PaintContext& context)
{
    // The view leaves its background to this (each pixel filled once).
    const auto noPages = [&] {
        if (context.clip.isValid())
            painter->fillRect(context.clip, context.palette.window());
    };
    if (!ensureCopy())
        return noPages();
    const QSizeF page = pageSize();
    const qreal pitch = page.height() + PageGap;
    const QRectF all(QPointF(0, 0), documentSize());
    const QRectF clip = context.clip.isValid() ? context.clip : all;
    // What waits for the typed paragraph is laid out before it is painted.
    if (m_typed && m_typed->waits() && !m_typed->waitsInSight && clip.bottom() >= viewY(m_typed->waitFrom)) {
        carryTyped();
        if (!ensureCopy())
            return noPages();
    }
    m_painted = clip;
    const int first = std::max(0, int(std::floor(clip.top() / pitch)));
    const int last = std::min(m_pages - 1, int(std::floor(clip.bottom() / pitch)));
    // The desk around the sheets; each sheet is filled white as it is painted
    // (over the desk's pixels its edges only partly cover).
    QRegion desk(clip.toAlignedRect());
    for (int k = first; k <= last; ++k)
        desk -= QRect(QPoint(0, int(std::ceil(k * pitch))),
                      QPoint(int(std::floor(page.width())) - 1, int(std::floor(k * pitch + page.height())) - 1));
    for (const QRect& r : desk)
        painter->fillRect(r, context.palette.window());
    ensureGaps();
    PaintContext onCopy;
    onCopy.cursorPosition = context.cursorPosition;
    onCopy.selections = context.selections;
    if (m_typed) {
        // The copy's positions after the typed paragraph; its own caret and selection are painted with it.
        const int end = m_typed->position + int(m_typed->text.size());
        const bool caretInTyped = context.cursorPosition >= m_typed->position && context.cursorPosition <= end;
        onCopy.cursorPosition = caretInTyped ? -1 : toCopyPosition(context.cursorPosition);
        // Qt paints a selection on the copy by its positions alone (a cursor of
        // the document marks no cells of the copy's tables): the positions move
        // as they stand, on a plain text as long, which sets them as given.
        if (!m_positions || m_positions->characterCount() < m_copy->characterCount() + 1) {
            m_positions = std::make_unique<QTextDocument>();
            m_positions->setPlainText(QString(m_copy->characterCount() * 2, QLatin1Char(' ')));
        }
        for (Selection& sel : onCopy.selections) {
            // Its ends as Qt paints them (a selection across cells runs from cell edges).
            int from = sel.cursor.selectionStart();
            int to = sel.cursor.selectionEnd();
            if (sel.cursor.position() < sel.cursor.anchor())
                std::swap(from, to);
            QTextCursor mapped(m_positions.get());
            mapped.setPosition(toCopyPosition(from));
            mapped.setPosition(toCopyPosition(to), QTextCursor::KeepAnchor);
            sel.cursor = mapped;
        }
    }
    // A caret Qt would paint out of sight is painted where the view shows its paragraph.
    QRectF caret;
    if (onCopy.cursorPosition >= 0 && copyBox(m_copy->findBlock(onCopy.cursorPosition)).outOfSight) {
        caret = characterRect(context.cursorPosition);
        caret.setWidth(1);
        onCopy.cursorPosition = -1;
    }
    for (int k = first; k <= last; ++k) {
        const QRectF sheet(0, k * pitch, page.width(), page.height());
        painter->fillRect(sheet, Qt::white);
        painter->save();
        painter->setClipRect(sheet.intersected(clip), Qt::IntersectClip);
        painter->translate(0, k * pitch);
        painter->scale(m_scale, m_scale);
        // The typed paragraph goes under what the page paints over its text
        // (the borders), in the place of the copy's paragraphs it stands for.
        std::vector<QTextBlock> hidden;
        if (m_typed && m_typed->page == k) {
            for (QTextBlock b = m_copy->findBlock(m_typed->position);
                 b.isValid() && b.position() < m_typed->position + m_typed->copyLength; b = b.next()) {
                b.setVisible(false);
                hidden.push_back(b);
            }
            if (!m_typed->shaded)
                paintTyped(painter, k, context, false);
        }
        if (m_typed && m_typed->page == k && m_typed->grown != 0)
            paintMoved(painter, k, onCopy);
        else
            WpDocument::paintPage(m_copy.get(), painter, k, m_gaps, m_split, onCopy);
        if (!hidden.empty()) {
            if (m_typed->shaded)
                paintTyped(painter, k, context, false);
            for (QTextBlock& b : hidden)
                b.setVisible(true);
            paintTyped(painter, k, context, true);
        }
        painter->restore();
    }
    if (caret.isValid())
        painter->fillRect(caret, context.palette.text());
}
