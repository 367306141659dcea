// Table rows and cells: collections, geometry on an A4 page, colours, borders and text.
#include "GenerationTestSupport.h"
#include "TestSupport.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfParagraphs.h"
#include "model/documents/CRtfTableCells.h"
#include "model/documents/CRtfTableRows.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Each added cell shares the width out again, so the row that comes back has equal cells. The row
// belongs to the document and must not outlive it.
CRtfTableRow* rowWithCells(CRtfDoc& doc, int cells)
{
    CRtfTableRow* row = doc.TableRows().AddTail();
    for (int i = 0; i < cells; ++i)
        row->TableCells().AddTail();
    return row;
}

// Collects right edges measured from the left margin, not widths: each number includes the cells
// before it. The positions given to at() count from 0, while Item() and Remove() count from 1.
std::vector<qint32> edges(CRtfTableRow* row)
{
    std::vector<qint32> out;
    for (qint32 i = 0; i < row->TableCells().Count(); ++i)
        out.push_back(row->TableCells().at(i)->Offset());
    return out;
}

} // namespace

// One share is rounded and then multiplied: 8504 / 3 gives 2835, so the third edge is 8505, one
// more than the row's 8504.
TEST(RtfCells, UniformWidthsOnA4)
{
    struct Case { int cells; std::vector<qint32> edges; };
    const Case cases[] = {
        {1, {8504}},
        {2, {4252, 8504}},
        {3, {2835, 5670, 8505}},
    };
    for (const auto& c : cases) {
        CRtfDoc doc;
        EXPECT_EQ(edges(rowWithCells(doc, c.cells)), c.edges) << c.cells << " cells";
    }
    // 8504 / 50 would be 170, below the minimum of 200. Each cell gets 200 instead, and the row
    // grows to 10000.
    CRtfDoc doc;
    const auto many = edges(rowWithCells(doc, 50));
    EXPECT_EQ(many.front(), 200);
    EXPECT_EQ(many.back(), 10000);
}

// The row first writes the \cellx edge of each cell and then the contents, each ended by \cell. A
// row without cells still writes its frame, from \trowd to \row.
TEST(RtfCells, ThreeEqualCellsAreWrittenWithTheirRightEdges)
{
    CRtfDoc doc;
    CRtfTableRow* row = rowWithCells(doc, 3);
    QString text;
    row->appendContents(text);
    EXPECT_EQ(text, QStringLiteral("\r\n{\\intbl\\trowd\\trql\\trgaph70\\trleft0 \\cellx2835 \\cellx5670 \\cellx8505"
                                   " \r\n\\cell \r\n\\cell \r\n\\cell\\row}"));

    CRtfDoc empty;
    QString bare;
    empty.TableRows().AddTail()->appendContents(bare);
    EXPECT_EQ(bare, QStringLiteral("\r\n{\\intbl\\trowd\\trql\\trgaph70\\trleft0\\row}"));
}

// Setting a width moves the cell's right edge, and the next cell gives or takes the difference.
// The last of several cells keeps its right edge and moves its left one: 30% of 8504 is 2551, so
// the edge before it becomes 8504 - 2551 = 5953. A single cell has only its right edge to move.
TEST(RtfCells, WidthWritesKeepEveryCellAtLeast200Twips)
{
    struct Case {
        const char* name;
        int cells;
        int which; // from 1
        // Units 0 reads the value as a percentage of the row, units 1 as twips.
        qint32 units, value;
        std::vector<qint32> edges;
    };
    // The limits show in the cut values: 99% would be 8419 but stops at 8504 - 200 = 8304, and
    // 2835 + 9000 stops at 8505 - 200 = 8305. A width of 10 is raised to 200, which gives the same
    // 8305 from the other side.
    const Case cases[] = {
        {"50% first of two", 2, 1, 0, 50, {4252, 8504}},
        {"99% first of two", 2, 1, 0, 99, {8304, 8504}},
        {"30% last of two", 2, 2, 0, 30, {5953, 8504}},
        {"150% single", 1, 1, 0, 150, {8504}},
        {"1% single", 1, 1, 0, 1, {200}},
        {"twips middle of three", 3, 2, 1, 1000, {2835, 3835, 8505}},
        {"too wide middle of three", 3, 2, 1, 9000, {2835, 8305, 8505}},
        {"too narrow last of three", 3, 3, 1, 10, {2835, 8305, 8505}},
    };
    for (const auto& c : cases) {
        CRtfDoc doc;
        CRtfTableRow* row = rowWithCells(doc, c.cells);
        row->TableCells().at(c.which - 1)->setWidth(c.units, c.value);
        EXPECT_EQ(edges(row), c.edges) << c.name;
    }
}

TEST(RtfCells, WidthReadsAndResetsOnAdd)
{
    CRtfDoc doc;
    CRtfTableRow* row = rowWithCells(doc, 3);
    // 2835 of 8504 is 33.3%, read as a whole number.
    EXPECT_EQ(row->TableCells().at(0)->Width(0), 33);
    EXPECT_EQ(row->TableCells().at(1)->Width(1), 2835);
    // The second cell's right edge stays at 5670, so it widens to 5670 - 1000 = 4670.
    row->TableCells().at(0)->setWidth(1, 1000);
    EXPECT_EQ(row->TableCells().at(1)->Width(1), 4670);
    // Adding a cell discards widths set by hand: all four now have 8504 / 4 = 2126.
    row->TableCells().AddTail();
    EXPECT_EQ(edges(row), (std::vector<qint32>{2126, 4252, 6378, 8504}));
}

// Removal does not share the widths out again. The cell before the removed one takes over its
// right edge, and without one before it the next cell simply starts at the margin. Two cells are
// the exception: removing the second leaves the first at its own 4252.
TEST(RtfCells, RemovingACellHandsItsEdgeOver)
{
    struct Case { const char* name; int cells; int remove; std::vector<qint32> edges; };
    const Case cases[] = {
        {"middle of three", 3, 2, {5670, 8505}},
        {"second of two", 2, 2, {4252}},
        {"first of three", 3, 1, {5670, 8505}},
        {"last of three", 3, 3, {2835, 8505}},
    };
    for (const auto& c : cases) {
        CRtfDoc doc;
        CRtfTableRow* row = rowWithCells(doc, c.cells);
        row->TableCells().Remove(c.remove);
        EXPECT_EQ(edges(row), c.edges) << c.name;
    }
    CRtfDoc doc;
    CRtfTableRow* row = rowWithCells(doc, 3);
    row->TableCells().removeTail();
    EXPECT_EQ(edges(row), (std::vector<qint32>{2835, 8505}));
    row->TableCells().RemoveHead();
    EXPECT_EQ(edges(row), (std::vector<qint32>{8505}));
}

// Keys are strings compared without regard to case, and a string of digits is a key, not a
// position: "1001" is looked up by name, 3 by place.
TEST(RtfCollections, KeysPositionsAndFailures)
{
    TestSupport::ReportRecorder reports;
    CRtfDoc doc;
    CRtfTableRows& rows = doc.TableRows();
    CRtfTableRow* a = rows.AddTail(QStringLiteral("1001"));
    CRtfTableRow* c = rows.AddTail(QStringLiteral("Cierre"));
    // The third argument names the row to insert after, so the order becomes 1001, 1002, Cierre;
    // with the new head in front, 1002 is at position 3.
    CRtfTableRow* b = rows.Add(QStringLiteral("1002"), QVariant(), QStringLiteral("1001"));
    CRtfTableRow* head = rows.AddHead();
    EXPECT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows.Item(1), head);
    EXPECT_EQ(rows.Item(QStringLiteral("cierre")), c);
    EXPECT_EQ(rows.Item(3), b);
    EXPECT_EQ(rows.PeekTail(), c);
    EXPECT_EQ(a->Parent(), &doc);
    EXPECT_TRUE(reports.reports().empty());

    // Each failed call leaves the collection as it was and makes one report: 457 for a key in use,
    // 5 for an unknown key, 9 for a position out of range. The lookups and the refused add return
    // null.
    EXPECT_EQ(rows.AddTail(QStringLiteral("CIERRE")), nullptr);
    EXPECT_EQ(rows.Item(QStringLiteral("missing")), nullptr);
    EXPECT_EQ(rows.Item(9), nullptr);
    rows.Remove(QStringLiteral("missing"));
    EXPECT_EQ(rows.Count(), 4);
    ASSERT_EQ(reports.reports().size(), 4u);
    EXPECT_EQ(reports.reports()[0].number, 457);
    EXPECT_EQ(reports.reports()[0].module, QStringLiteral("CRtfTableRows"));
    EXPECT_EQ(reports.reports()[1].number, 5);
    EXPECT_EQ(reports.reports()[2].number, 9);

    rows.Remove(QStringLiteral("1001"));
    rows.RemoveHead();
    rows.removeTail();
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.PeekHead(), b);
}

// The two calls on a row without cells make just one report between them, number 11, and neither
// throws.
TEST(RtfCells, EmptyCollectionsFailQuietly)
{
    TestSupport::ReportRecorder reports;
    CRtfDoc doc;
    CRtfTableRow* row = doc.TableRows().AddTail();
    row->TableCells().SetUniformWidths();
    row->TableCells().removeTail();
    EXPECT_EQ(row->TableCells().Count(), 0);
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].number, 11);
    EXPECT_EQ(row->TableCells().ThisCellIndex(nullptr), 0);
    EXPECT_EQ(reports.reports().back().number, 91);
}

// The borders come out as bottom, left and top whatever the order of the calls. A border set to 0
// is still written, with width 0, while the right one, never set, is left out.
TEST(RtfCells, DefinitionsBordersAndShading)
{
    CRtfDoc doc;
    doc.LoadStyleSheetFromMemmory(GenerationTestSupport::styleSheet541());
    CRtfTableRow* row = rowWithCells(doc, 1);
    CRtfTableCell* cell = row->TableCells().at(0);
    EXPECT_EQ(cell->CellDef(), QStringLiteral("\\cellx8504"));
    cell->setTopBorder(20);
    cell->setBottomBorder(0);
    cell->setLeftBorder(5);
    EXPECT_EQ(cell->CellDef(), QStringLiteral("\\clbrdrb\\brdrs\\brdrw0\\clbrdrl\\brdrs\\brdrw5"
                                              "\\clbrdrt\\brdrs\\brdrw20\\cellx8504"));

    struct Case { const char* style; qint32 colour; const char* def; };
    // A colour of the cell's own wins over its style: light alone gives 34, light with 12 gives
    // 12. A name that is not a cell style still writes a pattern, with colour 0; no style at all
    // writes none.
    const Case cases[] = {
        {"light", 0, "\\clcbpat34\\cellx8504"},
        {"title", 0, "\\clcbpat0\\cellx8504"},
        {"light", 12, "\\clcbpat12\\cellx8504"},
        {"", 0, "\\cellx8504"},
    };
    for (const auto& c : cases) {
        CRtfDoc d;
        d.LoadStyleSheetFromMemmory(GenerationTestSupport::styleSheet541());
        CRtfTableCell* k = rowWithCells(d, 1)->TableCells().at(0);
        k->setStyle(QString::fromLatin1(c.style));
        k->setBackColor(c.colour);
        EXPECT_EQ(k->CellDef(), QString::fromLatin1(c.def)) << c.style << " " << c.colour;
    }
}

// setBackColor acts at the moment of the call: a dark colour such as 12 gives the paragraphs
// already in the cell the text colour 36, and one added later keeps 0. Colour 0 changes nothing.
TEST(RtfCells, DarkColoursTurnThePresentParagraphsWhite)
{
    CRtfDoc doc;
    doc.LoadStyleSheetFromMemmory(GenerationTestSupport::styleSheet541());
    CRtfTableRow* row = rowWithCells(doc, 2);
    CRtfParagraph* before = row->TableCells().at(0)->Paragraphs().AddTail();
    row->setBackColor(0);
    EXPECT_EQ(row->TableCells().at(0)->BackColor(), 0);
    row->setBackColor(12);
    EXPECT_EQ(row->TableCells().at(1)->BackColor(), 12);
    EXPECT_EQ(before->ForeColor(), 36);
    CRtfParagraph* after = row->TableCells().at(0)->Paragraphs().AddTail();
    EXPECT_EQ(after->ForeColor(), 0);
    row->TableCells().at(0)->setBackColor(36);
    EXPECT_EQ(before->ForeColor(), 36) << "a light colour does not turn them back";

    // A dark cell style colours the paragraphs written after the definitions.
    CRtfTableCell* styled = rowWithCells(doc, 1)->TableCells().at(0);
    styled->setStyle(QStringLiteral("dark"));
    // The style was set while the cell was still empty, yet the text comes out with \cf36: a dark
    // style is applied while the document is written, unlike setBackColor.
    styled->Paragraphs().AddTail()->setText(QStringLiteral("Experiencia"));
    EXPECT_TRUE(doc.Contents().contains(QStringLiteral("\\clcbpat52\\cellx8504 \r\n\r\n\r\n\\pard\\plain\\intbl"
                                                       "\\s0\\f10\\fs20\\ql \\cf36 Experiencia\\cell\\row}")));
    EXPECT_FALSE(doc.Changed());
}

// -1 stands for a border that was never set. Setting one border on the row copies all four, so the
// row's -1 overwrites the 30 given to the first cell. Borders for single cells have to be set
// after those of the row.
TEST(RtfRows, BordersAreCopiedIntoPresentCells)
{
    CRtfDoc doc;
    CRtfTableRow* row = rowWithCells(doc, 2);
    row->setTopBorder(10);
    for (int i = 0; i < 2; ++i) {
        CRtfTableCell* cell = row->TableCells().at(i);
        EXPECT_EQ(cell->TopBorder(), 10);
        EXPECT_EQ(cell->BottomBorder(), -1);
    }
    row->TableCells().at(0)->setBottomBorder(30);
    row->setLeftBorder(5);
    EXPECT_EQ(row->TableCells().at(0)->BottomBorder(), -1) << "all four of the row's borders are copied";
    EXPECT_EQ(row->TableCells().AddTail()->TopBorder(), -1) << "later cells keep their own";
}

// Contents() keeps its text and builds it again only when the document is marked as changed.
// Setting an alignment does not mark it, so the old text comes back until setChanged(true) forces
// a new one.
TEST(RtfCells, AlignmentGoesToTheParagraphsWithoutMarkingTheDocument)
{
    CRtfDoc doc;
    CRtfTableCell* cell = rowWithCells(doc, 1)->TableCells().at(0);
    CRtfParagraph* p = cell->Paragraphs().AddTail();
    p->setText(QStringLiteral("Hola"));
    // This first call is what stores the text that the later comparison gets back.
    const QString before = doc.Contents();
    cell->setAlign(3);
    EXPECT_FALSE(doc.Changed());
    EXPECT_EQ(doc.Contents(), before);
    doc.setChanged(true);
    EXPECT_TRUE(doc.Contents().contains(QStringLiteral("\\pard\\plain\\intbl \\qr Hola\\cell")));
    EXPECT_EQ(p->Align(), 3);
}

// The objects themselves move: pointers to them stay valid, their parent becomes the new owner,
// and keys such as "3001" still find them there. The old owner is left with an empty collection.
TEST(RtfCells, HandingCellsAndParagraphsToAnotherOwner)
{
    CRtfDoc doc;
    CRtfTableRow* oldRow = rowWithCells(doc, 2);
    CRtfTableCell* cell = oldRow->TableCells().at(1);
    CRtfParagraph* p = cell->Paragraphs().AddTail(QStringLiteral("3001"));
    CRtfTableRow* newRow = doc.TableRows().AddTail(QStringLiteral("nuevo"));
    newRow->takeTableCellsFrom(*oldRow);
    EXPECT_EQ(newRow->TableCells().Count(), 2);
    EXPECT_EQ(oldRow->TableCells().Count(), 0);
    EXPECT_EQ(cell->Parent(), newRow);
    EXPECT_EQ(newRow->TableCells().ThisCellIndex(cell), 2);

    CRtfTableCell* other = newRow->TableCells().at(0);
    other->takeParagraphsFrom(*cell);
    EXPECT_EQ(p->Parent(), other);
    EXPECT_EQ(other->Paragraphs().Item(QStringLiteral("3001")), p);
    EXPECT_EQ(cell->Paragraphs().Count(), 0);
}
