#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// Every print format made for each of the four sample users, as the batch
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

struct Document {
    QString user;          // marta, daniel, carmen, andres
    QString format;        // the print format's file name
    bool cover = false;
    QString readingText;   // the document's own text, in its order
    QString pdfPath;
    QString rtfPath;
    QList<Page> pages;     // as read back from the PDF
    // "user / format", for failure messages.
    QString name() const { return user + QStringLiteral(" / ") + format; }
};

// The sample users, by the names the batch generator takes.
QStringList users();

// Every document; empty (and skipped()) when pdftotext is missing.
const std::vector<Document>& documents();
bool skipped();

// One page's words as pdftotext -bbox-layout writes them.
QList<Page> parseBoxes(const QString& xhtml);

} // namespace ThemeSweep
