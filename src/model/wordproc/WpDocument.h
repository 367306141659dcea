#pragma once

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QString>
#include <QTextFormat>
#include <memory>
#include <optional>
#include <vector>

class QTextBlock;
class QTextDocument;
class QPainter;
class QRegion;
class QTextFrame;
class QTextList;
class QTextTable;
class QTextTableCellFormat;
class QTextTableFormat;

// What the word processor keeps in a QTextDocument beside Qt's own formats: the
// page in twips and the text fields, and the unit conversions between twips and
// the document's layout units.
namespace WpDocument {

// Character-format properties of a text field's characters.
constexpr int FieldIdProperty = QTextFormat::UserProperty + 0x2201;
constexpr int FieldDataProperty = QTextFormat::UserProperty + 0x2202;   // hexadecimal text
constexpr int FieldMarkedProperty = QTextFormat::UserProperty + 0x2203;
// Cell-format property of the cells of a row that a page break may not split.
constexpr int KeepTogetherProperty = QTextFormat::UserProperty + 0x2204;
// Block-format property of a paragraph kept on the page of the one after it
// (a heading with its section's first line).
constexpr int KeepWithNextProperty = QTextFormat::UserProperty + 0x2205;
// Block-format property of a paragraph whose lines stay on one page.
constexpr int KeepLinesProperty = QTextFormat::UserProperty + 0x2218;
// Cell-format property of a place in a table that its row does not reach (a
// row a twip short of the others): no cell of the document, so not written.
constexpr int RowGapProperty = QTextFormat::UserProperty + 0x2206;
// Cell-format property of a row's last cell when the row ends a few twips
// short of the table (narrower than a cell's gaps): the twips it falls short.
// The layout takes the row to the table's edge, as a column too narrow for
// text is widened to hold its gaps and widens the cells across it.
constexpr int RowShortProperty = QTextFormat::UserProperty + 0x2207;
// Cell-format property of a print copy's cell: the bottom padding it grew by
// to push the row below it to the next page (left out when the page is painted).
constexpr int PushGrowthProperty = QTextFormat::UserProperty + 0x2216;
// Character-format property of a symbol inserted in a font of its own: the text
// typed next to it keeps the font around it.
constexpr int SymbolProperty = QTextFormat::UserProperty + 0x2217;
// Block- and table-format property of a page break a print copy set to keep
// something whole, as against one the document has.
constexpr int MovedBreakProperty = QTextFormat::UserProperty + 0x2220;
// Block-format property: the name of the paragraph style the paragraph was
// written in ("initials" for a monogram), kept so a copy can write it again.
constexpr int ParagraphStyleProperty = QTextFormat::UserProperty + 0x2221;
// Whether a paragraph is an ornament (a monogram): drawn, never read as text.
bool isOrnament(const QTextBlockFormat& format);
// Whether a table's row is to be kept whole on one page.
bool keepsRowTogether(QTextTable* table, int row);
// The columns [first, end) a table's row has cells in. Places at its ends that
// no cell of the row stands on (a row indented more, or ending sooner, than
// the others) are no cells in a word processor: written as cells they would
// come back with a line of their own and make the row taller.
struct RowReach {
    int first = 0;
    int end = 0;
};
RowReach rowReach(QTextTable* table, int row);

// What a file says of the document in its properties.
struct DocumentInfo {
    QString title;
    QString author;
};

// Page size and margins in twips.
struct PageSetup {
    qint32 width = 11906;
    qint32 height = 16837;
    qint32 left = 1701;
    qint32 top = 1418;
    qint32 right = 1701;
    qint32 bottom = 1418;
    bool operator==(const PageSetup&) const = default;
};

// Device units per format unit: Qt scales the formats' lengths by this on a
// layout's own paint device; the page size and the positions it reports are
// in device units.
qreal deviceScale(const QTextDocument* doc);
// Whether a cell shows itself where it has no text: a border or a shade.
bool cellShows(const QTextTableCellFormat& cf);

// Layout units (pixels at the default resolution) per twip and back.
qreal twipsToUnits(qreal twips);
qreal unitsToTwips(qreal units);
// A whole number of twips.
int twips(qreal units);

// A paragraph's tab stops as both file writers store them: twips from the left
// margin (the layout measures them from where the first line starts) and the
// kind (QTextOption::TabType).
struct TabStop {
    int position = 0;
    int kind = 0;
};
std::vector<TabStop> tabStops(const QTextBlockFormat& block);
// A list item's marker as the page draws it: the bullet of its list's kind, or
// the item's number, letter or roman numeral with the list's punctuation.
QString listMarker(const QTextList* list, const QTextBlock& block);
// What follows a list's numbers: its own suffix, else the usual full stop.
QString listNumberSuffix(const QTextListFormat& list);
// Whether a paragraph's text puts anything on paper: a character other than a
// blank (a picture is one). The keep rules weigh only such paragraphs.
bool showsText(QStringView text);

// A table as both file writers lay it out, in twips: the column widths (fixed,
// percentage of the text width, or an equal share of the rest), the gap at each
// side of a cell, and the table's left indent (where its first cell's edge stands).
struct TableTwips {
    std::vector<int> widths;
    int gap = 0;
    int indent = 0;
};
TableTwips tableTwips(QTextTable* table, const PageSetup& page);
// A cell's padding on a side (QTextFormat::TableCellTopPadding...) in layout
// units: the cell's own, or the table's.
qreal cellPadding(const QTextTableCellFormat& cell, const QTextTableFormat& table, QTextFormat::Property side);
// A cell's paddings in twips where they differ from what the file writers give
// every cell (the table's gap at the sides, none above and below); -1 elsewhere.
struct CellPaddings {
    int top = -1;
    int left = -1;
    int bottom = -1;
    int right = -1;
};
CellPaddings ownPaddings(const QTextTableCellFormat& cell, const QTextTableFormat& table, int gap);
// The twips a table may take at a position of the frame: the page's text width,
// or in a table's cell the cell's width less its gaps (at least 200 twips).
int roomAt(QTextFrame* frame, int position, const PageSetup& page);

// Font sizes in RTF are half points.
inline qreal halfPointsToPoints(int halfPoints) { return halfPoints / 2.0; }

// Gives the document the page: its page size and root-frame margins. A paginated
// document lays its text out page by page; otherwise only the width counts.
void applyPage(QTextDocument* doc, const PageSetup& page, bool paginate);
// Only the page's formats (the root frame's margins and the page kept in it),
// leaving the document's page size, and so its layout, as it is.
void applyPageFormat(QTextDocument* doc, const PageSetup& page);
// The page last applied to the document, or the standard A4 page.
PageSetup page(const QTextDocument* doc);

// The format of the character at a position, read without a cursor (Qt may be
// walking its cursors when this is asked); at a paragraph's end, the paragraph's.
QTextCharFormat charFormatAt(const QTextDocument* doc, int position);
// A paragraph's mark format stands in the mark before it, which for a cell's
// first paragraph is the mark that starts the cell and holds the cell's own
// format (its spans, paddings, borders and shade): a mark's format without
// them, and the paragraph at the cursor given a mark's format that keeps them
// (without its spans Qt's table loses count of its cells and writes past them).
QTextCharFormat markWithoutCell(QTextCharFormat format);
void setParagraphMark(QTextCursor& cursor, const QTextCharFormat& format);
// What a copy of a document keeps beside its text and formats, as
// QTextDocument::clone keeps it: read from the document, given to a copy made
// of its text (on another thread, if need be). A fragment of the text keeps no
// picture added to its document: they go by name.
struct CopyKeeps {
    QTextOption option;
    qreal indent = 0;
    QFont font;
    QTextDocument::ResourceProvider resources;
    QTextFrameFormat root;
    std::vector<std::pair<QUrl, QVariant>> images;
    // Qt leaves an empty first paragraph the formats a copy starts with, not
    // its own (its space and line height move all that follows), and out of its list.
    struct EmptyFirst {
        bool empty = false;
        QTextBlockFormat format;
        QTextCharFormat chars;
        bool listed = false;
        QTextListFormat list;
        bool listGoesOn = false;  // the next paragraph is an item of the same list
        static EmptyFirst of(const QTextDocument* doc);
        // Its formats, best given before the text goes in (Qt keeps them
        // then, laid out); its list, once the items after it are in.
        void giveTo(QTextDocument* copy) const;
        void giveListTo(QTextDocument* copy) const;
    } first;

    static CopyKeeps of(const QTextDocument* doc);
    // Given before the text is inserted into the copy; the first paragraph's after.
    void giveTo(QTextDocument* copy) const;
};
// QTextDocument::clone, with an empty first paragraph's formats and list
// (Qt's own clone of a document with no text crashes on a list).
std::unique_ptr<QTextDocument> cloned(const QTextDocument* doc);
// The number of pages the document fills on its page (at least 1), as printed.
int pageCount(const QTextDocument* doc);
// The document as it is printed: a copy laid out on its pages, its text shaped
// without ligatures and its Symbol-font text in Unicode. `spacing`, when given,
// gets the factor the space between paragraphs was scaled by to save a page (1
// when it was not).
std::unique_ptr<QTextDocument> printCopy(const QTextDocument* doc, const PageSetup& page, qreal* spacing = nullptr);
// The spaces a print copy sets above and below a paragraph, its own scaled
// by `spacing` (how close the copy is set): the space below the paragraph
// before it in its cell or frame adds to its own above; a cell's first
// paragraph gives its space above to the cell's padding, and its last one
// its space below.
struct PrintedSpaces {
    qreal top = 0;
    qreal bottom = 0;
    bool firstInCell = false;
    bool lastInCell = false;
    qreal toCellTop = 0;        // what the cell's padding takes
    qreal toCellBottom = 0;
};
PrintedSpaces printedSpaces(const QTextBlock& block, qreal spacing);
// The line distance a print copy gives a paragraph at single spacing (from
// its fonts, in device units at `scale` device units a point): none when
// Qt's own line height is a word processor's.
std::optional<qreal> matchedLineDistance(const QTextBlock& block, qreal scale);
// A copy of the document with the space between its paragraphs (and its empty
// lines of a fixed height) scaled by `spacing`, as a print copy sets them: the
// RTF and Word copies of a document carry the spacing its PDF was made with.
// An empty paragraph ending the document after a table is set a point high, so
// that it makes no page of its own there, as it makes none in the PDF.
std::unique_ptr<QTextDocument> spacedCopy(const QTextDocument* doc, qreal spacing);
// A print copy laid out once, before its rows are kept on their pages and its
// last page is fitted: its lines break where the print copy's do (those moves
// go down the pages, never along them), at a part of the cost.
std::unique_ptr<QTextDocument> lineCopy(const QTextDocument* doc, const PageSetup& page);
// Paints page `index` (from 0) of a print copy in the painter's current
// system, in the copy's device units, with the page's top at y 0.
void paintPage(const QTextDocument* copy, QPainter* painter, int index);
// The pages of a print copy that are printed: up to its last page that shows
// anything (text, a picture, a cell's border or shade). An empty paragraph
// or row that falls over a page's foot makes no page of its own.
int printedPages(const QTextDocument* copy);
// The bands of a print copy's pages that its rows pushed to the next page left
// empty, for all its pages at once, and a page painted with them: a copy of
// many pages is painted page by page without working them out for each.
QRegion pushGaps(const QTextDocument* copy);
void paintPage(const QTextDocument* copy, QPainter* painter, int index, const QRegion& gaps);
// The same with a caret and selections (the context's; its clip and palette are the page's).
void paintPage(const QTextDocument* copy, QPainter* painter, int index, const QRegion& gaps,
               const QAbstractTextDocumentLayout::PaintContext& marks);
// The paragraphs of a print copy whose lines run from one page onto the next
// (their positions), for all its pages at once, and a page painted with them.
std::vector<int> splitParagraphs(const QTextDocument* copy);
// `within`, when given, is the part of the page painted (in the copy's units).
void paintPage(const QTextDocument* copy, QPainter* painter, int index, const QRegion& gaps,
               const std::vector<int>& split, const QAbstractTextDocumentLayout::PaintContext& marks,
               const QRegion* within = nullptr);

// One text field: its characters, in document order, may run over several
// paragraphs; start and end are the first and one past the last position.
struct Field {
    int id = 0;
    int start = 0;
    int end = 0;
    QString data;
    bool marked = false;
};
QList<Field> fields(const QTextDocument* doc);
// A field's text (its paragraphs joined by "\n"); empty when there is no such field.
QString fieldText(const QTextDocument* doc, int id);
// The id after the highest in use.
int freeFieldId(const QTextDocument* doc);

} // namespace WpDocument
