// Tables as other word processors write them, odd ones included: rows left
// without "\row", cell edges that go back or below zero, more or fewer cells
// than edges, cells merged down, cells' own paddings. Read, written and read
// again, a table keeps its rows, cells, merges, paddings and text.
#include "model/wordproc/DocxWriter.h"
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/WpDocument.h"

#include "ArchiveMember.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Reads the text into a new, empty document that the caller owns. A failed reading is reported but
// does not stop the test: the document still comes back, and the comparisons after it run. Tables
// found in it are good only as long as the caller keeps the document.
std::unique_ptr<QTextDocument> rtfTableMergeTestLoad(const QString& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    EXPECT_TRUE(RtfReader::insert(rtf, c).ok);
    return doc;
}

// Selects from the cell's first to its last cursor position. Qt gives paragraph breaks in a
// selection as U+2029, shown here as "|": a cell with the paragraphs "a" and "x" reads "a|x".
QString cellText(const QTextTableCell& cell)
{
    QTextCursor text = cell.firstCursorPosition();
    text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return text.selectedText().replace(QChar(0x2029), QLatin1Char('|'));
}

// Every table, "rows x columns", then each cell where it starts: "row,column
// rowSpan x columnSpan: text"; then the whole text.
QStringList describe(QTextDocument* doc)
{
    QStringList out;
    // Tables inside cells are not children of the root frame, so they get no lines of their own;
    // their text still shows in the whole text at the end.
    for (QTextFrame* frame : doc->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        out << QStringLiteral("%1x%2").arg(table->rows()).arg(table->columns());
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // cellAt() gives the same cell for each place it covers, and this test keeps the
                // place where the cell starts. A cell over three columns gives one line, "0,0 1x3:
                // top", not three.
                if (cell.row() == r && cell.column() == c)
                    out << QStringLiteral("%1,%2 %3x%4: %5")
                               .arg(r)
                               .arg(c)
                               .arg(cell.rowSpan())
                               .arg(cell.columnSpan())
                               .arg(cellText(cell));
            }
    }
    out << doc->toPlainText();
    return out;
}

// Each cell of the first table: "top left bottom right" in twips.
QStringList paddings(QTextDocument* doc)
{
    QStringList out;
    for (QTextFrame* frame : doc->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                // Unlike describe(), this does not look for a cell's first place: a merged cell
                // would be listed once for each place it covers. A side with no padding set reads
                // as 0.
                const QTextTableCellFormat cf = table->cellAt(r, c).format().toTableCellFormat();
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(WpDocument::twips(cf.topPadding()))
                           .arg(WpDocument::twips(cf.leftPadding()))
                           .arg(WpDocument::twips(cf.bottomPadding()))
                           .arg(WpDocument::twips(cf.rightPadding()));
            }
        break;
    }
    return out;
}

// Null when the document has no table, so callers check before use. The table belongs to the
// document.
QTextTable* rtfTableMergeTestFirstTable(QTextDocument* doc)
{
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

// Puts the rows into a whole document whose lines are 12240 - 1440 - 1440 = 9360 twips wide, the
// width that cells without edges share. The \pard before "Fin" drops \intbl, so the word lands
// outside the table, and a last row left without \row ends there.
QString rtf(const QString& body)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw12240\\margl1440\\margr1440 ") + body
        + QStringLiteral("\\pard Fin\\par}");
}

// Marks one cell as the first of a merge down, as a continued part of one, and as merged into the
// cell on its left, at the same time.
const QString kMerged = QStringLiteral("\\clvmgf\\clvmrg\\clmrg");

// The fuzzer's table: a merged row, a row of edges going back below zero left
// without "\\row", then a row of the given edges and no cell.
QString fuzzerRows(const QString& lastEdges)
{
    // Row one has a single edge, 600. Row two starts at -100 and its edges run backwards, -750,
    // -1500, -2250, under three cells, the last of two paragraphs; no \row follows, so the next
    // \trowd has to close it. Row three has \row but no \cell, and with empty lastEdges no edge
    // either.
    return QStringLiteral("\\trowd\\trgaph30\\trleft-100") + kMerged + QStringLiteral("\\cellx600 \\pard\\intbl \\cell\\row ")
        + QStringLiteral("\\trowd\\trgaph55\\trleft-100") + kMerged + QStringLiteral("\\cellx-750") + kMerged
        + QStringLiteral("\\cellx-1500") + kMerged + QStringLiteral("\\cellx-2250")
        + QStringLiteral("\\pard\\intbl c1\\cell \\cell c2\\par l3\\cell ")
        + QStringLiteral("\\trowd\\trgaph10\\trleft0") + lastEdges + QStringLiteral("\\pard\\intbl \\row ");
}

} // namespace

// Each case is read, then written and read again twice, and each later reading is compared with
// the first through describe(). Where no lines are expected, a case does not fix what the first
// reading gives, just that saving leaves it as it was.
TEST(RtfTableMerges, ReadWrittenAndReadAgainKeepRowsCellsMergesAndText)
{
    struct Case {
        const char* name;
        QString body;
        // Rows with different edges share one grid made of their edges put together. In the rows
        // indented differently, -69 and 1730 in the first and 0, 1571 and 3141 in the second give
        // four columns. The first row's cell covers three of them, "0,0 1x3", and x lies in the
        // second column, "1,1". Places that a row does not reach, "0,3" and "1,0", are listed with
        // no text.
        QStringList expected;   // the first reading's tables; empty: only the round trip is checked
    };
    // A merge down is carried out where it gives a clean rectangle. "top" spans 0 to 3000, but the
    // marked cell below it ends at 1000, so merging would take in b and c; w reaches 4000 under a
    // cell ending at 2000 and would be cut. Both stay apart. In a clean merge the texts join and
    // empty cells add nothing: a, an empty cell and x give "a|x". A cell marked both first and
    // continued goes on with the merge above. Edges at 1000 and 1149 end up as one column, hence
    // "2x1".
    const Case cases[] = {
        {"a row without \\row before a merged row, edges going back below zero",
         fuzzerRows(QStringLiteral("\\cellx900")), {}},
        {"the same with a last row of no cell edges", fuzzerRows(QString()), {}},
        {"a merge down whose block would swallow column edges of the row below",
         QStringLiteral("\\trowd\\clvmgf\\cellx3000\\pard\\intbl top\\cell\\row "
                        "\\trowd\\clvmrg\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell\\row "),
         {QStringLiteral("2x3"), QStringLiteral("0,0 1x3: top"), QStringLiteral("1,0 1x1: a"),
          QStringLiteral("1,1 1x1: b"), QStringLiteral("1,2 1x1: c")}},
        {"a clean merge down takes the text of the cells it covers",
         QStringLiteral("\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row "
                        "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl \\cell d\\cell\\row "
                        "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl x\\cell f\\cell\\row "),
         {QStringLiteral("3x2"), QStringLiteral("0,0 3x1: a|x"), QStringLiteral("0,1 1x1: b"),
          QStringLiteral("1,1 1x1: d"), QStringLiteral("2,1 1x1: f")}},
        {"a cell marked first and continued continues the merge above it",
         QStringLiteral("\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row "
                        "\\trowd\\clvmgf\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl \\cell d\\cell\\row "
                        "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl \\cell f\\cell\\row "
                        "\\trowd\\clvmgf\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl g\\cell h\\cell\\row "),
         {QStringLiteral("4x2"), QStringLiteral("0,0 4x1: a|g"), QStringLiteral("0,1 1x1: b"),
          QStringLiteral("1,1 1x1: d"), QStringLiteral("2,1 1x1: f"), QStringLiteral("3,1 1x1: h")}},
        {"a merge down that would cut a wider cell below stays undone",
         QStringLiteral("\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row "
                        "\\trowd\\clvmrg\\cellx4000\\pard\\intbl w\\cell\\row "),
         {QStringLiteral("2x2"), QStringLiteral("0,0 1x1: a"), QStringLiteral("0,1 1x1: b"),
          QStringLiteral("1,0 1x2: w")}},
        {"more cells than edges and fewer cells than edges",
         QStringLiteral("\\trowd\\cellx2000\\pard\\intbl a\\cell b\\cell c\\cell\\row "
                        "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000\\pard\\intbl d\\cell\\row "),
         {}},
        {"edges out of order and a negative left edge",
         QStringLiteral("\\trowd\\trgaph55\\trleft-300\\cellx2000\\cellx1000\\cellx-500\\cellx4000"
                        "\\pard\\intbl a\\cell b\\cell c\\cell d\\cell\\row "
                        "\\trowd\\trleft200\\clvmgf\\cellx3000\\pard\\intbl e\\cell\\row "
                        "\\trowd\\trleft200\\clvmrg\\cellx3000\\pard\\intbl f\\cell\\row "),
         {}},
        {"a row of cells and no cell edges",
         QStringLiteral("\\trowd\\pard\\intbl a\\cell b\\cell c\\cell\\row "),
         {QStringLiteral("1x3"), QStringLiteral("0,0 1x1: a"), QStringLiteral("0,1 1x1: b"),
          QStringLiteral("0,2 1x1: c")}},
        {"rows of one table indented differently",
         QStringLiteral("\\trleft-69\\cellx1730\\intbl\\par\\row\\trowd\\cellx1571\\cellx3141\\intbl x\\cell "),
         {QStringLiteral("2x4"), QStringLiteral("0,0 1x3: "), QStringLiteral("0,3 1x1: "), QStringLiteral("1,0 1x1: "),
          QStringLiteral("1,1 1x1: x"), QStringLiteral("1,2 1x2: ")}},
        {"a table in a cell that is no wider than a twip",
         QStringLiteral("\\trowd\\trgaph81\\trleft-100\\cellx-100\\pard\\intbl c1\\par l2\\par "
                        "\\pard\\intbl\\itap3 n3\\nestcell{\\nonesttables\\par}\\pard\\intbl\\itap2 n4\\nestcell{\\nonesttables\\par}"
                        "{\\*\\nesttableprops\\trowd\\cellx200\\cellx400\\nestrow}{\\nonesttables\\par}"
                        "\\pard\\intbl\\itap2 n5\\nestcell{\\nonesttables\\par}{\\*\\nesttableprops\\trowd\\cellx200\\nestrow}"
                        "{\\nonesttables\\par}\\pard\\intbl \\cell \\cell \\cell\\row "),
         {}},
        {"tables two deep in cells whose edges go back",
         QStringLiteral("\\trowd\\trgaph11\\trleft200\\cellx-300\\clvmrg\\cellx-350\\pard\\intbl c1\\par l2\\par "
                        "\\pard\\intbl\\itap3 n3\\nestcell{\\nonesttables\\par}{\\*\\nesttableprops\\trowd\\trgaph51\\cellx750"
                        "\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap3 n4\\nestcell{\\nonesttables\\par}"
                        "{\\*\\nesttableprops\\trowd\\cellx200\\nestrow}{\\nonesttables\\par}\\pard\\intbl \\cell \\cell \\cell "),
         {}},
        {"a table in a cell of a table narrowed to fit its own cell, its rows apart by less than its gaps as shown",
         QStringLiteral("\\trowd\\cellx1\\pard\\intbl "
                        "\\pard\\intbl\\itap3 n1\\nestcell{\\*\\nesttableprops\\trowd\\trgaph89\\cellx850\\nestrow}{\\nonesttables\\par}"
                        "\\pard\\intbl\\itap3 n2\\nestcell{\\*\\nesttableprops\\trowd\\trgaph0\\cellx200\\nestrow}{\\nonesttables\\par}"
                        "\\pard\\intbl\\itap2 a\\nestcell b\\nestcell{\\*\\nesttableprops\\trowd\\cellx700\\cellx2850\\nestrow}"
                        "{\\nonesttables\\par}\\pard\\intbl \\cell\\row "),
         {}},
        {"a table in a cell, narrowed to fit it, with a row a little short of the others",
         QStringLiteral("\\trowd\\trgaph70\\cellx1800\\cellx8000\\pard\\intbl a\\par "
                        "\\pard\\intbl\\itap2 n1\\nestcell n2\\nestcell{\\*\\nesttableprops\\trowd"
                        "\\clpadt70\\clpadr70\\cellx3000\\clpadt70\\clpadr70\\cellx6000\\nestrow}{\\nonesttables\\par}"
                        "\\pard\\intbl\\itap2 n3\\nestcell n4\\nestcell n5\\nestcell{\\*\\nesttableprops\\trowd"
                        "\\clpadt70\\clpadr70\\cellx3000\\clpadt70\\clpadr70\\cellx6000\\clpadt70\\clpadr70\\cellx6400"
                        "\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\cell b\\cell\\row "),
         {}},
        {"cell edges past the farthest a cell may reach, each row a cell longer",
         QStringLiteral("\\trowd\\cellx2000000\\pard\\intbl a\\cell\\row "
                        "\\trowd\\cellx2000000\\cellx2000000\\pard\\intbl b\\cell c\\cell\\row "
                        "\\trowd\\cellx2000000\\cellx2000000\\cellx2000000\\pard\\intbl d\\cell e\\cell f\\cell\\row "),
         {}},
        {"a row a little short of the others, its edges left of the margin",
         QStringLiteral("\\trowd\\trgaph115\\trleft-100\\trpaddl230\\trpaddfl3\\clpadr1020\\cellx950\\pard\\intbl a\\cell\\row "
                        "\\trowd\\trgaph55\\trleft-100\\trpaddl510\\trpaddfl3\\clpadr1020\\cellx-750\\clpadr1020\\cellx-1500"
                        "\\clpadr1020\\cellx-2250\\pard\\intbl b\\cell c\\cell d\\cell\\row "),
         {}},
        {"a row a little short of the others, only a cell merged away wide enough in its gaps to fold it",
         QStringLiteral("\\trowd\\trgaph56\\cellx3000\\clvmgf\\cellx5700\\pard\\intbl a\\cell b\\cell\\row "
                        "\\trowd\\trgaph56\\cellx3000\\clvmrg\\clpadfr3\\clpadr400\\cellx5700\\pard\\intbl c\\cell \\cell\\row "
                        "\\trowd\\trgaph56\\cellx3000\\cellx6000\\pard\\intbl d\\cell e\\cell\\row "),
         {}},
        {"a row a little short of the others whose cell the longer row's below would continue",
         QStringLiteral("\\trowd\\trgaph43\\clvmgf\\cellx1000\\pard\\intbl a\\cell\\row "
                        "\\trowd\\trgaph43\\clvmrg\\clpadfr3\\clpadr172\\cellx1149\\pard\\intbl b\\cell\\row "),
         {QStringLiteral("2x1"), QStringLiteral("0,0 2x1: a|b")}},
        {"a table in a narrow cell whose last column, narrowed, rounds to its gaps",
         QStringLiteral("\\trowd\\trgaph50\\cellx300\\pard\\intbl a\\par "
                        "\\pard\\intbl\\itap2 n1\\nestcell{\\*\\nesttableprops\\trowd\\trgaph69\\cellx650\\nestrow}{\\nonesttables\\par}"
                        "\\pard\\intbl\\itap2 n2\\nestcell n3\\nestcell{\\*\\nesttableprops\\trowd\\trgaph69\\cellx650\\cellx2100"
                        "\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\cell\\row "),
         {}},
        {"rows without \\row one after the other",
         QStringLiteral("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell "
                        "\\trowd\\cellx3000\\pard\\intbl c\\cell "
                        "\\trowd\\clvmgf\\cellx1500\\cellx3000\\pard\\intbl d\\cell e\\par f\\cell "
                        "\\trowd\\clvmrg\\cellx1500\\cellx3000\\pard\\intbl g\\cell h\\cell\\row "),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = rtfTableMergeTestLoad(rtf(c.body));
        const QStringList first = describe(doc.get());
        // describe() ends with the whole text, which the expected lines leave out, so just its
        // leading entries are compared.
        if (!c.expected.isEmpty())
            EXPECT_EQ(first.mid(0, c.expected.size()), c.expected);
        const QString written = RtfWriter::write(doc.get(), WpDocument::PageSetup{});
        auto again = rtfTableMergeTestLoad(written);
        EXPECT_EQ(describe(again.get()), first);
        // And once more: a second save changes nothing.
        auto third = rtfTableMergeTestLoad(RtfWriter::write(again.get(), WpDocument::PageSetup{}));
        // Checked against the first reading rather than the second, so a slow drift from save to
        // save would show.
        EXPECT_EQ(describe(third.get()), first);
    }
}

// The second \trowd comes before any \row and has to close the first row with the edges already
// read. If the new definition replaced them, a and b would lose their edges at 1000 and 3000.
TEST(RtfTableMerges, ARowLeftWithoutRowMarkKeepsItsOwnCellEdges)
{
    auto doc = rtfTableMergeTestLoad(rtf(QStringLiteral("\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell "
                                       "\\trowd\\cellx4000\\pard\\intbl c\\cell\\row ")));
    QTextTable* t = rtfTableMergeTestFirstTable(doc.get());
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rows(), 2);
    // The edges 0, 1000, 3000 and 4000, taken from both rows, make three columns of 1000, 2000 and
    // 1000 twips. The cell c runs from 0 to 4000 and so spans them all.
    ASSERT_EQ(t->columns(), 3);
    const auto widths = t->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // The widths are kept in document units and converted back, so a difference of up to two twips
    // is allowed.
    EXPECT_NEAR(WpDocument::unitsToTwips(widths[0].rawValue()), 1000, 2);
    EXPECT_NEAR(WpDocument::unitsToTwips(widths[1].rawValue()), 2000, 2);
    EXPECT_NEAR(WpDocument::unitsToTwips(widths[2].rawValue()), 1000, 2);
    EXPECT_EQ(cellText(t->cellAt(0, 0)), QStringLiteral("a"));
    EXPECT_EQ(cellText(t->cellAt(0, 1)), QStringLiteral("b"));
    EXPECT_EQ(cellText(t->cellAt(1, 0)), QStringLiteral("c"));
    EXPECT_EQ(t->cellAt(1, 0).columnSpan(), 3);
}

// Follows each table from the reading to its geometry and then into both writers, since a place
// that a row does not reach has to stay a gap in either format.
TEST(RtfTableMerges, CellsWithoutEdgesShareTheLineAndEachRowKeepsItsIndent)
{
    struct Case {
        const char* name;
        QString body;
        std::vector<int> widths;   // the columns, in twips
        int indent;                // the first row's, where the written rows give it
        QString written;           // the rows' definitions as written
        QString wordRow;           // the last row as Word gets it, up to its first cell
        // Two rows of two cells make 4; a gap written as a cell would make 5.
        int wordCells;             // the cells Word gets
    };
    // Cells without edges share what is left of the 9360-twip line: three get 3120 each, and after
    // an edge at 2300 two get (9360 - 2300) / 2 = 3530. Rows that start or end differently split
    // the grid: 100, 600, 3000 and 5000 give columns of 500, 2400 and 2000, the first of which the
    // second row skips. Edges 3000 and 6000 against 3000 and 5000 give 3000, 2000 and 1000, and
    // the second row stops before the last. The line break in that case's text shows that no
    // further edge follows.
    const Case cases[] = {
        {"three cells in a line of 9360 twips", QStringLiteral("\\trowd\\pard\\intbl a\\cell b\\cell c\\cell\\row "),
         {3120, 3120, 3120}, 0, QStringLiteral("\\trleft0\\cellx3120\\cellx6240\\cellx9360"), QStringLiteral("<w:tr><w:tc>"), 3},
        {"a cell edge, then two cells without",
         QStringLiteral("\\trowd\\trleft300\\cellx2300\\pard\\intbl a\\cell b\\cell c\\cell\\row "),
         {2000, 3530, 3530}, 300, QStringLiteral("\\trleft300\\cellx2300\\cellx5830\\cellx9360"), QStringLiteral("<w:tr><w:tc>"), 3},
        {"the second row indented 500 twips more",
         QStringLiteral("\\trowd\\trleft100\\cellx3000\\cellx5000\\pard\\intbl a\\cell b\\cell\\row "
                        "\\trowd\\trleft600\\cellx3000\\cellx5000\\pard\\intbl c\\cell d\\cell\\row "),
         {500, 2400, 2000}, 100, QStringLiteral("\\trleft600\\cellx3000\\cellx5000"),
         QStringLiteral("<w:tr><w:trPr><w:gridBefore w:val=\"1\"/><w:wBefore w:w=\"500\" w:type=\"dxa\"/></w:trPr><w:tc>"), 4},
        {"the second row ending 1000 twips sooner",
         QStringLiteral("\\trowd\\trleft0\\cellx3000\\cellx6000\\pard\\intbl a\\cell b\\cell\\row "
                        "\\trowd\\trleft0\\cellx3000\\cellx5000\\pard\\intbl c\\cell d\\cell\\row "),
         {3000, 2000, 1000}, 0, QStringLiteral("\\trleft0\\cellx3000\\cellx5000\r\n"),
         QStringLiteral("<w:tr><w:trPr><w:gridAfter w:val=\"1\"/><w:wAfter w:w=\"1000\" w:type=\"dxa\"/></w:trPr><w:tc>"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = rtfTableMergeTestLoad(rtf(c.body));
        QTextTable* t = rtfTableMergeTestFirstTable(doc.get());
        ASSERT_NE(t, nullptr);
        // The same paper width and side margins as rtf() gives, so that the document and the page
        // setup agree on a line of 9360 twips.
        const WpDocument::TableTwips geometry = WpDocument::tableTwips(t, WpDocument::PageSetup{12240, 15840, 1440, 1440, 1440, 1440});
        // Has to hold before the loop, which uses one index for both lists and would run past the
        // end of a shorter one.
        ASSERT_EQ(geometry.widths.size(), c.widths.size());
        for (size_t k = 0; k < c.widths.size(); ++k)
            EXPECT_NEAR(geometry.widths[k], c.widths[k], 2) << k;
        EXPECT_EQ(geometry.indent, c.indent);
        const QString written = RtfWriter::write(doc.get(), WpDocument::PageSetup{12240, 15840, 1440, 1440, 1440, 1440});
        EXPECT_TRUE(written.contains(c.written)) << written.toStdString();

        // Word gets the places a row does not reach as grid columns before or
        // after its cells, not as empty cells.
        QTemporaryDir dir;
        QFile docx(dir.filePath(QStringLiteral("t.docx")));
        ASSERT_TRUE(docx.open(QIODevice::WriteOnly));
        docx.write(DocxWriter::write(doc.get(), WpDocument::PageSetup{12240, 15840, 1440, 1440, 1440, 1440}));
        // Closed before the archive is opened by its name, so that buffered bytes have reached the
        // disk. The folder and the file are removed when this pass of the loop ends.
        docx.close();
        const QString xml = QString::fromUtf8(archiveMember(docx.fileName(), QStringLiteral("word/document.xml")));
        // The row of interest is the table's last. Comparing from its opening tag on also shows
        // that a row without gaps has no w:trPr before its first cell.
        const qsizetype lastRow = xml.lastIndexOf(QLatin1String("<w:tr>"));
        EXPECT_EQ(xml.mid(lastRow, c.wordRow.size()), c.wordRow) << xml.toStdString();
        EXPECT_EQ(xml.count(QLatin1String("<w:tc>")), c.wordCells) << xml.toStdString();
    }
}

// Here a \trowd after finished cells does not begin a row, while in
// ARowLeftWithoutRowMarkKeepsItsOwnCellEdges it does. What comes next differs: \row here, a new
// cell there.
TEST(RtfTableMerges, RowPropertiesRepeatedBeforeTheRowMarkEndNoRowEarly)
{
    // Newer word processors give a row's definition again just before "\row".
    auto doc = rtfTableMergeTestLoad(rtf(QStringLiteral("\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell "
                                       "{\\trowd\\cellx2000\\cellx4000\\row}"
                                       "\\trowd\\cellx2000\\cellx4000\\pard\\intbl c\\cell d\\cell "
                                       "{\\trowd\\cellx2000\\cellx4000\\row}")));
    // Taken as new rows, the repeated definitions would make the table taller than 2x2. The text
    // begins with a newline for the empty paragraph that Qt keeps before a table, and "Fin"
    // follows the last cell.
    EXPECT_EQ(describe(doc.get()), (QStringList{QStringLiteral("2x2"), QStringLiteral("0,0 1x1: a"),
                                                QStringLiteral("0,1 1x1: b"), QStringLiteral("1,0 1x1: c"),
                                                QStringLiteral("1,1 1x1: d"),
                                                QStringLiteral("\na\nb\nc\nd\nFin")}));
}

// A cell's own paddings and its row's, each with its unit: "\clpadl" is the
// top and "\clpadt" the left, as Word and LibreOffice read them.
TEST(RtfCellPadding, ReadsEachSideAsWordAndLibreOfficeMeanItAndWritesItBack)
{
    struct Case {
        const char* name;
        const char* row;          // the row's definition; its cells hold "a" and "b"
        QStringList expected;     // each cell's paddings
        // False where the row's gap, \trgaph, already gives the paddings, so that the written row
        // needs no \clpad words.
        bool writesPaddings;      // whether the written row has words of its own for them
    };
    // Values read top, left, bottom, right. \clpadl113 with \clpadt57 gives top 113 and left 57,
    // while the row's words are not swapped: \trpaddl108 with \trpaddt40 gives "40 108 0 108". A
    // cell's words hold up to its \cellx, so the next cell falls back on the row. With no padding
    // given, left and right take \trgaph: in "0 70 0 90" the 90 is the cell's own and the 70 the
    // gap. Unit 0 cancels a value whatever its number, 300 or 90.
    const Case cases[] = {
        {"LibreOffice: a cell's own on every side, row defaults of none",
         "\\trowd\\trpaddft3\\trpaddt0\\trpaddfl3\\trpaddl0\\trpaddfb3\\trpaddb0\\trpaddfr3\\trpaddr0"
         "\\clpadfl3\\clpadl113\\clpadft3\\clpadt57\\clpadfb3\\clpadb227\\clpadfr3\\clpadr170\\cellx2267\\cellx4534",
         {QStringLiteral("113 57 227 170"), QStringLiteral("0 0 0 0")}, true},
        {"Word: the row's defaults, the gap too",
         "\\trowd\\trgaph108\\trleft-108\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3\\trpaddt40\\trpaddft3"
         "\\cellx3000\\cellx6000",
         {QStringLiteral("40 108 0 108"), QStringLiteral("40 108 0 108")}, true},
        {"a cell's own before its row's",
         "\\trowd\\trpaddl50\\trpaddfl3\\clpadt200\\clpadft3\\cellx3000\\cellx6000",
         {QStringLiteral("0 200 0 0"), QStringLiteral("0 50 0 0")}, true},
        {"the unit that says to ignore them leaves the gap",
         "\\trowd\\trgaph70\\clpadfl0\\clpadl300\\clpadft0\\clpadt300\\trpaddfb0\\trpaddb90\\cellx3000\\cellx6000",
         {QStringLiteral("0 70 0 70"), QStringLiteral("0 70 0 70")}, false},
        {"a padding without its unit is in twips",
         "\\trowd\\trgaph70\\cellx3000\\clpadr90\\cellx6000",
         {QStringLiteral("0 70 0 70"), QStringLiteral("0 70 0 90")}, true},
        {"our own table: the gap alone", "\\trowd\\trgaph70\\trleft0\\cellx3000\\cellx6000",
         {QStringLiteral("0 70 0 70"), QStringLiteral("0 70 0 70")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The variable hides the function rtf() for the rest of the loop body. The definition is
        // followed by two cells, so paddings() gives two entries for each case.
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}") + QLatin1String(c.row)
            + QStringLiteral("\\pard\\intbl a\\cell b\\cell\\row\\pard Fin\\par}");
        auto doc = rtfTableMergeTestLoad(rtf);
        EXPECT_EQ(paddings(doc.get()), c.expected);

        const QString written = RtfWriter::write(doc.get(), WpDocument::PageSetup{});
        // Row defaults come back as the cells' own: the Word case has just \trpadd words, yet
        // \clpad is expected in what is written.
        EXPECT_EQ(written.contains(QLatin1String("\\clpad")), c.writesPaddings) << written.toStdString();
        auto again = rtfTableMergeTestLoad(written);
        EXPECT_EQ(paddings(again.get()), c.expected) << written.toStdString();
        // Equal paddings could still hide words that pile up with each save, so the written text
        // itself is compared.
        EXPECT_EQ(RtfWriter::write(again.get(), WpDocument::PageSetup{}), written);
    }
}
