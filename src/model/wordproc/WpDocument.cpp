#include "model/wordproc/WpDocument.h"

#include "model/wordproc/WpFonts.h"
#include "model/wordproc/WpSymbolFont.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QPageSize>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <memory>

namespace WpDocument {

namespace {

constexpr int PageWidthProperty = QTextFormat::UserProperty + 0x2210;
constexpr int PageHeightProperty = PageWidthProperty + 1;
constexpr int PageLeftProperty = PageWidthProperty + 2;
constexpr int PageTopProperty = PageWidthProperty + 3;
constexpr int PageRightProperty = PageWidthProperty + 4;
constexpr int PageBottomProperty = PageWidthProperty + 5;
// A section (a heading and the rows up to the next) no taller than this share
// of the page's text goes whole to the next page rather than being parted.
constexpr qreal ShortSectionShare = 0.25;

qreal layoutDpi()
{
    // The resolution QTextDocument lays out and prints with when it has no paint device.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

// The print copy is laid out on a device of one dot per twip: at the screen's
// resolution Qt rounds every font to whole pixels (9.5 pt set as 9.75 pt) and
// every line to whole pixels, so lines and page breaks fell elsewhere than in
// a word processor reading the same file.
constexpr int PrintDpi = 1440;

QPaintDevice* printDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = int(std::lround(PrintDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace

qreal deviceScale(const QTextDocument* doc)
{
    const QPaintDevice* device = doc->documentLayout()->paintDevice();
    return device ? device->logicalDpiY() / layoutDpi() : 1.0;
}

bool cellShows(const QTextTableCellFormat& cf)
{
    if (cf.background().style() != Qt::NoBrush)
        return true;
    for (const int side : {QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                           QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder})
        if (cf.doubleProperty(side) > 0
            && cf.intProperty(side + (QTextFormat::TableCellTopBorderStyle - QTextFormat::TableCellTopBorder))
                   != QTextFrameFormat::BorderStyle_None)
            return true;
    return false;
}

qreal twipsToUnits(qreal twips)
{
    return twips * layoutDpi() / 1440.0;
}

qreal unitsToTwips(qreal units)
{
    return units * 1440.0 / layoutDpi();
}

void applyPageFormat(QTextDocument* doc, const PageSetup& page)
{
    QTextFrame* root = doc->rootFrame();
    QTextFrameFormat ff = root->frameFormat();
    ff.setProperty(PageWidthProperty, page.width);
    ff.setProperty(PageHeightProperty, page.height);
    ff.setProperty(PageLeftProperty, page.left);
    ff.setProperty(PageTopProperty, page.top);
    ff.setProperty(PageRightProperty, page.right);
    ff.setProperty(PageBottomProperty, page.bottom);
    ff.setLeftMargin(twipsToUnits(page.left));
    ff.setTopMargin(twipsToUnits(page.top));
    ff.setRightMargin(twipsToUnits(page.right));
    ff.setBottomMargin(twipsToUnits(page.bottom));
    // Setting the same format again would still add an undo step.
    if (ff != root->frameFormat())
        root->setFrameFormat(ff);
}

void applyPage(QTextDocument* doc, const PageSetup& page, bool paginate)
{
    applyPageFormat(doc, page);
    const qreal w = twipsToUnits(page.width);
    const QSizeF size(w, paginate ? twipsToUnits(page.height) : qreal(-1));
    if (doc->pageSize() != size)
        doc->setPageSize(size);
}

PageSetup page(const QTextDocument* doc)
{
    PageSetup p;
    const QTextFrameFormat ff = doc->rootFrame()->frameFormat();
    if (!ff.hasProperty(PageWidthProperty))
        return p;
    p.width = ff.intProperty(PageWidthProperty);
    p.height = ff.intProperty(PageHeightProperty);
    p.left = ff.intProperty(PageLeftProperty);
    p.top = ff.intProperty(PageTopProperty);
    p.right = ff.intProperty(PageRightProperty);
    p.bottom = ff.intProperty(PageBottomProperty);
    return p;
}

CopyKeeps CopyKeeps::of(const QTextDocument* doc)
{
    CopyKeeps k;
    k.option = doc->defaultTextOption();
    k.indent = doc->indentWidth();
    k.font = doc->defaultFont();
    k.resources = doc->resourceProvider();
    k.root = doc->rootFrame()->frameFormat();
    for (const QTextFormat& f : doc->allFormats()) {
        if (!f.isImageFormat())
            continue;
        const QUrl name(f.toImageFormat().name());
        const QVariant image = doc->resource(QTextDocument::ImageResource, name);
        if (image.isValid())
            k.images.emplace_back(name, image);
    }
    k.first = CopyKeeps::EmptyFirst::of(doc);
    return k;
}

CopyKeeps::EmptyFirst CopyKeeps::EmptyFirst::of(const QTextDocument* doc)
{
    EmptyFirst e;
    const QTextBlock first = doc->begin();
    if (first.length() != 1)
        return e;
    e.empty = true;
    e.format = first.blockFormat();
    e.format.clearProperty(QTextFormat::ObjectIndex);
    e.chars = first.charFormat();
    if (QTextList* list = first.textList()) {
        e.listed = true;
        e.list = list->format();
        e.listGoesOn = first.next().textList() == list;
    }
    return e;
}

void CopyKeeps::EmptyFirst::giveTo(QTextDocument* copy) const
{
    const QTextBlock first = copy->begin();
    if (!empty || first.length() != 1)
        return;
    QTextCursor start(copy);
    start.setBlockFormat(format);
    start.setBlockCharFormat(chars);
}

void CopyKeeps::EmptyFirst::giveListTo(QTextDocument* copy) const
{
    const QTextBlock first = copy->begin();
    if (!empty || !listed || first.length() != 1 || first.textList())
        return;
    if (QTextList* next = first.next().textList(); listGoesOn && next)
        next->add(first);
    else
        QTextCursor(copy).createList(list);
}

void CopyKeeps::giveTo(QTextDocument* copy) const
{
    copy->setDefaultTextOption(option);
    copy->setIndentWidth(indent);
    copy->setDefaultFont(font);
    copy->setResourceProvider(resources);
    copy->rootFrame()->setFrameFormat(root);
    for (const auto& [name, image] : images)
        copy->addResource(QTextDocument::ImageResource, name, image);
}

std::unique_ptr<QTextDocument> cloned(const QTextDocument* doc)
{
    // Qt clones a document with no text by giving its paragraph the
    // original's format, a list's object number with it, which the clone
    // lacks: it crashes. Such a copy is made here.
    std::unique_ptr<QTextDocument> copy;
    if (doc->isEmpty()) {
        copy = std::make_unique<QTextDocument>();
        CopyKeeps::of(doc).giveTo(copy.get());
        copy->setPageSize(doc->pageSize());
        copy->setMetaInformation(QTextDocument::DocumentTitle, doc->metaInformation(QTextDocument::DocumentTitle));
        copy->setMetaInformation(QTextDocument::DocumentUrl, doc->metaInformation(QTextDocument::DocumentUrl));
    } else {
        copy.reset(doc->clone());
    }
    const CopyKeeps::EmptyFirst first = CopyKeeps::EmptyFirst::of(doc);
    first.giveTo(copy.get());
    first.giveListTo(copy.get());
    return copy;
}

int pageCount(const QTextDocument* doc)
{
    return printedPages(printCopy(doc, page(doc)).get());
}

bool isOrnament(const QTextBlockFormat& format)
{
    // The themes' monogram: the owner's initials drawn as a sign, not words of the text.
    return format.stringProperty(ParagraphStyleProperty).compare(QLatin1String("initials"), Qt::CaseInsensitive) == 0;
}

bool keepsRowTogether(QTextTable* table, int row)
{
    return table->cellAt(row, 0).format().boolProperty(KeepTogetherProperty);
}

RowReach rowReach(QTextTable* table, int row)
{
    auto unreached = [&](int column) {
        const QTextTableCell cell = table->cellAt(row, column);
        return cell.format().boolProperty(RowGapProperty) && cell.columnSpan() <= 1 && cell.row() == row
            && cell.firstCursorPosition().position() == cell.lastCursorPosition().position();
    };
    RowReach reach{0, table->columns()};
    while (reach.end > 1 && unreached(reach.end - 1))
        --reach.end;
    while (reach.first + 1 < reach.end && unreached(reach.first))
        ++reach.first;
    return reach;
}

namespace {

void collectTables(QTextFrame* frame, std::vector<QTextTable*>& out)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            out.push_back(table);
        collectTables(child, out);
    }
}

// Where a row starts, where its text starts and where it ends on the laid-out
// pages, in device units; false for a row without a cell of its own (all
// spanned from above). A line that does not fit at a page foot moves to the
// next page but leaves its paragraph's box where it was: the lines count.
struct RowExtent {
    qreal top = 0;         // the row's upper edge
    qreal firstLine = 0;   // the lowest of its cells' first lines: where the row shows
    qreal bottom = 0;      // the foot of its lowest line that shows
};

qreal lineTop(const QTextDocument* doc, const QTextBlock& block, int line)
{
    const qreal top = doc->documentLayout()->blockBoundingRect(block).top();
    const QTextLayout* layout = block.layout();
    return layout->lineCount() > line ? top + layout->lineAt(line).y() : top;
}

qreal blockFoot(const QTextDocument* doc, const QTextBlock& block)
{
    const QRectF rect = doc->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0)
        return rect.bottom();
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    return std::max(rect.bottom(), rect.top() + last.y() + last.height());
}

bool blockShows(const QTextBlock& block);

// The foot of the last paragraph of a cell that puts anything on paper: a
// blank paragraph after the text that falls over a page's foot parts nothing
// a reader sees. A cell with a border or a shade shows to its end.
qreal cellFoot(const QTextDocument* doc, const QTextTableCell& cell)
{
    const QTextBlock first = doc->findBlock(cell.firstPosition());
    QTextBlock last = doc->findBlock(cell.lastPosition());
    if (!cellShows(cell.format().toTableCellFormat()))
        while (last.isValid() && last != first && !blockShows(last))
            last = last.previous();
    return blockFoot(doc, last.isValid() ? last : first);
}

bool rowExtent(const QTextDocument* doc, QTextTable* table, int row, RowExtent* e)
{
    bool any = false;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        if (cell.row() != row || cell.column() != c)
            continue;
        const QTextBlock first = doc->findBlock(cell.firstPosition());
        const qreal padding = cell.format().toTableCellFormat().topPadding() * deviceScale(doc);
        // Qt keeps positions in 64ths of a device unit.
        const qreal top = std::round((doc->documentLayout()->blockBoundingRect(first).top() - padding) * 64.0) / 64.0;
        const qreal line = lineTop(doc, first, 0);
        const qreal bottom = cellFoot(doc, cell);
        e->top = any ? std::min(e->top, top) : top;
        e->firstLine = any ? std::max(e->firstLine, line) : line;
        e->bottom = any ? std::max(e->bottom, bottom) : bottom;
        any = true;
    }
    return any;
}

struct PageGeometry {
    qreal height = 0;   // of a page, in device units
    qreal top = 0;      // margins, in device units
    qreal bottom = 0;
    qreal scale = 1;    // device units per format unit

    int pageOf(qreal y) const { return int(std::floor((y + 0.5) / height)); }
    bool atPageHead(qreal y) const { return y <= pageOf(y) * height + top + scale; }
    // The foot of the text area of the page `y` is on.
    qreal foot(qreal y) const { return (pageOf(y) + 1) * height - bottom; }
    // Whether what runs from `from` to `to`, over however many pages, would
    // fit on one page: the margins between its pages do not count.
    bool fitsOnAPage(qreal from, qreal to, qreal share = 1.0) const
    {
        const qreal margins = (pageOf(to - 1.0) - pageOf(from)) * (top + bottom);
        return to - from - margins < (height - top - bottom) * share;
    }
};

bool pageGeometry(QTextDocument* doc, PageGeometry* g)
{
    g->height = doc->pageSize().height();
    const QTextFrameFormat rootFormat = doc->rootFrame()->frameFormat();
    g->scale = deviceScale(doc);
    g->top = rootFormat.topMargin() * g->scale;
    g->bottom = rootFormat.bottomMargin() * g->scale;
    if (g->height <= 0 || g->height - g->top - g->bottom <= 0)
        return false;
    doc->documentLayout()->documentSize();   // lays the whole document out
    return true;
}

// The page geometry and every table, nested ones too, of a laid-out copy.
// False when the copy has no pages.
bool pagesAndTables(QTextDocument* doc, PageGeometry* g, std::vector<QTextTable*>* tables)
{
    if (!pageGeometry(doc, g))
        return false;
    collectTables(doc->rootFrame(), *tables);
    return true;
}

// Takes back what the cells of the rows from `position` on grew by to push the
// rows below them to the next page, and the page breaks the copy set after
// it: whatever moves, all after it moves too, so a growth made before no
// longer ends at a page foot and would stand as a gap, and a break would part
// what moves together (a chain of rows or paragraphs keeps together on the
// next page). The moves after it make the growths and breaks anew.
void takeBackPushes(QTextDocument* doc, int position)
{
    QTextCursor cursor(doc);
    for (QTextBlock b = doc->findBlock(position).next(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (!f.boolProperty(MovedBreakProperty))
            continue;
        f.setPageBreakPolicy(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
        f.clearProperty(MovedBreakProperty);
        cursor.setPosition(b.position());
        cursor.setBlockFormat(f);
    }
    std::vector<QTextTable*> tables;
    collectTables(doc->rootFrame(), tables);
    for (QTextTable* table : tables) {
        QTextTableFormat tf = table->format();
        if (table->firstPosition() > position && tf.boolProperty(MovedBreakProperty)) {
            tf.setPageBreakPolicy(tf.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
            tf.clearProperty(MovedBreakProperty);
            table->setFormat(tf);
        }
    }
    for (QTextTable* table : tables)
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c || cell.firstPosition() < position)
                    continue;
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                const qreal grown = cf.doubleProperty(PushGrowthProperty);
                if (grown == 0)
                    continue;
                cf.setBottomPadding(cf.bottomPadding() - grown);
                cf.clearProperty(PushGrowthProperty);
                cell.setFormat(cf);
            }
}

// Where a row starts in the document: its first cell's text.
int rowPosition(QTextTable* table, int r)
{
    int position = table->lastPosition();
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        if (cell.row() == r)
            position = std::min(position, cell.firstPosition());
    }
    return position;
}

// Moves a row that starts at `top` on its page to the next page, as a word
// processor does: the row above grows to the foot of the page (a first row
// takes its table along). False when it cannot be moved.
bool pushRowToNextPage(QTextTable* table, int r, qreal top, const PageGeometry& g)
{
    if (r == 0) {
        QTextTableFormat tf = table->format();
        if (tf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            return false;
        takeBackPushes(table->document(), table->firstPosition());
        tf.setPageBreakPolicy(tf.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        tf.setProperty(MovedBreakProperty, true);
        table->setFormat(tf);
        return true;
    }
    // Qt drops a row to the next page once each of its cells' text starts at
    // or past the foot of the text area, and lays a cell's lines out above its
    // bottom padding: grown to the foot, the row above ended on the very edge
    // where its own last line goes over too, and a rounding sent it overleaf
    // with what it grew by, a band at the next page's head. Where each cell of
    // the row has room above its text (a padding, a space before), the row
    // above stops short of the foot by half of it, half a point at most (the
    // band painted blank still reaches the foot), and the row goes over all
    // the same.
    QTextDocument* doc = table->document();
    qreal room = -1;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        if (cell.row() != r || cell.column() != c)
            continue;
        const qreal above = lineTop(doc, doc->findBlock(cell.firstPosition()), 0) - top;
        room = room < 0 ? above : std::min(room, above);
    }
    const qreal shortOfFoot = std::min(std::max<qreal>(room, 0) / 2, g.scale / 2);
    const qreal grow = std::round((g.foot(top) - top - shortOfFoot) * 64.0) / 64.0;
    if (grow <= 0)
        return false;
    takeBackPushes(doc, rowPosition(table, r));
    bool grown = false;
    for (int c = 0; c < table->columns(); ++c) {
        QTextTableCell above = table->cellAt(r - 1, c);
        if (above.row() + above.rowSpan() != r || above.column() != c)
            continue;
        QTextTableCellFormat cf = above.format().toTableCellFormat();
        cf.setBottomPadding(cf.bottomPadding() + grow / g.scale);
        cf.setProperty(PushGrowthProperty, cf.doubleProperty(PushGrowthProperty) + grow / g.scale);
        above.setFormat(cf);
        grown = true;
    }
    return grown;
}

// Whether a paragraph puts anything on paper: a character other than a blank,
// or a picture.
bool blockShows(const QTextBlock& block)
{
    return showsText(block.text());
}

// Whether a row puts anything on paper: text, a border or a shade.
bool rowShows(QTextTable* table, int row)
{
    const QTextDocument* doc = table->document();
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        if (cell.row() != row || cell.column() != c)
            continue;
        if (cellShows(cell.format().toTableCellFormat()))
            return true;
        for (QTextBlock b = doc->findBlock(cell.firstPosition()); b.isValid() && b.position() <= cell.lastPosition();
             b = b.next())
            if (blockShows(b))
                return true;
    }
    return false;
}

// Starts a new page at a paragraph of the copy. False when it already does.
bool breakBefore(const QTextBlock& block)
{
    QTextBlockFormat f = block.blockFormat();
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        return false;
    takeBackPushes(const_cast<QTextDocument*>(block.document()), block.position());
    f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    f.setProperty(MovedBreakProperty, true);
    QTextCursor(block).setBlockFormat(f);
    return true;
}

// Moves the first kept row that a page break splits to the next page. False
// when no row needs moving.
bool moveOneSplitRow(QTextDocument* doc)
{
    PageGeometry g;
    std::vector<QTextTable*> tables;
    if (!pagesAndTables(doc, &g, &tables))
        return false;
    for (QTextTable* table : tables) {
        for (int r = 0; r < table->rows(); ++r) {
            if (!keepsRowTogether(table, r))
                continue;
            RowExtent e;
            if (!rowExtent(doc, table, r, &e) || !g.fitsOnAPage(e.top, e.bottom))
                continue;   // a row taller than a page has to break
            if (g.pageOf(e.bottom - 1.0) == g.pageOf(e.top) || g.atPageHead(e.top))
                continue;   // on one page, or already at a page's head
            if (pushRowToNextPage(table, r, e.top, g))
                return true;
        }
    }
    return false;
}

bool keptWithNext(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(KeepWithNextProperty);
}

// A row with a cell that starts with a paragraph kept with the next (a
// heading, centred between empty cells or beside a narrow one) stays on the
// page of the row after it: the other paragraphs of the row do not count.
bool rowKeptWithNext(QTextTable* table, int row)
{
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        if (cell.row() == row && cell.column() == c
            && keptWithNext(table->document()->findBlock(cell.firstPosition())))
            return true;
    }
    return false;
}

// The top of the second line of text a row shows (its cells' lines in order,
// blank paragraphs left out), the highest over its cells; false when no cell
// shows two lines.
bool secondLineTop(const QTextDocument* doc, QTextTable* table, int row, qreal* top)
{
    bool any = false;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        if (cell.row() != row || cell.column() != c)
            continue;
        int seen = 0;
        for (QTextBlock b = doc->findBlock(cell.firstPosition()); b.isValid() && b.position() <= cell.lastPosition()
             && seen < 2;
             b = b.next()) {
            if (!blockShows(b) || !b.layout())
                continue;
            for (int i = 0; i < b.layout()->lineCount() && seen < 2; ++i)
                if (++seen == 2) {
                    const qreal y = lineTop(doc, b, i);
                    *top = any ? std::min(*top, y) : y;
                    any = true;
                }
        }
    }
    return any;
}

// Whether an entry's head goes overleaf rather than stand over a single line
// of its text, and whether that moved one.
struct HeadRule {
    bool keepTwoLines = true;
    bool moved = false;
};

// Moves the first heading left alone at the foot of a page to the next page,
// with the section it heads. Rows kept with the next make a chain with the row
// after them; a page break inside a chain moves the chain's first row to the
// next page, unless it already starts a page (a chain longer than a page
// breaks where the page ends). False when nothing moves.
bool moveOneLoneHeading(QTextDocument* doc, HeadRule* rule)
{
    PageGeometry g;
    std::vector<QTextTable*> tables;
    if (!pagesAndTables(doc, &g, &tables))
        return false;
    for (QTextTable* table : tables) {
        int chainStart = -1;
        RowExtent start;
        for (int r = 0; r + 1 < table->rows(); ++r) {
            RowExtent current;
            if (!rowKeptWithNext(table, r) || !rowExtent(doc, table, r, &current)) {
                chainStart = -1;
                continue;
            }
            if (chainStart < 0) {
                chainStart = r;
                start = current;
            }
            RowExtent next;
            if (!rowExtent(doc, table, r + 1, &next) || g.atPageHead(start.top))
                continue;
            // The row after the chain shows at least two lines beside it: an
            // entry's head is never left with a single line of its text.
            qreal second = 0;
            const bool oneLineWithIt = rule->keepTwoLines && g.pageOf(next.firstLine) == g.pageOf(start.top)
                && !keepsRowTogether(table, r + 1) && secondLineTop(doc, table, r + 1, &second)
                && g.pageOf(second) > g.pageOf(next.firstLine);
            if (g.pageOf(next.firstLine) <= g.pageOf(start.top) && !oneLineWithIt)
                continue;
            if (pushRowToNextPage(table, chainStart, start.top, g)) {
                rule->moved = rule->moved || g.pageOf(next.firstLine) <= g.pageOf(start.top);
                return true;
            }
        }
    }
    // Paragraphs outside tables.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextBlock next = b.next();
        if (!keptWithNext(b) || !next.isValid())
            continue;
        QTextCursor cursor(b);
        if (cursor.currentTable() || cursor.currentFrame() != QTextCursor(next).currentFrame())
            continue;
        const qreal here = lineTop(doc, b, 0);
        if (g.pageOf(lineTop(doc, next, 0)) <= g.pageOf(here) || g.atPageHead(here))
            continue;
        if (breakBefore(b))
            return true;
    }
    return false;
}

// Moves a paragraph to the next page: its row, when it starts its cell (so that
// the row's cells stay side by side), else the paragraph itself. False when it
// cannot move: it starts a page already, or its row is taller than a page.
bool moveBlockToNextPage(QTextDocument* doc, const QTextBlock& block, const PageGeometry& g)
{
    QTextTable* table = QTextCursor(block).currentTable();
    const QTextTableCell cell = table ? table->cellAt(block.position()) : QTextTableCell();
    if (cell.isValid() && block.position() == cell.firstPosition()) {
        RowExtent e;
        if (!rowExtent(doc, table, cell.row(), &e) || !g.fitsOnAPage(e.top, e.bottom) || g.atPageHead(e.top))
            return false;
        return pushRowToNextPage(table, cell.row(), e.top, g);
    }
    if (g.atPageHead(lineTop(doc, block, 0)))
        return false;
    return breakBefore(block);
}

// Moves the first paragraph a page break parts from what it is kept with to
// the next page: a paragraph kept whole whose lines run onto the next page,
// or one in a table's cell kept with the next paragraph of its cell (a cell's
// first paragraph keeps its row with the next, above). A paragraph taller
// than a page breaks where the page ends. False when nothing moves.
bool moveOneKeptParagraph(QTextDocument* doc)
{
    PageGeometry g;
    if (!pageGeometry(doc, &g))
        return false;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!b.isVisible() || !tl || tl->lineCount() == 0)
            continue;
        const qreal top = lineTop(doc, b, 0);
        bool parted = false;
        if (b.blockFormat().boolProperty(KeepLinesProperty))
            parted = g.pageOf(lineTop(doc, b, tl->lineCount() - 1)) > g.pageOf(top)
                && g.fitsOnAPage(top, blockFoot(doc, b));
        if (!parted && keptWithNext(b) && b.next().isValid()) {
            QTextTable* table = QTextCursor(b).currentTable();
            const QTextTableCell cell = table ? table->cellAt(b.position()) : QTextTableCell();
            // What it is kept with is the next paragraph that shows: a blank
            // one falling over the page's foot parts nothing.
            QTextBlock next = b.next();
            while (cell.isValid() && next.isValid() && next.position() <= cell.lastPosition() && !blockShows(next))
                next = next.next();
            parted = cell.isValid() && b.position() != cell.firstPosition() && next.isValid()
                && next.position() <= cell.lastPosition() && g.pageOf(lineTop(doc, next, 0)) > g.pageOf(top);
        }
        if (parted && moveBlockToNextPage(doc, b, g))
            return true;
    }
    return false;
}

// Moves the first short section a page break parts to the next page, whole. In
// a table, a section starts with the rows kept with the next (its heading and
// the spaces around it) and runs up to the next such rows. A section taller
// than a share of a page breaks where the page ends, and a break between two
// rows kept whole (two entries of a list) stays where it is. A row kept whole
// and with the next is the head of an entry whose text goes on in the rows
// after it: it starts no section, and a section that holds one breaks between
// or inside its entries like a long one. False when nothing moves.
bool moveOneShortSection(QTextDocument* doc)
{
    PageGeometry g;
    std::vector<QTextTable*> tables;
    if (!pagesAndTables(doc, &g, &tables))
        return false;
    for (QTextTable* table : tables) {
        auto entryHead = [&](int r) { return keepsRowTogether(table, r) && rowKeptWithNext(table, r); };
        auto starts = [&](int r) {
            return rowKeptWithNext(table, r) && !entryHead(r) && (r == 0 || !rowKeptWithNext(table, r - 1));
        };
        for (int r = 0; r < table->rows(); ++r) {
            if (!starts(r))
                continue;
            RowExtent first;
            if (!rowExtent(doc, table, r, &first))
                continue;
            qreal bottom = first.bottom;
            bool parted = false;   // by a break that does not fall between two entries
            bool entries = false;  // heads of entries that go on in rows of their own
            RowExtent above = first;
            int aboveRow = r;
            for (int k = r + 1; k < table->rows() && !starts(k); ++k) {
                RowExtent e;
                if (!rowShows(table, k) || !rowExtent(doc, table, k, &e))
                    continue;   // an empty row may fall over the page's foot
                bottom = std::max(bottom, e.bottom);
                entries = entries || entryHead(k);
                parted = parted || g.pageOf(e.bottom - 1.0) > g.pageOf(e.firstLine)
                    || (g.pageOf(e.firstLine) > g.pageOf(above.bottom - 1.0)
                        && !(keepsRowTogether(table, k) && keepsRowTogether(table, aboveRow)));
                above = e;
                aboveRow = k;
            }
            if (!parted || entries || !g.fitsOnAPage(first.top, bottom, ShortSectionShare) || g.atPageHead(first.top))
                continue;
            if (pushRowToNextPage(table, r, first.top, g))
                return true;
        }
    }
    return false;
}

// Keeps the kept rows whole and the headings with their sections. Each move
// can push later rows; a bound keeps a pathological document finite. A
// move's changes are laid out together, at its edit block's end: once, but a
// change in a table lays the whole table out again (Qt lays each cell out
// twice, for the column widths and at its width). The moves are found one at
// a time as each shifts the rows after it.
void keepRowsAndHeadings(QTextDocument* doc, HeadRule* rule)
{
    for (int moves = 0; moves < 200; ++moves) {
        QTextCursor edit(doc);
        edit.beginEditBlock();
        const bool moved = moveOneSplitRow(doc) || moveOneLoneHeading(doc, rule) || moveOneKeptParagraph(doc)
            || moveOneShortSection(doc);
        edit.endEditBlock();
        if (!moved)
            break;
    }
}

// The lines of text on a page of a laid-out document (lines side by side
// count once) and the paragraph of its first line.
struct PageLines {
    int count = 0;
    QTextBlock first;
    int firstLine = 0;
    qreal foot = 0;   // the foot of its lowest line
};

PageLines linesOn(const QTextDocument* doc, const PageGeometry& g, int page)
{
    PageLines found;
    std::vector<qreal> tops;
    qreal firstTop = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!b.isVisible() || !tl || !blockShows(b))
            continue;
        for (int i = 0; i < tl->lineCount(); ++i) {
            const qreal top = lineTop(doc, b, i);
            if (g.pageOf(top) != page)
                continue;
            const qreal middle = top + tl->lineAt(i).height() / 2;
            found.foot = std::max(found.foot, top + tl->lineAt(i).height());
            if (std::none_of(tops.begin(), tops.end(), [&](qreal t) { return std::abs(t - middle) < g.scale * 4; }))
                tops.push_back(middle);
            if (!found.first.isValid() || top < firstTop) {
                found.first = b;
                found.firstLine = i;
                firstTop = top;
            }
        }
    }
    found.count = int(tops.size());
    return found;
}

// Whether the last of several pages holds no more than two lines of text.
bool shortLastPage(QTextDocument* doc)
{
    PageGeometry g;
    const int pages = printedPages(doc);
    return pages > 1 && pageGeometry(doc, &g) && linesOn(doc, g, pages - 1).count <= 2;
}

// Whether the text on the last of several pages would fit in the share of a
// page a short section takes: what the keep rules moved there whole.
bool lightLastPage(QTextDocument* doc)
{
    PageGeometry g;
    const int pages = printedPages(doc);
    if (pages < 2 || !pageGeometry(doc, &g))
        return false;
    const qreal head = (pages - 1) * g.height + g.top;
    return g.fitsOnAPage(head, std::max(head, linesOn(doc, g, pages - 1).foot), ShortSectionShare);
}

// Moves the text before the first line of the last page to that page: the
// rest of a paragraph the page break split, else the paragraph before it in
// its cell, else the last row with text before its row. A cell's first
// paragraph goes with its row, so that a date stays beside its text.
bool pullOneBlockToLastPage(QTextDocument* doc)
{
    PageGeometry g;
    if (!pageGeometry(doc, &g))
        return false;
    const int last = printedPages(doc) - 1;
    const PageLines lines = linesOn(doc, g, last);
    if (!lines.first.isValid())
        return false;
    QTextBlock target = lines.first;
    QTextCursor cursor(target);
    QTextTable* table = cursor.currentTable();
    const QTextTableCell cell = table ? table->cellAt(target.position()) : QTextTableCell();
    auto startsCell = [&](const QTextBlock& b) { return cell.isValid() && b.position() == cell.firstPosition(); };
    if (lines.firstLine == 0) {
        // The paragraph before it, skipping empty ones, in the same cell.
        QTextBlock before = target;
        do {
            before = startsCell(before) ? QTextBlock() : before.previous();
        } while (before.isValid() && !blockShows(before));
        if (!table && before.isValid() && QTextCursor(before).currentTable())
            before = QTextBlock();
        if (!before.isValid() && table) {
            // The last row above with text goes to the last page.
            for (int r = cell.row() - 1; r >= 0; --r) {
                RowExtent e;
                bool shows = false;
                for (int c = 0; c < table->columns() && !shows; ++c) {
                    const QTextTableCell other = table->cellAt(r, c);
                    for (QTextBlock b = doc->findBlock(other.firstPosition());
                         b.isValid() && b.position() <= other.lastPosition(); b = b.next())
                        shows = shows || blockShows(b);
                }
                if (!shows)
                    continue;
                if (!rowExtent(doc, table, r, &e) || !g.fitsOnAPage(e.top, e.bottom)
                    || g.atPageHead(e.top) || g.pageOf(e.top) >= last)
                    return false;
                return pushRowToNextPage(table, r, e.top, g);
            }
            return false;
        }
        if (!before.isValid())
            return false;
        target = before;
    }
    return moveBlockToNextPage(doc, target, g);
}

// Sets the paragraphs closer: the space above and below each, and the height
// of an empty line of fixed height (a spacer), scaled by `factor`.
void tightenSpacing(QTextDocument* doc, qreal factor)
{
    QTextCursor cursor(doc);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        f.setTopMargin(f.topMargin() * factor);
        f.setBottomMargin(f.bottomMargin() * factor);
        if (f.lineHeightType() == QTextBlockFormat::FixedHeight && !blockShows(block))
            f.setLineHeight(f.lineHeight() * factor, QTextBlockFormat::FixedHeight);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(f);
    }
}

} // namespace

PrintedSpaces printedSpaces(const QTextBlock& block, qreal spacing)
{
    const auto flowOf = [](const QTextBlock& b) {
        const QTextCursor at(b);
        QTextTable* table = at.currentTable();
        return std::make_tuple(at.currentFrame(), table, table ? table->cellAt(b.position()) : QTextTableCell());
    };
    const QTextBlockFormat f = block.blockFormat();
    PrintedSpaces s;
    s.top = f.topMargin() * spacing;
    s.bottom = f.bottomMargin() * spacing;
    const auto [frame, table, cell] = flowOf(block);
    if (table && cell.isValid() && block.position() == cell.firstPosition()) {
        s.firstInCell = true;
        s.toCellTop = std::max<qreal>(s.top, 0);
        s.top = 0;
    } else if (const QTextBlock before = block.previous(); before.isValid()) {
        const auto [beforeFrame, beforeTable, beforeCell] = flowOf(before);
        const qreal above = before.blockFormat().bottomMargin() * spacing;
        if (beforeFrame == frame && (!table || (beforeCell.isValid() && cell == beforeCell)) && above > 0 && s.top > 0)
            s.top += above;
    }
    if (table && cell.isValid() && block.document()->findBlock(cell.lastPosition()) == block) {
        s.lastInCell = true;
        s.toCellBottom = std::max<qreal>(s.bottom, 0);
        s.bottom = 0;
    }
    return s;
}

// A word processor rounds a line's height (ascent, descent and leading) to
// the nearest twip where Qt rounds it up: what it takes from Qt's height, a
// twip or nothing, for a paragraph at single spacing whose runs all round
// alike, with no pictures. Measured once a font on each thread: a document
// has a handful of them, and each measure looks the font up again.
std::optional<qreal> matchedLineDistance(const QTextBlock& block, qreal scale)
{
    thread_local std::vector<std::pair<QFont, qreal>> measured;
    auto shortfallOf = [](const QFont& font) {
        for (const auto& [known, shortfall] : measured)
            if (known == font)
                return shortfall;
        if (measured.size() > 64)
            measured.clear();
        const QFontMetricsF m(font, printDevice());
        const qreal height = m.ascent() + m.descent() + std::max<qreal>(m.leading(), 0);
        measured.emplace_back(font, std::round(height) - std::ceil(height));
        return measured.back().second;
    };
    qreal shortfall = block.length() == 1 ? shortfallOf(block.charFormat().font()) : 1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const qreal s = shortfallOf(frag.charFormat().font());
        if (frag.text().contains(QChar::ObjectReplacementCharacter) || (shortfall <= 0 && s != shortfall))
            return std::nullopt;
        shortfall = s;
    }
    if (shortfall >= 0)
        return std::nullopt;
    return shortfall / scale;
}

namespace {

// Gives each line the height a word processor gives it. Qt rounds a line's
// height (ascent, descent and leading) up to a whole device unit, a twip here;
// a word processor rounds it to the nearest twip. A twip a line moved the
// lines of a long page by a few points and its break by a line. Only
// paragraphs at single spacing whose runs all round alike, with no pictures,
// are set.
void matchLineHeights(QTextDocument* doc, qreal scale)
{
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        if (f.lineHeightType() != QTextBlockFormat::SingleHeight)
            continue;
        const std::optional<qreal> distance = matchedLineDistance(block, scale);
        if (!distance)
            continue;
        f.setLineHeight(*distance, QTextBlockFormat::LineDistanceHeight);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(f);
    }
    cursor.endEditBlock();
}

// Spaces paragraphs as a word processor does, where Qt's layout differs: the
// space after one paragraph and the space before the next add up (Qt takes
// the larger), and a cell's first paragraph keeps its space before and its
// last its space after (Qt drops both).
void spaceParagraphs(QTextDocument* doc)
{
    struct BlockChange {
        int position;
        qreal top;
        qreal bottom;
    };
    std::vector<BlockChange> blocks;
    std::vector<std::pair<QTextTableCell, std::pair<qreal, qreal>>> cells;   // extra top and bottom padding
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // The copy's spaces are set closer already.
        const PrintedSpaces s = printedSpaces(block, 1.0);
        if (s.toCellTop > 0 || s.toCellBottom > 0)
            cells.push_back({QTextCursor(block).currentTable()->cellAt(block.position()), {s.toCellTop, s.toCellBottom}});
        const QTextBlockFormat f = block.blockFormat();
        if (s.top != f.topMargin() || s.bottom != f.bottomMargin())
            blocks.push_back({block.position(), s.top, s.bottom});
    }
    QTextCursor cursor(doc);
    for (const BlockChange& c : blocks) {
        cursor.setPosition(c.position);
        QTextBlockFormat f = cursor.blockFormat();
        f.setTopMargin(c.top);
        f.setBottomMargin(c.bottom);
        cursor.setBlockFormat(f);
    }
    for (auto& [cell, extra] : cells) {
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        cf.setTopPadding(cf.topPadding() + extra.first);
        cf.setBottomPadding(cf.bottomPadding() + extra.second);
        cell.setFormat(cf);
    }
}

// Qt takes a paragraph's left and right indents and its first-line indent
// as device units where it scales every other length: on the print device
// they are scaled here, or a hanging indent of 11 pt came out as 0.7 pt.
void scaleIndents(QTextDocument* doc, qreal scale)
{
    QTextCursor cursor(doc);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        if (f.leftMargin() == 0 && f.rightMargin() == 0 && f.textIndent() == 0)
            continue;
        f.setLeftMargin(f.leftMargin() * scale);
        f.setRightMargin(f.rightMargin() * scale);
        f.setTextIndent(f.textIndent() * scale);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(f);
    }
}

// Qt lays an empty paragraph right after a table out of sight, where a word
// processor gives the one that ends the document its line (on a page of its
// own when the table fills the last page): the table makes room for it.
void keepLastParagraphLine(QTextDocument* doc, qreal scale)
{
    const QTextBlock last = doc->lastBlock();
    if (!last.isValid() || last.length() != 1)
        return;
    QTextTable* table = nullptr;
    for (QTextFrame* child : doc->rootFrame()->childFrames())
        if (child->lastPosition() == last.position() - 1)
            table = qobject_cast<QTextTable*>(child);
    if (!table)
        return;
    QTextLayout probe(QString(), last.charFormat().font(), printDevice());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1000);
    probe.endLayout();
    const QTextBlockFormat f = last.blockFormat();
    const qreal height = f.lineHeight(line.height(), scale) + f.topMargin() * scale;
    QTextTableFormat tf = table->format();
    tf.setBottomMargin(tf.bottomMargin() + height / scale);
    table->setFormat(tf);
}

// The page as it is printed: a size a hair off a standard paper (A4 kept as
// 16837 twips where 297 mm are 16837.8) is that paper, as in the PDF we write
// and in a word processor; breaking pages a twip short of it moved a row that
// fits to the next page.
PageSetup printedPage(const PageSetup& page)
{
    const QPageSize paper(QSizeF(page.width / 20.0, page.height / 20.0), QPageSize::Point, QString(),
                          QPageSize::FuzzyMatch);
    if (paper.id() == QPageSize::Custom)
        return page;
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    PageSetup printed = page;
    printed.width = int(std::lround(mm.width() * 1440.0 / 25.4));
    printed.height = int(std::lround(mm.height() * 1440.0 / 25.4));
    return printed;
}

// A copy of the document laid out on pages of the given size (in device
// units), in one pass. Qt lays a whole document out in steps when it gets its
// page size, and a step after the first starts again from the mark before the
// one it stopped at, before the table a résumé is made of: the table was laid
// out twice. A document that gets its page while empty lays text added later
// out in one pass. Made as QTextDocument::clone makes a copy.
std::unique_ptr<QTextDocument> laidOutOnce(const QTextDocument* doc, const QSizeF& pageSize)
{
    auto copy = std::make_unique<QTextDocument>();
    copy->setUndoRedoEnabled(false);
    const CopyKeeps keeps = CopyKeeps::of(doc);
    keeps.giveTo(copy.get());
    keeps.first.giveTo(copy.get());
    copy->documentLayout()->setPaintDevice(doc->documentLayout()->paintDevice());
    copy->setPageSize(pageSize);
    if (!doc->isEmpty())
        QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(doc));
    keeps.first.giveListTo(copy.get());
    return copy;
}

// Qt can finish a layout and leave a paragraph without lines or height (seen
// with the paragraph after a résumé's last table): what was typed there was
// left out of the PDF and the print. Such paragraphs are laid out again.
void layOutSkippedParagraphs(QTextDocument* doc)
{
    doc->documentLayout()->documentSize();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.length() > 1 && b.isVisible() && b.layout()->lineCount() == 0) {
            doc->markContentsDirty(b.position(), b.length());
            doc->documentLayout()->documentSize();
        }
}

// Qt drops a paragraph's shaped text once it is laid out and shapes it again
// to paint it. The copy keeps the shapes of its last layout to be painted
// with (each layout shapes anew all the same).
void keepShapedText(const QTextDocument* doc)
{
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        b.layout()->setCacheEnabled(true);
}

} // namespace

namespace {

// A print copy laid out, its spaces between paragraphs (and its empty lines
// of a fixed height) scaled by `spacing`; its rows and headings kept on their
// pages unless only its lines are wanted.
std::unique_ptr<QTextDocument> layOutCopy(const QTextDocument* doc, const PageSetup& page, qreal spacing,
                                          HeadRule* rule, bool linesOnly = false)
{
    std::unique_ptr<QTextDocument> copy = cloned(doc);
    copy->setUndoRedoEnabled(false);
    // Printed, previewed or made a PDF of, Symbol-font text is its Unicode
    // characters, so that a PDF's text reads as the page shows.
    WpSymbolFont::toUnicode(copy.get());
    WpFonts::install();
    applyPage(copy.get(), printedPage(page), true);
    const QSizeF pageSize = copy->pageSize();
    // Qt lays a document out again after every change while it has a page
    // size: the formats are set on a copy without one, and a copy of that is
    // laid out once, on the print device.
    copy->setPageSize(QSizeF(0, 0));
    copy->documentLayout()->setPaintDevice(printDevice());
    const qreal scale = deviceScale(copy.get());
    WpFonts::disableLigatures(copy.get());
    if (spacing < 1)
        tightenSpacing(copy.get(), spacing);
    spaceParagraphs(copy.get());
    matchLineHeights(copy.get(), scale);
    scaleIndents(copy.get(), scale);
    keepLastParagraphLine(copy.get(), scale);
    copy = laidOutOnce(copy.get(), pageSize * scale);
    if (linesOnly) {
        layOutSkippedParagraphs(copy.get());
        return copy;
    }
    keepShapedText(copy.get());
    // The moves measure the layout, so it is whole before them and again after.
    layOutSkippedParagraphs(copy.get());
    HeadRule own;
    keepRowsAndHeadings(copy.get(), rule ? rule : &own);
    layOutSkippedParagraphs(copy.get());
    return copy;
}

} // namespace

std::unique_ptr<QTextDocument> lineCopy(const QTextDocument* doc, const PageSetup& page)
{
    return layOutCopy(doc, page, 1.0, nullptr, true);
}

namespace {

// A print copy laid out under the keep rules; set closer when that saves a
// page with little on it, else with a line or two kept with the block before
// them.
std::unique_ptr<QTextDocument> settledCopy(const QTextDocument* doc, const PageSetup& page, HeadRule* rule,
                                           qreal* spacing)
{
    *spacing = 1.0;
    std::unique_ptr<QTextDocument> copy = layOutCopy(doc, page, 1.0, rule);
    if (!lightLastPage(copy.get()))
        return copy;
    // Little on the last page (a line or two, or a short section kept whole):
    // the document is set a little closer, if that saves the page; else a line
    // or two get the block before them, whole, on their page.
    const int pages = printedPages(copy.get());
    for (const qreal factor : {0.8, 0.6}) {
        HeadRule closerRule{rule->keepTwoLines};
        std::unique_ptr<QTextDocument> closer = layOutCopy(doc, page, factor, &closerRule);
        if (printedPages(closer.get()) < pages && !shortLastPage(closer.get())) {
            *spacing = factor;
            rule->moved = closerRule.moved;
            return closer;
        }
    }
    for (int pulls = 0; pulls < 12 && shortLastPage(copy.get()); ++pulls) {
        QTextCursor edit(copy.get());
        edit.beginEditBlock();
        const bool pulled = pullOneBlockToLastPage(copy.get());
        edit.endEditBlock();
        if (!pulled)
            break;
        keepRowsAndHeadings(copy.get(), rule);
    }
    layOutSkippedParagraphs(copy.get());
    return copy;
}

} // namespace

std::unique_ptr<QTextDocument> printCopy(const QTextDocument* doc, const PageSetup& page, qreal* spacing)
{
    qreal at = 1.0;
    HeadRule rule;
    std::unique_ptr<QTextDocument> copy = settledCopy(doc, page, &rule, &at);
    if (rule.moved) {
        // An entry's head sent overleaf with its text must not cost a page:
        // a closer setting keeps the head with two lines if it saves the
        // page; else the head stays with the one line it has room for.
        HeadRule loose{false};
        qreal looseAt = 1.0;
        std::unique_ptr<QTextDocument> plain = settledCopy(doc, page, &loose, &looseAt);
        const int fewer = printedPages(plain.get());
        if (fewer < printedPages(copy.get())) {
            copy = std::move(plain);
            at = looseAt;
            for (const qreal factor : {0.8, 0.6}) {
                HeadRule closerRule;
                std::unique_ptr<QTextDocument> closer = layOutCopy(doc, page, factor, &closerRule);
                if (printedPages(closer.get()) <= fewer && !shortLastPage(closer.get())) {
                    copy = std::move(closer);
                    at = factor;
                    break;
                }
            }
        }
    }
    if (spacing)
        *spacing = at;
    return copy;
}

std::unique_ptr<QTextDocument> spacedCopy(const QTextDocument* doc, qreal spacing)
{
    std::unique_ptr<QTextDocument> copy = cloned(doc);
    copy->setUndoRedoEnabled(false);
    if (spacing < 1)
        tightenSpacing(copy.get(), spacing);
    // The empty paragraph a document must end with after its last table: a
    // word processor gives it a line, on a page of its own when the table
    // fills the last page, where the PDF leaves it out. A point high, it
    // fits under the table.
    const QTextBlock last = copy->lastBlock();
    const QList<QTextFrame*> frames = copy->rootFrame()->childFrames();
    if (last.length() == 1 && !frames.isEmpty() && qobject_cast<QTextTable*>(frames.last())
        && frames.last()->lastPosition() == last.position() - 1) {
        QTextCursor cursor(last);
        QTextBlockFormat f = last.blockFormat();
        f.setTopMargin(0);
        f.setBottomMargin(0);
        f.setLineHeight(twipsToUnits(20), QTextBlockFormat::FixedHeight);
        cursor.setBlockFormat(f);
        QTextCharFormat mark = last.charFormat();
        mark.setFontPointSize(1);
        cursor.setBlockCharFormat(mark);
    }
    return copy;
}

// The band a row grew by to push the row below it to the next page, in device
// units: nothing of the row shows there, as a word processor ends the row's
// borders and shading after its last line. Empty when the row did not grow or
// a cell of it is not aligned to its top (its text may stand in the band).
QRegion pushGaps(const QTextDocument* copy)
{
    QRegion gaps;
    std::vector<QTextTable*> tables;
    collectTables(copy->rootFrame(), tables);
    const qreal scale = deviceScale(copy);
    const QAbstractTextDocumentLayout* layout = copy->documentLayout();
    const qreal footMargin = copy->rootFrame()->frameFormat().bottomMargin() * scale;
    for (QTextTable* table : tables)
        for (int r = 0; r + 1 < table->rows(); ++r) {
            qreal grown = 0;
            qreal bottom = 0;
            bool topAligned = true;
            // Few rows grew: their cells' feet are measured only for those.
            for (const bool measure : {false, true}) {
                if (measure && (grown <= 0 || !topAligned))
                    break;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (cell.row() + cell.rowSpan() - 1 != r || cell.column() != c)
                        continue;
                    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                    if (measure) {
                        const QTextBlock last = copy->findBlock(cell.lastPosition());
                        bottom = std::max(bottom, blockFoot(copy, last) + cf.bottomPadding() * scale);
                    } else {
                        grown = std::max(grown, cf.doubleProperty(PushGrowthProperty) * scale);
                        topAligned = topAligned && cf.verticalAlignment() == QTextCharFormat::AlignNormal;
                    }
                }
            }
            if (grown <= 0 || !topAligned)
                continue;
            const QRectF frame = layout->frameBoundingRect(table);
            // From the first whole device unit under the row's last line to
            // the page's lower edge: the row below starts the next page.
            const int from = int(std::ceil(bottom - grown));
            const qreal height = copy->pageSize().height();
            const int to = int(std::ceil((std::floor(from / height) + 1) * height));
            // Only while the row still ends at the page's foot and the next row
            // starts the next page: a growth a later move left elsewhere would
            // cover text.
            RowExtent next;
            if (bottom < to - footMargin - scale || !rowExtent(copy, table, r + 1, &next) || next.top < to - 1)
                continue;
            if (to > from)
                gaps += QRect(int(std::floor(frame.left())), from, int(std::ceil(frame.width())) + 1, to - from);
        }
    return gaps;
}

namespace {

// A paragraph of a print copy whose lines run from one page onto the next.
// Qt paints, with the lines of a page, the last line above it: the line
// stood in the PDF twice, once above the top edge of the next page.
struct SplitBlock {
    QTextBlock block;
    QPointF origin;   // where its layout's lines are measured from
};

// A paragraph of several lines, without a background or a list's mark: painted
// on its own where it runs from one page onto the next; its lines' origin.
bool splittable(const QTextBlock& b, SplitBlock* out)
{
    const QTextLayout* tl = b.layout();
    if (!b.isVisible() || !tl || tl->lineCount() < 2 || b.blockFormat().background().style() != Qt::NoBrush
        || b.textList())
        return false;
    const QRectF rect = b.document()->documentLayout()->blockBoundingRect(b);
    *out = {b, rect.topLeft() - tl->boundingRect().topLeft()};
    return true;
}

// The lines' first top and last foot.
std::pair<qreal, qreal> lineSpan(const SplitBlock& s)
{
    const QTextLayout* tl = s.block.layout();
    const QTextLine last = tl->lineAt(tl->lineCount() - 1);
    return {s.origin.y() + tl->lineAt(0).y(), s.origin.y() + last.y() + last.height()};
}

std::vector<SplitBlock> blocksAcross(const QTextDocument* copy, const std::vector<int>& split, qreal top)
{
    std::vector<SplitBlock> found;
    for (const int position : split) {
        SplitBlock s;
        if (!splittable(copy->findBlock(position), &s))
            continue;
        const auto [first, foot] = lineSpan(s);
        if (first < top && foot > top)
            found.push_back(s);
    }
    return found;
}

} // namespace

std::vector<int> splitParagraphs(const QTextDocument* copy)
{
    std::vector<int> found;
    const qreal height = copy->pageSize().height();
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        SplitBlock s;
        if (!splittable(b, &s))
            continue;
        // A page's top between its first line's top and its last line's foot
        // (a device unit to spare: the pages measure it again).
        const auto [first, foot] = lineSpan(s);
        if (height <= 0 || (std::floor(first / height) + 1) * height < foot + 1.0)
            found.push_back(b.position());
    }
    return found;
}

int printedPages(const QTextDocument* copy)
{
    const qreal height = copy->pageSize().height();
    if (height <= 0)
        return 1;
    auto pageOf = [height](qreal y) { return int(std::floor(y / height)); };
    // From the end: once something shows on the last page laid out, no page follows.
    const int most = std::max(1, copy->pageCount()) - 1;
    int last = 0;
    for (QTextBlock b = copy->lastBlock(); b.isValid() && last < most; b = b.previous()) {
        const QTextLayout* tl = b.layout();
        if (!b.isVisible() || !tl || tl->lineCount() == 0 || !blockShows(b))
            continue;
        const QTextLine line = tl->lineAt(tl->lineCount() - 1);
        last = std::max(last, pageOf(lineTop(copy, b, tl->lineCount() - 1) + line.height() / 2));
    }
    std::vector<QTextTable*> tables;
    if (last < most)
        collectTables(copy->rootFrame(), tables);
    for (QTextTable* table : tables)
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c || !cellShows(cell.format().toTableCellFormat()))
                    continue;
                const QTextBlock first = copy->findBlock(cell.firstPosition());
                last = std::max(last, pageOf(lineTop(copy, first, 0)));
            }
    return std::clamp(last + 1, 1, std::max(1, copy->pageCount()));
}

void paintPage(const QTextDocument* copy, QPainter* painter, int index)
{
    paintPage(copy, painter, index, pushGaps(copy));
}

void paintPage(const QTextDocument* copy, QPainter* painter, int index, const QRegion& gaps)
{
    paintPage(copy, painter, index, gaps, QAbstractTextDocumentLayout::PaintContext());
}

void paintPage(const QTextDocument* copy, QPainter* painter, int index, const QRegion& gaps,
               const QAbstractTextDocumentLayout::PaintContext& marks)
{
    paintPage(copy, painter, index, gaps, splitParagraphs(copy), marks);
}

void paintPage(const QTextDocument* copy, QPainter* painter, int index, const QRegion& gaps,
               const std::vector<int>& split, const QAbstractTextDocumentLayout::PaintContext& marks,
               const QRegion* within)
{
    const QSizeF size = copy->pageSize();
    const QRectF view(0, index * size.height(), size.width(), size.height());
    painter->save();
    painter->translate(0, -index * size.height());
    // Qt lays down only what meets its clip: what the painter shows of the
    // page, not the whole page (a view paints two pages' worth otherwise).
    const QRectF shown = painter->hasClipping() ? view & painter->clipBoundingRect() : view;
    const QRegion page = QRegion(view.toAlignedRect()) - gaps;
    painter->setClipRegion(within ? page & *within : page);
    QAbstractTextDocumentLayout::PaintContext context = marks;
    context.clip = shown.isEmpty() ? view : shown;
    context.palette = QPalette();
    // Black text on paper, whatever the palette.
    context.palette.setColor(QPalette::Text, Qt::black);
    // The paragraphs that run onto this page from the one before show only
    // their lines on it: Qt's own painting would add the line above the page.
    std::vector<SplitBlock> across = blocksAcross(copy, split, view.top());
    for (SplitBlock& s : across)
        s.block.setVisible(false);
    copy->documentLayout()->draw(painter, context);
    painter->setPen(Qt::black);
    for (SplitBlock& s : across) {
        s.block.setVisible(true);
        const QTextLayout* tl = s.block.layout();
        const int start = s.block.position();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const qreal y = s.origin.y() + line.y();
            if (y < view.top() || y >= view.bottom())
                continue;
            // Selected text behind the line, the caret over it.
            const int from = start + line.textStart();
            const int to = from + line.textLength();
            for (const QAbstractTextDocumentLayout::Selection& sel : marks.selections) {
                const int a = std::max(from, sel.cursor.selectionStart());
                const int b = std::min(to, sel.cursor.selectionEnd());
                if (a >= b || sel.format.background().style() == Qt::NoBrush)
                    continue;
                const qreal left = line.cursorToX(a - start);
                const qreal right = line.cursorToX(b - start);
                painter->fillRect(QRectF(s.origin.x() + std::min(left, right), y, std::abs(right - left), line.height()),
                                  sel.format.background());
            }
            line.draw(painter, s.origin);
            const int caret = marks.cursorPosition;
            if (caret >= from && (caret < to || (caret == to && i == tl->lineCount() - 1)))
                tl->drawCursor(painter, s.origin, caret - start,
                               copy->documentLayout()->property("cursorWidth").toInt());
        }
    }
    painter->restore();
}

QList<Field> fields(const QTextDocument* doc)
{
    QList<Field> result;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat cf = frag.charFormat();
            const int id = cf.intProperty(FieldIdProperty);
            if (id <= 0)
                continue;
            auto found = std::find_if(result.begin(), result.end(), [id](const Field& f) { return f.id == id; });
            if (found == result.end()) {
                Field f;
                f.id = id;
                f.start = frag.position();
                f.end = frag.position() + frag.length();
                f.data = cf.stringProperty(FieldDataProperty);
                f.marked = cf.boolProperty(FieldMarkedProperty);
                result.append(f);
            } else {
                found->end = frag.position() + frag.length();
            }
        }
    }
    return result;
}

QString fieldText(const QTextDocument* doc, int id)
{
    QString text;
    bool any = false;
    QTextBlock last;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.charFormat().intProperty(FieldIdProperty) != id)
                continue;
            if (any && last != block)
                text += QLatin1Char('\n');
            text += frag.text();
            any = true;
            last = block;
        }
    }
    return text;
}

int freeFieldId(const QTextDocument* doc)
{
    int highest = 0;
    for (const Field& f : fields(doc))
        highest = std::max(highest, f.id);
    return highest + 1;
}

int twips(qreal units)
{
    return int(std::lround(unitsToTwips(units)));
}

QString listMarker(const QTextList* list, const QTextBlock& block)
{
    switch (list->format().style()) {
    case QTextListFormat::ListCircle: return QStringLiteral("◦");
    case QTextListFormat::ListSquare: return QStringLiteral("▪");
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: return list->itemText(block).trimmed();
    default: return QStringLiteral("•");
    }
}

QString listNumberSuffix(const QTextListFormat& list)
{
    return list.hasProperty(QTextFormat::ListNumberSuffix) ? list.numberSuffix() : QStringLiteral(".");
}

bool showsText(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

std::vector<TabStop> tabStops(const QTextBlockFormat& block)
{
    std::vector<TabStop> stops;
    const int lineStart = twips(block.leftMargin()) + twips(block.textIndent());
    for (const QTextOption::Tab& tab : block.tabPositions())
        stops.push_back({lineStart + twips(tab.position), int(tab.type)});
    return stops;
}

qreal cellPadding(const QTextTableCellFormat& cell, const QTextTableFormat& table, QTextFormat::Property side)
{
    return cell.hasProperty(side) ? cell.doubleProperty(side) : table.cellPadding();
}

CellPaddings ownPaddings(const QTextTableCellFormat& cell, const QTextTableFormat& table, int gap)
{
    auto own = [&](QTextFormat::Property side, int usual) {
        const int t = std::max(0, twips(cellPadding(cell, table, side)));
        return t == usual ? -1 : t;
    };
    return CellPaddings{own(QTextFormat::TableCellTopPadding, 0), own(QTextFormat::TableCellLeftPadding, gap),
                        own(QTextFormat::TableCellBottomPadding, 0), own(QTextFormat::TableCellRightPadding, gap)};
}

int roomAt(QTextFrame* frame, int position, const PageSetup& page)
{
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table)
        return frame && frame->parentFrame() ? roomAt(frame->parentFrame(), frame->firstPosition() - 1, page)
                                             : std::max(1440, page.width - page.left - page.right);
    const QTextTableCell cell = table->cellAt(position);
    if (!cell.isValid())
        return std::max(1440, page.width - page.left - page.right);
    const TableTwips outer = tableTwips(table, page);
    int room = 0;
    for (int k = cell.column(); k < cell.column() + std::max(1, cell.columnSpan()) && k < int(outer.widths.size()); ++k)
        room += outer.widths[size_t(k)];
    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
    const QTextTableFormat tf = table->format();
    const qreal gaps = cellPadding(cf, tf, QTextFormat::TableCellLeftPadding)
        + cellPadding(cf, tf, QTextFormat::TableCellRightPadding) + 2 * tf.border();
    // Gaps read as whole twips come back a hair over them: not a twip more.
    // The least room is the reader's, so that a table in a narrow cell reads
    // back with the columns it was written with.
    return std::max(200, room - int(std::ceil(unitsToTwips(gaps) - 0.001)));
}

TableTwips tableTwips(QTextTable* table, const PageSetup& page)
{
    TableTwips t;
    const QTextTableFormat tf = table->format();
    const int columns = table->columns();
    // Shares are of the width where the table stands: the text's, or its cell's.
    const int textWidth = roomAt(table->parentFrame(), table->firstPosition() - 1, page);
    t.widths.assign(columns, 0);
    const QList<QTextLength> constraints = tf.columnWidthConstraints();
    int fixed = 0;
    int open = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength l = c < constraints.size() ? constraints.at(c) : QTextLength();
        if (l.type() == QTextLength::FixedLength)
            t.widths[c] = std::max(1, twips(l.rawValue()));
        else if (l.type() == QTextLength::PercentageLength)
            t.widths[c] = std::max(1, int(std::lround(textWidth * l.rawValue() / 100.0)));
        else
            ++open;
        fixed += t.widths[c];
    }
    for (int c = 0; c < columns; ++c)
        if (t.widths[c] == 0)
            t.widths[c] = std::max(200, (textWidth - fixed) / std::max(1, open));
    // The cells' side margin: the first cell's own padding, else the table's.
    const QTextTableCellFormat first = table->cellAt(0, 0).format().toTableCellFormat();
    t.gap = std::max(0, twips(cellPadding(first, tf, QTextFormat::TableCellLeftPadding)));
    t.indent = std::max(0, twips(tf.leftMargin()));
    return t;
}

namespace {

bool isCellProperty(int property)
{
    return property == QTextFormat::ObjectType || property == QTextFormat::ObjectIndex
        || (property >= QTextFormat::TableCellRowSpan && property < QTextFormat::TableCellRowSpan + 0x100)
        || property == QTextFormat::BackgroundBrush || property == QTextFormat::TextVerticalAlignment
        || property == KeepTogetherProperty || property == RowGapProperty || property == RowShortProperty
        || property == PushGrowthProperty;
}

} // namespace

QTextCharFormat markWithoutCell(QTextCharFormat format)
{
    if (!format.isTableCellFormat())
        return format;
    for (const int property : format.properties().keys())
        if (isCellProperty(property))
            format.clearProperty(property);
    return format;
}

void setParagraphMark(QTextCursor& cursor, const QTextCharFormat& format)
{
    QTextCharFormat f = markWithoutCell(format);
    const QTextBlock block = cursor.block();
    if (QTextTable* table = cursor.currentTable()) {
        QTextTableCell cell = table->cellAt(block.position());
        if (cell.isValid() && cell.firstPosition() == block.position()) {
            const QMap<int, QVariant> own = cell.format().properties();
            for (auto it = own.begin(); it != own.end(); ++it)
                if (isCellProperty(it.key()))
                    f.setProperty(it.key(), it.value());
            cell.setFormat(f);
            return;
        }
    }
    cursor.setBlockCharFormat(f);
}

QTextCharFormat charFormatAt(const QTextDocument* doc, int position)
{
    const QTextBlock block = doc->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (position >= fragment.position() && position < fragment.position() + fragment.length())
            return fragment.charFormat();
    }
    return block.charFormat();
}

} // namespace WpDocument
