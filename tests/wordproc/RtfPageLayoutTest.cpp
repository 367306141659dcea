#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/WpDocument.h"

#include "TestFiles.h"
#include "TestPaths.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

// The printed layout spaces lines, paragraphs and rows as a word processor
// reading the same RTF does, so that both break pages in the same places.

namespace {

const QString kHead = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                                     "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418 ");

QString row(const QString& content, const QString& edge = QStringLiteral("\\cellx8504"))
{
    return QStringLiteral("{\\trowd\\trgaph70\\trleft0%1 \\pard\\plain\\intbl\\f0 %2\\cell\\row}").arg(edge, content);
}

struct Printed {
    WpDocument::PageSetup page;
    std::unique_ptr<QTextDocument> source = std::make_unique<QTextDocument>();
    std::unique_ptr<QTextDocument> copy;

    explicit Printed(const QString& body, const QString& head = kHead)
    {
        QTextCursor c(source.get());
        page = RtfReader::insert(head + body + QLatin1Char('}'), c).page;
        copy = WpDocument::printCopy(source.get(), page);
        copy->documentLayout()->documentSize();
    }
    // The top of the first line of the paragraph that starts with `text`, in
    // twips from the top of the first page (the print copy's unit).
    qreal top(const QString& text) const
    {
        for (QTextBlock b = copy->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(text))
                return copy->documentLayout()->blockBoundingRect(b).top() + b.layout()->lineAt(0).y();
        ADD_FAILURE() << "no paragraph " << text.toStdString();
        return 0;
    }
    int pageOf(const QString& text) const { return int(std::floor(top(text) / copy->pageSize().height())); }
};

} // namespace

// How far apart two lines stand, against the same two lines without the
// spacing under test; in twips (1/20 pt).
TEST(RtfPageLayout, SpacingAddsUpAsInAWordProcessor)
{
    const QString plain = row(QStringLiteral("\\fs20 Alpha")) + row(QStringLiteral("\\fs20 Beta"));
    const qreal base = [&] {
        const Printed p(plain);
        return p.top(QStringLiteral("Beta")) - p.top(QStringLiteral("Alpha"));
    }();
    struct Case {
        const char* what;
        QString body;
        qreal extra;   // twips more than the plain rows
        qreal tolerance = 6.0;
    };
    const Case cases[] = {
        {"space after and before of two paragraphs add up",
         QStringLiteral("\\pard\\plain\\f0\\fs20\\sa120 Alpha\\par\\pard\\plain\\f0\\fs20\\sb120 Beta\\par"), 240},
        {"a cell's first paragraph keeps its space before",
         row(QStringLiteral("\\fs20 Alpha")) + row(QStringLiteral("\\fs20\\sb120 Beta")), 120},
        {"a cell's last paragraph keeps its space after",
         row(QStringLiteral("\\fs20\\sa120 Alpha")) + row(QStringLiteral("\\fs20 Beta")), 120},
        {"an exact line height between the rows",
         row(QStringLiteral("\\fs20 Alpha")) + row(QStringLiteral("\\fs8\\sl-200\\slmult0 \\~"))
             + row(QStringLiteral("\\fs20 Beta")),
         200},
        {"a row a twip short of the table is no taller for it",
         row(QStringLiteral("\\fs20 Alpha"), QStringLiteral("\\cellx8505"))
             + row(QStringLiteral("\\fs8\\sl-200\\slmult0 \\~")) + row(QStringLiteral("\\fs20 Beta")),
         200},
        // Rounded up to a screen pixel it was 15 twips: half a point more
        // under the heading rows pushed a kept row off the page.
        {"a hairline border under a row adds its own width",
         row(QStringLiteral("\\fs20 Alpha"), QStringLiteral("\\clbrdrb\\brdrs\\brdrw10\\cellx8504"))
             + row(QStringLiteral("\\fs20 Beta")),
         10, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Printed p(c.body);
        EXPECT_NEAR(p.top(QStringLiteral("Beta")) - p.top(QStringLiteral("Alpha")) - base, c.extra, c.tolerance);
    }
    // Lines keep their font's own height: 9.5 pt lines are closer than 10 pt
    // ones (laid out in whole screen pixels both were 9.75 pt).
    const Printed small(row(QStringLiteral("\\fs19 Alpha")) + row(QStringLiteral("\\fs19 Beta")));
    EXPECT_LT(small.top(QStringLiteral("Beta")) - small.top(QStringLiteral("Alpha")), base - 6.0);
}

// Lines stand as far apart as LibreOffice sets them (measured there, in twips
// a line): Qt rounds each line's height up to a whole twip, which over a page
// of Verdana moved the lines 2.5 pt and the page break by a line.
TEST(RtfPageLayout, LinesStandAsFarApartAsInAWordProcessor)
{
    struct Case {
        const char* font;
        int halfPoints;
        qreal twipsALine;
    };
    const Case cases[] = {
        {"Verdana", 19, 221}, {"Verdana", 18, 210}, {"Tahoma", 17, 198},
        {"Arial", 20, 230},   {"Times New Roman", 22, 253},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.halfPoints));
        const QString head = QString(kHead).replace(QStringLiteral("Arial"), QLatin1String(c.font));
        QString body;
        for (int i = 1; i <= 41; ++i)
            body += QStringLiteral("\\pard\\plain\\f0\\fs%1 L%2\\par ").arg(c.halfPoints).arg(i, 2, 10, QLatin1Char('0'));
        const Printed p(body, head);
        EXPECT_NEAR(p.top(QStringLiteral("L41")) - p.top(QStringLiteral("L01")), 40 * c.twipsALine, 2.0);
    }
}

// A heading (a paragraph kept with the next) at the foot of a page goes to
// the next page with its section, in a table row and outside tables; the RTF
// keeps the mark.
TEST(RtfPageLayout, HeadingAtThePageFootMovesWithItsSection)
{
    struct Case {
        const char* what;
        QString heading;
        QString section;
    };
    const Case cases[] = {
        {"heading rows", row(QStringLiteral("\\fs26\\b\\keepn Heading")) + row(QStringLiteral("\\fs4\\sl-80\\slmult0\\keepn \\~")),
         row(QStringLiteral("\\fs20 Section")) + row(QStringLiteral("\\fs20 Tail 1")) + row(QStringLiteral("\\fs20 Tail 2"))
             + row(QStringLiteral("\\fs20 Tail 3"))},
        {"heading paragraph", QStringLiteral("\\pard\\plain\\f0\\fs26\\b\\keepn Heading\\par"),
         QStringLiteral("\\pard\\plain\\f0\\fs20 Section\\par\\pard\\plain\\f0\\fs20 Tail 1\\par"
                        "\\pard\\plain\\f0\\fs20 Tail 2\\par\\pard\\plain\\f0\\fs20 Tail 3\\par")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filler lines until the heading stands last on page 1.
        bool seen = false;
        for (int lines = 40; lines < 70 && !seen; ++lines) {
            QString filler;
            for (int i = 0; i < lines; ++i)
                filler += row(QStringLiteral("\\fs20 Line %1").arg(i));
            const Printed p(filler + c.heading + c.section);
            const int fillerEnd = p.pageOf(QStringLiteral("Line %1").arg(lines - 1));
            // Without the mark: is the heading alone at the foot of page 1?
            QString unmarked = c.heading;
            unmarked.remove(QStringLiteral("\\keepn"));
            const Printed loose(filler + unmarked + c.section);
            if (loose.pageOf(QStringLiteral("Heading")) != 0 || loose.pageOf(QStringLiteral("Section")) != 1)
                continue;
            seen = true;
            EXPECT_EQ(fillerEnd, 0);
            EXPECT_EQ(p.pageOf(QStringLiteral("Heading")), 1);
            EXPECT_EQ(p.pageOf(QStringLiteral("Section")), 1);
            EXPECT_TRUE(RtfWriter::write(p.source.get(), p.page).contains(QStringLiteral("\\keepn")));
        }
        EXPECT_TRUE(seen) << "no filler put the heading at the page foot";
    }
}

namespace {

// A row of one line exactly 11.5 pt high: sixty of them fill the page's
// 700 pt of text, the sixty-first goes to the next page.
QString line(const QString& text, const QString& marks = QString())
{
    return QStringLiteral("{\\trowd\\trgaph70\\trleft0\\cellx8504 \\pard\\plain\\intbl%1\\f0\\fs20\\sl-230\\slmult0 %2"
                          "\\cell\\row}")
        .arg(marks, text);
}

QString lines(int count, const QString& prefix = QStringLiteral("Line"))
{
    QString rtf;
    for (int i = 0; i < count; ++i)
        rtf += line(QStringLiteral("%1 %2").arg(prefix).arg(i));
    return rtf;
}

// The text of the first line on a page of the print copy.
QString firstOnPage(const Printed& p, int page)
{
    const qreal height = p.copy->pageSize().height();
    for (QTextBlock b = p.copy->begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine l = b.layout()->lineAt(i);
            const qreal y = p.copy->documentLayout()->blockBoundingRect(b).top() + l.y();
            if (int(std::floor(y / height)) == page && l.textLength() > 0)
                return b.text().mid(l.textStart(), l.textLength()).trimmed();
        }
    return QString();
}

} // namespace

// Rows kept with the next row: by the first paragraph of one of the row's
// cells (a heading centred between empty cells), and a chain longer than a page starts on
// a page of its own and breaks where that page ends.
TEST(RtfPageLayout, RowsKeptWithTheNextAsLibreOfficeKeepsThem)
{
    auto twoCells = [](const QString& first, const QString& second) {
        return QStringLiteral("{\\trowd\\trgaph70\\trleft0\\cellx6000\\cellx8504 \\pard\\plain\\intbl%1\\f0\\fs20\\sl-230"
                              "\\slmult0 Heading\\cell\\pard\\plain\\intbl%2\\f0\\fs20\\sl-230\\slmult0 x\\cell\\row}")
            .arg(first, second);
    };
    auto twoParagraphs = [](const QString& first, const QString& second) {
        return QStringLiteral("{\\trowd\\trgaph70\\trleft0\\cellx8504 \\pard\\plain\\intbl%1\\f0\\fs20\\sl-230\\slmult0 "
                              "Heading\\par\\pard\\plain\\intbl%2\\f0\\fs20\\sl-230\\slmult0 Sub\\cell\\row}")
            .arg(first, second);
    };
    const QString keepn = QStringLiteral("\\keepn");
    // Lines after the section, so that the last page holds more than a line or
    // two, and the section is longer than a short one that moves whole.
    const QString section = line(QStringLiteral("Section")) + line(QStringLiteral("End")) + lines(20, QStringLiteral("Tail"));
    struct Case {
        const char* what;
        QString body;
        QString page2;   // the first text on page 2
        QString page3;   // and on page 3, when there is one
    };
    const Case cases[] = {
        {"a heading row at the page foot goes with its section", lines(59) + line("Heading", keepn) + section,
         "Heading", ""},
        {"the heading fits with its section", lines(58) + line("Heading", keepn) + section, "End", ""},
        {"the first cell's mark keeps the row", lines(59) + twoCells(keepn, "") + section, "Heading", ""},
        {"a mark in another cell keeps the row too", lines(59) + twoCells("", keepn) + section, "Heading", ""},
        {"the first paragraph's mark keeps the row", lines(58) + twoParagraphs(keepn, "") + section, "Heading", ""},
        {"a later paragraph's mark keeps nothing", lines(58) + twoParagraphs("", keepn) + section, "Section", ""},
        {"a chain longer than a page starts a page and breaks at its end",
         lines(30) + [] {
             QString chain;
             for (int i = 0; i < 80; ++i)
                 chain += line(QStringLiteral("Chain %1").arg(i), QStringLiteral("\\keepn"));
             return chain;
         }() + section,
         "Chain 0", "Chain 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Printed p(c.body);
        EXPECT_EQ(firstOnPage(p, 1), c.page2);
        EXPECT_EQ(firstOnPage(p, 2), c.page3);
    }
}

namespace {

// One row of several paragraphs of a line each, all in one cell; `marks` go
// on the paragraph of the same index.
QString rowOf(const QStringList& texts, const QStringList& marks = {}, const QString& rowMarks = QString())
{
    QString rtf = QStringLiteral("{\\trowd\\trgaph70\\trleft0%1\\cellx8504 ").arg(rowMarks);
    for (qsizetype i = 0; i < texts.size(); ++i)
        rtf += QStringLiteral("\\pard\\plain\\intbl%1\\f0\\fs20\\sl-230\\slmult0 %2%3")
                   .arg(marks.value(i), texts[i], i + 1 < texts.size() ? QStringLiteral("\\par ") : QString());
    return rtf + QStringLiteral("\\cell\\row}");
}

QStringList numbered(const QString& prefix, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(QStringLiteral("%1 %2").arg(prefix).arg(i));
    return out;
}

// A paragraph outside tables whose lines are parted by \line.
QString paragraph(const QStringList& lines, const QString& marks = QString())
{
    return QStringLiteral("\\pard\\plain%1\\f0\\fs20\\sl-230\\slmult0 %2\\par ").arg(marks, lines.join(QStringLiteral("\\line ")));
}

} // namespace

// What a page break may not part: a paragraph kept whole (\keep), a paragraph
// kept with the next one of its cell (a referee's name with the line under
// it), and a short section, from its heading to the next (the personal data,
// the referees). A section longer than a quarter of the page, or parted
// between two entries kept whole, breaks where the page ends, and so do a
// paragraph and a row kept whole that are taller than a page.
TEST(RtfPageLayout, KeptTextGoesWholeToTheNextPage)
{
    const QString keepn = QStringLiteral("\\keepn");
    const QString keep = QStringLiteral("\\keep");
    const QString heading = line(QStringLiteral("Heading"), keepn) + line(QStringLiteral("\\~"), keepn);
    const QString tail = line(QStringLiteral("Next"), keepn) + lines(20, QStringLiteral("Tail"));
    const QString entry = QStringLiteral("\\trkeep");
    QString fillerParagraphs;
    for (int i = 0; i < 58; ++i)
        fillerParagraphs += paragraph({QStringLiteral("Line %1").arg(i)});
    QString tailParagraphs;
    for (int i = 0; i < 20; ++i)
        tailParagraphs += paragraph({QStringLiteral("Tail %1").arg(i)});
    struct Case {
        const char* what;
        QString body;
        QString page2;   // the first text on page 2
    };
    const Case cases[] = {
        {"a short section parted in its row goes whole", lines(54) + heading + rowOf(numbered("Ref", 8)) + tail,
         "Heading"},
        {"a short section of one-line rows goes whole",
         lines(54) + heading + rowOf({"Ref 0"}) + rowOf({"Ref 1"}) + rowOf({"Ref 2"}) + rowOf({"Ref 3"})
             + rowOf({"Ref 4"}) + tail,
         "Heading"},
        {"without its heading's mark it is no section", lines(54) + line("Heading") + line("\\~") + rowOf(numbered("Ref", 8)) + tail,
         "Ref 4"},
        {"a long section breaks at the page foot", lines(45) + heading + rowOf(numbered("Ref", 20)) + tail, "Ref 13"},
        {"a section parted between two entries stays parted",
         lines(50) + heading + rowOf(numbered("A", 3), {}, entry) + rowOf(numbered("B", 3), {}, entry)
             + rowOf(numbered("C", 3), {}, entry) + tail,
         "C 0"},
        {"a paragraph kept with the next of its cell goes with it",
         lines(58) + rowOf({"Intro", "Name", "Contact"}, {"", keepn, ""}) + lines(20, QStringLiteral("Tail")), "Name"},
        {"without the mark it stays", lines(58) + rowOf({"Intro", "Name", "Contact"}) + lines(20, QStringLiteral("Tail")),
         "Contact"},
        {"a paragraph kept whole in a cell goes whole",
         lines(58) + QStringLiteral("{\\trowd\\trgaph70\\trleft0\\cellx8504 \\pard\\plain\\intbl\\f0\\fs20\\sl-230\\slmult0 "
                                    "Intro\\par\\pard\\plain\\intbl\\keep\\f0\\fs20\\sl-230\\slmult0 Kept 0\\line Kept 1"
                                    "\\cell\\row}")
             + lines(20, QStringLiteral("Tail")),
         "Kept 0"},
        {"a paragraph kept whole goes whole", fillerParagraphs + paragraph(numbered("Kept", 4), keep) + tailParagraphs,
         "Kept 0"},
        {"without the mark it breaks", fillerParagraphs + paragraph(numbered("Kept", 4)) + tailParagraphs, "Kept 2"},
        {"a paragraph kept whole taller than a page breaks",
         paragraph({"Intro"}) + paragraph(numbered("Kept", 90), keep) + tailParagraphs, "Kept 59"},
        {"a row kept whole taller than a page breaks",
         lines(10) + heading + rowOf(numbered("Tall", 90), {}, entry) + tail, "Tall 48"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Printed p(c.body);
        EXPECT_EQ(firstOnPage(p, 1), c.page2);
        // A mark the layout honours is one the file keeps.
        const QString written = RtfWriter::write(p.source.get(), p.page);
        EXPECT_EQ(written.count(QStringLiteral("\\keep\\")) + written.count(QStringLiteral("\\keep ")),
                  c.body.count(QStringLiteral("\\keep\\")) + c.body.count(QStringLiteral("\\keep ")));
    }
}

// A short section moved whole leaves little on the last page: the document is
// set a little closer when that saves the page, and otherwise the section
// stays whole on the last page (no line of it is taken back).
TEST(RtfPageLayout, ALastPageOfAShortSectionIsSavedWhenCloserSettingFits)
{
    const QString heading = line(QStringLiteral("Heading"), QStringLiteral("\\keepn"));
    auto spaced = [](int count) {
        QString rtf;
        for (int i = 0; i < count; ++i)
            rtf += line(QStringLiteral("Line %1").arg(i), QStringLiteral("\\sa60"));
        return rtf;
    };
    const Printed closer(spaced(44) + heading + rowOf(numbered("Ref", 8)));
    EXPECT_EQ(WpDocument::printedPages(closer.copy.get()), 1);
    const Printed whole(lines(56) + heading + rowOf(numbered("Ref", 8)));
    EXPECT_EQ(WpDocument::printedPages(whole.copy.get()), 2);
    EXPECT_EQ(firstOnPage(whole, 1), QStringLiteral("Heading"));
}

// The page is the paper the PDF is printed on: A4, kept as 16837 twips, is
// 297 mm (16838 twips) tall, as in LibreOffice, so a row that ends on that
// last twip stays on its page.
TEST(RtfPageLayout, RowEndingAtTheFootOfA4StaysOnItsPage)
{
    const QString last = QStringLiteral("{\\trowd\\trgaph70\\trleft0\\trkeep\\cellx8504 \\pard\\plain\\intbl\\f0\\fs20"
                                        "\\sl-202\\slmult0 Last\\cell\\row}");
    const Printed p(lines(60) + last + line(QStringLiteral("After")) + lines(3, QStringLiteral("Tail")));
    EXPECT_EQ(p.pageOf(QStringLiteral("Last")), 0);
    EXPECT_EQ(firstOnPage(p, 1), QStringLiteral("After"));
}

// A heading chain that follows its section to the next page after the
// section's first row was moved there stands right above that row, not as far
// apart as the moved row stood from the page foot it left.
TEST(RtfPageLayout, HeadingMovedAfterItsRowStaysRightAboveIt)
{
    const QString kept = QStringLiteral("{\\trowd\\trgaph70\\trleft0\\trkeep\\cellx8504 \\pard\\plain\\intbl\\f0\\fs20"
                                        "\\sl-230\\slmult0 Entry a\\par Entry b\\par Entry c\\par Entry d\\cell\\row}");
    const Printed p(lines(55) + line(QStringLiteral("Heading"), QStringLiteral("\\keepn"))
                    + line(QStringLiteral("\\~"), QStringLiteral("\\keepn")) + kept + line(QStringLiteral("After")));
    EXPECT_EQ(firstOnPage(p, 1), QStringLiteral("Heading"));
    EXPECT_EQ(p.pageOf(QStringLiteral("Entry a")), 1);
    // The heading's line and the spacer's: 460 twips.
    EXPECT_NEAR(p.top(QStringLiteral("Entry a")) - p.top(QStringLiteral("Heading")), 460.0, 2.0);
}

// A move higher up takes back the growth of the rows below it: the growth that
// pushed a row to the next page ends at the page foot no more once the rows
// above it moved, and stood as a gap on the page.
TEST(RtfPageLayout, AMoveHigherUpLeavesNoGapBelow)
{
    auto kept = [](const QString& name) {
        QString text = name + QStringLiteral(" 1");
        for (int i = 2; i <= 4; ++i)
            text += QStringLiteral("\\par %1 %2").arg(name).arg(i);
        return QStringLiteral("{\\trowd\\trgaph70\\trleft0\\trkeep\\cellx8504 \\pard\\plain\\intbl\\f0\\fs20"
                              "\\sl-230\\slmult0 %1\\cell\\row}")
            .arg(text);
    };
    auto chain = [](int length) {
        QString rtf;
        for (int i = 0; i < length; ++i)
            rtf += line(QStringLiteral("Heading %1").arg(i), QStringLiteral("\\keepn"));
        return rtf;
    };
    // Page 2 ends with two rows of four lines kept whole, the second split by
    // the page foot: the first grows to push it on. Then the heading chain at
    // the foot of page 1 moves to page 2 and moves those rows down.
    struct Case {
        const char* what;
        int chain;
        int pageOfA;   // 0-based
    };
    const Case cases[] = {
        {"the row that grew stays on its page", 1, 1},
        {"the row that grew moves to the next page too", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Printed p(lines(60 - c.chain) + chain(c.chain) + line(QStringLiteral("Section")) + lines(53, QStringLiteral("More"))
                        + kept(QStringLiteral("A")) + kept(QStringLiteral("B")));
        EXPECT_EQ(firstOnPage(p, 1), QStringLiteral("Heading 0"));
        EXPECT_EQ(p.pageOf(QStringLiteral("A 1")), c.pageOfA);
        EXPECT_EQ(p.pageOf(QStringLiteral("A 1")), p.pageOf(QStringLiteral("A 4")));
        EXPECT_EQ(p.pageOf(QStringLiteral("B 1")), 2);
        EXPECT_EQ(p.pageOf(QStringLiteral("B 1")), p.pageOf(QStringLiteral("B 4")));
        // Where a page's first line stands: as the heading's on page 2.
        const qreal pageHead = p.top(QStringLiteral("Heading 0")) + p.copy->pageSize().height();
        if (c.pageOfA == 2) {
            EXPECT_NEAR(p.top(QStringLiteral("A 1")), pageHead, 1.0);
            EXPECT_NEAR(p.top(QStringLiteral("B 1")) - p.top(QStringLiteral("A 4")), 230.0, 1.0);
        } else {
            EXPECT_NEAR(p.top(QStringLiteral("B 1")), pageHead, 1.0);
        }
    }
}

// Text typed after a résumé's last table is laid out in print, so the PDF and
// the printer show it (Qt had finished the layout without giving it a line).
TEST(RtfPageLayout, TextAfterTheLastTableIsPrinted)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    const WpDocument::PageSetup page =
        RtfReader::insert(QString::fromLatin1(TestFiles::read(QStringLiteral(BM_TEST_DATA_DIR "/resume-anagrama.rtf"))),
                          cursor)
            .page;
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("Texto tras la última tabla"));
    const auto copy = WpDocument::printCopy(&doc, page);
    copy->documentLayout()->documentSize();
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next())
        if (b.length() > 1)
            EXPECT_GT(b.layout()->lineCount(), 0) << b.text().toStdString();
    EXPECT_EQ(copy->lastBlock().text(), QStringLiteral("Texto tras la última tabla"));
}

// A row moved to the next page leaves the rows above it ending where their
// text ends: their borders do not run on to the page foot.
TEST(RtfPageLayout, BordersEndWithTheLastRowBeforeAMovedRow)
{
    auto bordered = [](const QString& text, const QString& marks = QString()) {
        return QStringLiteral("{\\trowd\\trgaph70\\trleft0%1\\clbrdrr\\brdrs\\brdrw20\\cellx3000 \\pard\\plain\\intbl\\f0"
                              "\\fs20\\sl-230\\slmult0 %2\\cell\\row}")
            .arg(marks, text);
    };
    QString body;
    for (int i = 0; i < 50; ++i)
        body += bordered(QStringLiteral("Line %1").arg(i));
    QString kept = QStringLiteral("Entry a");
    for (int i = 0; i < 15; ++i)
        kept += QStringLiteral("\\par Entry more");
    const Printed p(body + bordered(kept, QStringLiteral("\\trkeep")));
    ASSERT_EQ(p.pageOf(QStringLiteral("Entry a")), 1);
    // Page 1 at a tenth of its size; the border's column of pixels.
    const qreal tenth = 0.1;
    QImage image((p.copy->pageSize() * tenth).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(tenth, tenth);
        WpDocument::paintPage(p.copy.get(), &painter, 0);
    }
    const int x = int((p.page.left + 3000) * tenth);
    auto inked = [&](qreal fromTwips, qreal toTwips) {
        int n = 0;
        for (int y = int(fromTwips * tenth); y < int(toTwips * tenth); ++y)
            for (int dx = -2; dx <= 2; ++dx)
                n += qGray(image.pixel(x + dx, y)) < 128;
        return n;
    };
    const qreal lastLine = p.top(QStringLiteral("Line 49"));
    EXPECT_GT(inked(p.page.top + 100, lastLine), 0) << "no border beside the rows";
    EXPECT_EQ(inked(lastLine + 300, p.copy->pageSize().height() - 20), 0) << "the border runs on under the last row";
}

// A row a twip short of the others leaves no column of a twip for the layout
// to widen to two cell gaps: the cells across it keep their width, so their
// lines wrap where a word processor wraps them.
// A row's growth that no longer ends at the page foot (a later move took the
// rows below elsewhere) hides nothing: the page paints as without it.
TEST(RtfPageLayout, AGrowthNotAtThePageFootHidesNoText)
{
    const Printed p(row(QStringLiteral("\\fs20 Alpha")) + row(QStringLiteral("\\fs20 Beta"))
                    + row(QStringLiteral("\\fs20 Gamma")));
    auto paint = [&] {
        QImage image((p.copy->pageSize() * 0.1).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        WpDocument::paintPage(p.copy.get(), &painter, 0);
        return image;
    };
    const QImage before = paint();
    QTextTable* table = nullptr;
    for (QTextFrame* frame : p.copy->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(frame);
    ASSERT_NE(table, nullptr);
    QTextTableCell cell = table->cellAt(0, 0);
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    format.setProperty(WpDocument::PushGrowthProperty, 5.0);
    cell.setFormat(format);
    EXPECT_TRUE(paint() == before) << "the rows under a stale growth were not painted";
}

TEST(RtfPageLayout, RowATwipShortWidensNoCell)
{
    auto threeCells = QStringLiteral("{\\trowd\\trgaph70\\trleft0\\cellx3061\\cellx4423\\cellx8505 \\pard\\plain\\intbl"
                                     "\\f0\\fs20 a\\cell\\pard\\plain\\intbl\\f0\\fs20 b\\cell\\pard\\plain\\intbl\\f0"
                                     "\\fs20 Wide\\cell\\row}");
    auto twoCells = QStringLiteral("{\\trowd\\trgaph70\\trleft0\\cellx3061\\cellx8504 \\pard\\plain\\intbl\\f0\\fs20 "
                                   "a\\cell\\pard\\plain\\intbl\\f0\\fs20 Short\\cell\\row}");
    const Printed p(twoCells + threeCells);
    auto width = [&](const QString& text) {
        for (QTextBlock b = p.copy->begin(); b.isValid(); b = b.next())
            if (b.text() == text)
                return b.layout()->lineAt(0).width();
        ADD_FAILURE() << "no paragraph " << text.toStdString();
        return qreal(0);
    };
    EXPECT_NEAR(width(QStringLiteral("Wide")), 8505 - 4423 - 140, 2.0);
    EXPECT_NEAR(width(QStringLiteral("Short")), 8504 - 3061 - 140, 2.0);
    // Written back as it was read.
    const QString rtf = RtfWriter::write(p.source.get(), p.page);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cellx8504"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cellx8505"))) << rtf.toStdString();
}

// A row moved to the next page (kept whole, or a heading kept with the row
// after it) starts at the head of that page, however the row above ends.
TEST(RtfPageLayout, MovedRowStartsAtThePageHead)
{
    auto entry = [](int i, const QString& marks) {
        QString rtf = QStringLiteral("{\\trowd\\trgaph70\\trleft0%1\\cellx1300\\cellx8504 \\pard\\plain\\intbl\\f0\\fs20 "
                                     "20%2\\cell \\pard\\plain\\intbl\\f0\\fs20 ")
                          .arg(marks)
                          .arg(i, 2, 10, QLatin1Char('0'));
        for (int k = 0; k < 6; ++k)
            rtf += QStringLiteral("Entry %1 line %2\\par\\pard\\plain\\intbl\\f0\\fs20\\sa60 ").arg(i).arg(k);
        // A tiny last paragraph after a space, as the themes end an entry.
        return rtf + QStringLiteral("end %1\\par\\pard\\plain\\intbl\\f0\\fs4\\sl-80\\slmult0\\keepn \\~\\cell\\row}").arg(i);
    };
    struct Case {
        const char* what;
        QString marks;
        QString before;
    };
    const Case cases[] = {
        {"rows kept whole", QStringLiteral("\\trkeep"), QString()},
        {"rows kept whole after a heading", QStringLiteral("\\trkeep"),
         line(QStringLiteral("Heading"), QStringLiteral("\\keepn"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString body = c.before;
        for (int i = 0; i < 12; ++i)
            body += entry(i, c.marks);
        const Printed p(body);
        const qreal head = p.page.top;
        bool moved = false;
        for (int i = 0; i < 12; ++i) {
            const QString text = QStringLiteral("Entry %1 line 0").arg(i);
            const qreal y = p.top(text) - p.pageOf(text) * p.copy->pageSize().height();
            // Every entry starts and ends on one page.
            EXPECT_EQ(p.pageOf(text), p.pageOf(QStringLiteral("end %1").arg(i))) << i;
            if (p.pageOf(text) > 0 && y < head + 20) {
                moved = true;
                EXPECT_NEAR(y, head, 1.0) << i;
            }
        }
        EXPECT_TRUE(moved);
    }
}

// A document ending in a table ends with an empty paragraph in the Normal
// style, as word processors add it: a table that fills its page leaves that
// paragraph a page of its own.
TEST(RtfPageLayout, ParagraphAfterTheLastTableTakesItsLine)
{
    struct Case {
        const char* what;
        QString styles;
        int rows;
        int pages;
    };
    const Case cases[] = {
        {"room left for a 12 pt line", QString(), 59, 1},
        {"no room for a 12 pt line", QString(), 60, 2},
        {"a large Normal style needs more room", QStringLiteral("{\\stylesheet{\\fs48 Normal;}}"), 59, 2},
        {"a small Normal style fits", QStringLiteral("{\\stylesheet{\\s0\\fs8 Normal;}}"), 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument doc;
        QTextCursor cursor(&doc);
        QString head = kHead;
        head.replace(QStringLiteral("}}"), QStringLiteral("}}") + c.styles);
        const auto page = RtfReader::insert(head + lines(c.rows) + QLatin1Char('}'), cursor).page;
        EXPECT_EQ(WpDocument::printCopy(&doc, page)->pageCount(), c.pages);
    }
}

// An empty first paragraph keeps its size and space on the printed page: a
// copy of a document left it the formats a new document starts with.
TEST(RtfPageLayout, AnEmptyFirstParagraphKeepsItsHeight)
{
    const QString after = QStringLiteral("\\pard\\plain\\f0 Texto\\par ");
    const Printed plain(QStringLiteral("\\pard\\plain\\f0\\fs18 \\par ") + after);
    const Printed spaced(QStringLiteral("\\pard\\plain\\f0\\fs48\\sa480 \\par ") + after);
    // 24 pt more below it, and a line of 24 pt instead of 9 pt.
    EXPECT_GT(spaced.top(QStringLiteral("Texto")) - plain.top(QStringLiteral("Texto")), 480 + 15 * 20 - 20);
}

// A cell's text stands the row's gap inside the row's left edge, as in a word
// processor (not a second gap further in); the RTF keeps both.
TEST(RtfPageLayout, CellTextStandsTheGapInsideTheRowEdge)
{
    struct Case {
        int left;
        int gap;
    };
    const Case cases[] = {{0, 70}, {400, 200}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "trleft " << c.left << " trgaph " << c.gap);
        const Printed p(QStringLiteral("\\pard\\plain\\f0\\fs20 Plain\\par{\\trowd\\trgaph%1\\trleft%2\\cellx%3 "
                                       "\\pard\\plain\\intbl\\f0\\fs20 Cell\\cell\\row}")
                            .arg(c.gap)
                            .arg(c.left)
                            .arg(c.left + 5000));
        auto x = [&](const QString& text) {
            for (QTextBlock b = p.copy->begin(); b.isValid(); b = b.next())
                if (b.text() == text)
                    return p.copy->documentLayout()->blockBoundingRect(b).left() + b.layout()->lineAt(0).x();
            return qreal(-1);
        };
        EXPECT_NEAR(x(QStringLiteral("Cell")) - x(QStringLiteral("Plain")), c.left + c.gap, 1.0);
        const QString rtf = RtfWriter::write(p.source.get(), p.page);
        EXPECT_TRUE(rtf.contains(QStringLiteral("\\trgaph%1\\trleft%2").arg(c.gap).arg(c.left))) << rtf.toStdString();
    }
}

// Indents keep their size in print (the print device has 1440 dots per inch
// and Qt takes these three lengths as dots): a hanging indent, in a cell and
// outside tables, and a right indent.
TEST(RtfPageLayout, IndentsKeepTheirSizeInPrint)
{
    const QString words = QStringLiteral("Alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
                                         "omicron pi rho sigma tau upsilon phi chi psi omega");
    struct Case {
        const char* what;
        QString body;
        qreal first;    // where the first line starts, in twips from the plain paragraph
        qreal second;   // and the second
    };
    const Case cases[] = {
        {"a hanging indent", QStringLiteral("\\pard\\plain\\f0\\fs20\\fi-220\\li220 %1 %1\\par").arg(words), 0, 220},
        {"a first-line indent", QStringLiteral("\\pard\\plain\\f0\\fs20\\fi400 %1 %1\\par").arg(words), 400, 0},
        {"a hanging indent in a cell",
         QStringLiteral("{\\trowd\\trgaph0\\trleft0\\cellx8504 \\pard\\plain\\intbl\\f0\\fs20\\fi-220\\li220 %1 %1\\cell\\row}")
             .arg(words),
         0, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Printed p(QStringLiteral("\\pard\\plain\\f0\\fs20 Plain\\par") + c.body);
        qreal plain = -1;
        for (QTextBlock b = p.copy->begin(); b.isValid(); b = b.next()) {
            const qreal left = p.copy->documentLayout()->blockBoundingRect(b).left();
            if (b.text() == QStringLiteral("Plain"))
                plain = left + b.layout()->lineAt(0).x();
            else if (b.text().startsWith(QStringLiteral("Alpha")) && b.layout()->lineCount() > 1) {
                EXPECT_NEAR(left + b.layout()->lineAt(0).x() - plain, c.first, 1.0);
                EXPECT_NEAR(left + b.layout()->lineAt(1).x() - plain, c.second, 1.0);
            }
        }
    }
    // A right indent narrows the lines by its size.
    auto widest = [&](const QString& marks) {
        const Printed p(QStringLiteral("\\pard\\plain\\f0\\fs20%1 %2 %2\\par").arg(marks, words));
        const QTextBlock b = p.copy->begin();
        return b.layout()->lineAt(0).width();
    };
    EXPECT_NEAR(widest(QString()) - widest(QStringLiteral("\\ri1000")), 1000, 1.0);
}

namespace {

// A page of a print copy painted at a tenth of its size.
QImage paintedPage(const QTextDocument* copy, int index, const QRegion* gaps = nullptr)
{
    QImage image((copy->pageSize() * 0.1).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    if (gaps)
        WpDocument::paintPage(copy, &painter, index, *gaps);
    else
        WpDocument::paintPage(copy, &painter, index);
    return image;
}

} // namespace

// The bands that pushed rows leave empty are worked out once for all the pages
// of a copy: each page paints as when it works them out itself, and every page
// that ends with a pushed row has its band.
TEST(RtfPageLayout, GapsWorkedOutOnceServeEveryPage)
{
    auto bordered = [](const QString& text, const QString& marks = QString()) {
        return QStringLiteral("{\\trowd\\trgaph70\\trleft0%1\\clbrdrr\\brdrs\\brdrw20\\cellx3000 \\pard\\plain\\intbl\\f0"
                              "\\fs20\\sl-230\\slmult0 %2\\cell\\row}")
            .arg(marks, text);
    };
    QString kept = QStringLiteral("Entry a");
    for (int i = 0; i < 15; ++i)
        kept += QStringLiteral("\\par Entry more");
    QString body;
    for (int page = 0; page < 2; ++page) {
        for (int i = 0; i < (page == 0 ? 50 : 40); ++i)
            body += bordered(QStringLiteral("Line %1 %2").arg(page).arg(i));
        body += bordered(kept, QStringLiteral("\\trkeep"));
    }
    const Printed p(body);
    ASSERT_EQ(p.copy->pageCount(), 3);
    const QRegion gaps = WpDocument::pushGaps(p.copy.get());
    const qreal height = p.copy->pageSize().height();
    std::vector<int> pagesWithGaps;
    for (const QRect& band : gaps)
        pagesWithGaps.push_back(int(std::floor(band.top() / height)));
    EXPECT_EQ(pagesWithGaps, (std::vector<int>{0, 1}));
    for (int i = 0; i < p.copy->pageCount(); ++i)
        EXPECT_TRUE(paintedPage(p.copy.get(), i, &gaps) == paintedPage(p.copy.get(), i)) << "page " << i;
}

// The print copy is made of the document's text, its pictures and its
// document-wide settings: a picture shows on the printed page, and text in
// the default font is laid out in it.
TEST(RtfPageLayout, PrintCopyKeepsPicturesAndDefaults)
{
    QTextDocument doc;
    QFont font = doc.defaultFont();
    font.setPointSizeF(30);
    doc.setDefaultFont(font);
    doc.setIndentWidth(123);
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(77);
    doc.setDefaultTextOption(option);
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture")), picture);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Texto"));
    cursor.insertBlock();
    QTextImageFormat image;
    image.setName(QStringLiteral("picture"));
    image.setWidth(200);
    image.setHeight(200);
    cursor.insertImage(image);
    const auto copy = WpDocument::printCopy(&doc, WpDocument::PageSetup());
    EXPECT_EQ(copy->indentWidth(), 123);
    EXPECT_EQ(copy->defaultTextOption().tabStopDistance(), 77);
    EXPECT_EQ(copy->defaultFont().pointSizeF(), 30);
    // The line holds text of 30 pt on a device of a dot per twip.
    EXPECT_GT(copy->begin().layout()->lineAt(0).height(), 30 * 20);
    const QImage page = paintedPage(copy.get(), 0);
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            red += page.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 0) << "the picture is not on the printed page";
}

// The print copy keeps each paragraph's shaped text from its last layout to be
// painted with, and it paints as with the text shaped anew: justified lines, a
// row moved to the next page, a page painted twice.
TEST(RtfPageLayout, PrintCopyPaintsWithItsLastShapes)
{
    QString justified = QStringLiteral("\\pard\\plain\\qj\\f0 ");
    for (int i = 0; i < 40; ++i)
        justified += QStringLiteral("Texto justificado que llena la l\\'ednea y sigue en la siguiente ");
    QString kept = QStringLiteral("Fila a");
    for (int i = 0; i < 12; ++i)
        kept += QStringLiteral("\\par Fila que sigue");
    QString body = justified + QStringLiteral("\\par ");
    for (int i = 0; i < 20; ++i)
        body += row(QStringLiteral("Fila %1").arg(i));
    body += QStringLiteral("{\\trowd\\trgaph70\\trleft0\\trkeep\\cellx8504 \\pard\\plain\\intbl\\qj\\f0 %1\\cell\\row}")
                .arg(kept);
    const Printed p(body);
    ASSERT_EQ(p.copy->pageCount(), 2);
    ASSERT_EQ(p.pageOf(QStringLiteral("Fila 19")), 0);
    ASSERT_EQ(p.pageOf(QStringLiteral("Fila a")), 1) << "the kept row is moved whole";
    for (QTextBlock b = p.copy->begin(); b.isValid(); b = b.next())
        EXPECT_TRUE(b.layout()->cacheEnabled()) << b.text().left(20).toStdString();
    std::vector<QImage> first;
    for (int i = 0; i < p.copy->pageCount(); ++i)
        first.push_back(paintedPage(p.copy.get(), i));
    for (int i = 0; i < p.copy->pageCount(); ++i)
        EXPECT_TRUE(paintedPage(p.copy.get(), i) == first[i]) << "page " << i << " painted again";
    // Without the cache a painting drops the shapes: the second is shaped anew.
    for (QTextBlock b = p.copy->begin(); b.isValid(); b = b.next())
        b.layout()->setCacheEnabled(false);
    for (int i = 0; i < p.copy->pageCount(); ++i)
        paintedPage(p.copy.get(), i);
    for (int i = 0; i < p.copy->pageCount(); ++i)
        EXPECT_TRUE(paintedPage(p.copy.get(), i) == first[i]) << "page " << i << " shaped anew";
}
