#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/WpDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

namespace {

// Thirty dated rows of several lines, each kept whole or not: more than a page.
QString rows(bool keep)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                                 "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418 ");
    for (int i = 0; i < 30; ++i) {
        rtf += QStringLiteral("{\\trowd\\trgaph70\\trleft0%1\\cellx1300\\cellx8504 ").arg(keep ? "\\trkeep" : "");
        rtf += QStringLiteral("\\pard\\intbl\\f0\\fs20 2020 \\cell \\pard\\intbl\\f0\\fs20 ");
        for (int line = 0; line < 6; ++line)
            rtf += QStringLiteral("Entry %1 line %2\\par ").arg(i).arg(line);
        rtf += QStringLiteral("end\\cell\\row}");
    }
    return rtf + QLatin1Char('}');
}

// How many rows of the document's first table a page break splits: the pages
// of a row's first and last lines differ.
int splitRows(QTextDocument* doc)
{
    auto* table = qobject_cast<QTextTable*>(doc->rootFrame()->childFrames().value(0));
    if (!table)
        return -1;
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const qreal height = doc->pageSize().height();
    int split = 0;
    for (int r = 0; r < table->rows(); ++r) {
        int first = INT_MAX;
        int last = -1;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            const QRectF top = layout->blockBoundingRect(doc->findBlock(cell.firstPosition()));
            const QRectF bottom = layout->blockBoundingRect(doc->findBlock(cell.lastPosition()));
            first = std::min(first, int((top.top() + 0.5) / height));
            last = std::max(last, int((bottom.bottom() - 0.5) / height));
        }
        split += first != last;
    }
    return split;
}

std::unique_ptr<QTextDocument> load(const QString& rtf, WpDocument::PageSetup* page)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    *page = RtfReader::insert(rtf, c).page;
    return doc;
}

} // namespace

TEST(RtfKeptRows, RowsKeptWholeStayKeptThroughTheWriters)
{
    WpDocument::PageSetup page;
    auto loose = load(rows(false), &page);
    auto kept = load(rows(true), &page);
    // Kept or not, the rows make one table.
    EXPECT_EQ(kept->rootFrame()->childFrames().size(), 1);
    EXPECT_EQ(RtfWriter::write(kept.get(), page).count(QStringLiteral("\\trkeep")), 30);
    EXPECT_EQ(RtfWriter::write(loose.get(), page).count(QStringLiteral("\\trkeep")), 0);
    EXPECT_GE(WpDocument::printCopy(kept.get(), page)->pageCount(), 2);
}

// Printed (and so in the PDF), a kept row moves whole to the next page; rows
// not kept still break where the page ends.
TEST(RtfKeptRows, PrintedRowsKeptWholeStartOnTheNextPage)
{
    WpDocument::PageSetup page;
    auto loose = WpDocument::printCopy(load(rows(false), &page).get(), page);
    auto kept = WpDocument::printCopy(load(rows(true), &page).get(), page);
    EXPECT_GT(splitRows(loose.get()), 0);
    EXPECT_EQ(splitRows(kept.get()), 0);
    EXPECT_GE(kept->pageCount(), loose->pageCount());
    // The text stays in its cells and in its order.
    EXPECT_EQ(kept->toPlainText(), loose->toPlainText());
}

namespace {

// A row kept whole whose text ends with an empty paragraph, below `filler`
// lines of text: the empty paragraph may fall over the page's foot.
QString rowAfter(int filler)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                                 "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418 ");
    for (int i = 0; i < filler; ++i)
        rtf += QStringLiteral("\\pard\\f0\\fs20 Filler %1\\par ").arg(i);
    rtf += QStringLiteral("{\\trowd\\trgaph70\\trleft0\\trkeep\\cellx1300\\cellx8504 "
                          "\\pard\\intbl\\f0\\fs20 Cursos\\cell \\pard\\intbl\\keepn\\f0\\fs20 2019 Certificado\\par "
                          "\\pard\\intbl\\keepn\\f0\\fs20 Centro de formaci\\'f3n\\par \\pard\\intbl\\f0\\fs20 \\cell\\row}"
                          "\\pard\\f0\\fs20 After\\par}");
    return rtf;
}

// The page of the last line of text of the first table's row, and of its first.
std::pair<int, int> rowPages(const QTextDocument* doc)
{
    auto* table = qobject_cast<QTextTable*>(doc->rootFrame()->childFrames().value(0));
    if (!table)
        return {-1, -1};
    const qreal height = doc->pageSize().height();
    const QTextBlock first = doc->findBlock(table->cellAt(0, 1).firstPosition());
    const QTextBlock last = first.next();
    const QRectF top = doc->documentLayout()->blockBoundingRect(first);
    const QRectF bottom = doc->documentLayout()->blockBoundingRect(last);
    const QTextLine line = last.layout()->lineAt(last.layout()->lineCount() - 1);
    return {int((top.top() + 0.5) / height), int((bottom.top() + line.y() + line.height() - 0.5) / height)};
}

} // namespace

// An empty paragraph after a kept row's text that falls over the page's foot
// parts nothing a reader sees: the row stays where its text fits.
TEST(RtfKeptRows, AnEmptyParagraphAtARowsEndDoesNotMoveTheRow)
{
    int fitting = 0;
    for (int filler = 40; filler < 70; ++filler) {
        WpDocument::PageSetup page;
        auto doc = load(rowAfter(filler), &page);
        const std::pair<int, int> laid = rowPages(WpDocument::lineCopy(doc.get(), page).get());
        if (laid.first != 0 || laid.second != 0)
            continue;   // the text itself does not fit on the first page
        ++fitting;
        EXPECT_EQ(rowPages(WpDocument::printCopy(doc.get(), page).get()).first, 0) << filler << " lines above";
    }
    EXPECT_GT(fitting, 0);
}

TEST(RtfKeptRows, CapitalsAreReadAndWrittenBack)
{
    WpDocument::PageSetup page;
    auto doc = load(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\caps Formaci\\'f3n} y {\\scaps algo}\\par}"),
                    &page);
    const QString rtf = RtfWriter::write(doc.get(), page);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\caps"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\scaps"))) << rtf.toStdString();
}
