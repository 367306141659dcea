#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class TxTextControl;

// Every print format made for each of the sample users, as the batch
// generator makes them (A4, one style sheet), written as PDF and read back
// with pdftotext's word boxes: what a recruiter and an applicant-tracking
// system get. Made once per test process, on first use.
namespace ThemeSweep {

struct Word {
    QString text;
    QRectF box;   // points, from the page's top-left corner
};

// A line as pdftotext groups it: words on one baseline, in the order it reads them.
struct Line {
    QList<Word> words;
    QRectF box;
    QString text() const;
};

struct Page {
    double width = 0;
    double height = 0;
    QList<Line> lines;   // in pdftotext's reading order
};

// A table row of the document as it is printed (the print copy the PDF is
// made of): where a page break falls in it.
struct PrintedRow {
    QString text;            // its cells' text, for failure messages
    bool keptWhole = false;  // marked to stay on one page
    int firstPage = 0;       // of its first and last lines, from 0
    int lastPage = 0;
    bool fitsOnAPage = true; // its lines would fit on one page
    bool keptWithNext = false;  // a cell starts with a paragraph kept with the next
    int secondLinePage = -1;    // of the second line of text of a cell, the highest over its cells; -1 without
    // Its first line's top and its last line's foot down the whole document,
    // as shares of a page's text height; both 0 for a row without text.
    double top = 0;
    double bottom = 0;
};

struct Document {
    QString user;          // marta, daniel, carmen, andres, itziar, sara, dolores, inmaculada
    QString format;        // the print format's file name
    bool cover = false;
    QString readingText;   // the document's own text, in its order
    QString pdfPath;
    QString rtfPath;
    QList<Page> pages;     // as read back from the PDF
    QString layoutText;    // pdftotext's text as laid out (-layout)
    std::vector<PrintedRow> printedRows;
    double textTop = 0;    // points from a page's top to its text area, and to its foot
    double textFoot = 0;
    double smallestSize = 0;   // points, of the smallest text with a letter or a digit
    // The first word of each page as the editor's page view shows the
    // document; empty for the documents not looked at in the page view.
    QStringList viewStarts;
    // "user / format", for failure messages.
    QString name() const { return user + QStringLiteral(" / ") + format; }
};

// The sample users swept: the batch generator's four by the names it takes,
// and the tests' own.
QStringList users();
// A sample user's career log (one line per occurrence: tag, tab, text).
QString logPath(const QString& user);

// The résumés' section headings, as the themes print them.
const QStringList& sectionHeadings();

// Every document; empty (and skipped()) when pdftotext is missing or no user is wanted in this run.
const std::vector<Document>& documents();
bool skipped();

// The first word of each page: of a document's PDF, and as a control's page
// view lays its document out (the highest line's, within a few points the
// leftmost; a date range "2019-2021" starts with "2019", as the PDF's words
// split it).
QStringList pdfStarts(const Document& d);
QStringList pageViewStarts(const TxTextControl& tx);

// One page's words as pdftotext -bbox-layout writes them.
QList<Page> parseBoxes(const QString& xhtml);

// pdftotext over many PDFs, each PDF's output in turn: its options, then
// the file. The PDFs are joined a batch at a time (pdfunite) and each batch is
// read at one start, several batches side by side: pdftotext's start costs
// more than its reading of a page. `pageCounts` gives each PDF's pages; a
// batch that cannot be joined, or whose reading does not hold them, is read
// a PDF at a time. Text outputs end each page with a form feed, as
// pdftotext's own do.
QStringList readPdfs(const QStringList& pdfs, const std::vector<int>& pageCounts, const QStringList& options,
                     const QString& scratchFolder);
// The same, read with -bbox-layout: each PDF's pages.
std::vector<QList<Page>> readPdfBoxes(const QStringList& pdfs, const std::vector<int>& pageCounts,
                                      const QString& scratchFolder);
// A page's rows of text as a reader sees them, from the top: words whose
// middles stand within one another's height make one row, left to right,
// whatever columns pdftotext split them into.
QStringList rowsOf(const Page& page);

} // namespace ThemeSweep
