/*
 * Feeds short RTF strings to RtfReader::insert and checks the text, formats, tables, tab stops,
 * fields and pictures that end up in a QTextDocument. Several tests go on through RtfWriter::write
 * and read the result again, so that a second document can be held against the first or against
 * the expected values. Each test builds its own documents and shares no state with the others.
 * Sizes in the RTF are twips while the document holds layout units, so the geometry checks convert
 * through WpDocument and allow a small tolerance.
 */
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/WpDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The caller owns the document. It is returned even when the read fails, so a test can check what
// a refused input left behind; pass result to see the outcome itself.
std::unique_ptr<QTextDocument> rtfReaderTestLoad(const QString& rtf, RtfReader::Result* result = nullptr)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    const RtfReader::Result r = RtfReader::insert(rtf, c);
    if (result)
        *result = r;
    return doc;
}

// Looks only at direct children of the root frame, so a table nested in another is not found. The
// table belongs to doc and must not outlive it; null means there is none, which callers assert
// against before using it.
QTextTable* firstTable(QTextDocument* doc)
{
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

} // namespace

TEST(RtfReader, ReadsTextWithEmphasisAndEscapes)
{
    auto doc = rtfReaderTestLoad(QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Verdana;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}"
        "\\pard\\qc\\f1\\fs28 Jos\\'e9 {\\b Mar\\u237?a} {\\i\\cf1 It\\u322?}\\par "
        "Second {\\*\\unknown lost} line\\par}"));
    // The unknown \* group vanishes whole, but the spaces on both sides of it stay, hence two in a
    // row. The last \par leaves no empty paragraph at the end.
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("José María Itł\nSecond  line"));
    const QTextBlock first = doc->begin();
    EXPECT_TRUE(first.blockFormat().alignment() & Qt::AlignHCenter);
    QTextCursor c(doc.get());
    // "José " fills positions 0 to 4 and "M" is at 5, so 6 to 7 selects the first "a" of "María",
    // inside the bold group. The font and size set before that group must still hold there.
    c.setPosition(6);
    c.setPosition(7, QTextCursor::KeepAnchor);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    // \fs counts half points: 28 gives 14.
    EXPECT_EQ(c.charFormat().fontPointSize(), 14);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Verdana"));
}

TEST(RtfReader, RefusesTextThatIsNotRtf)
{
    RtfReader::Result r;
    auto doc = rtfReaderTestLoad(QStringLiteral("hello"), &r);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(doc->isEmpty());
}

TEST(RtfReader, ReadsTableWithWidthsShadingAndBorders)
{
    RtfReader::Result r;
    auto doc = rtfReaderTestLoad(QStringLiteral(
        "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue255;}\\paperw12242\\paperh15842\\margl1000"
        "\\trowd\\trgaph70\\clcbpat1\\clbrdrb\\brdrs\\brdrw30\\cellx2000\\cellx6000"
        "\\pard\\intbl One\\cell Two\\par more\\cell\\row"
        "\\trowd\\cellx6000\\pard\\intbl Wide\\cell\\row"
        "\\pard After\\par}"), &r);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.hasPage);
    EXPECT_EQ(r.page.width, 12242);
    EXPECT_EQ(r.page.height, 15842);
    EXPECT_EQ(r.page.left, 1000);
    QTextTable* t = firstTable(doc.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), 2);
    EXPECT_EQ(t->columns(), 2);
    // \cellx gives right edges. The second row's only edge, 6000, is the first row's last one, so
    // its cell covers both columns.
    EXPECT_EQ(t->cellAt(1, 0).columnSpan(), 2);
    const QTextTableCellFormat cf = t->cellAt(0, 0).format().toTableCellFormat();
    // Colour 1 is the blue entry, because the empty entry before the first semicolon of the table
    // is number 0.
    EXPECT_EQ(cf.background().color(), QColor(0, 0, 255));
    EXPECT_GT(cf.bottomBorder(), 0);
    const auto widths = t->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // Widths are differences between edges: 2000 - 0 and 6000 - 2000.
    EXPECT_NEAR(WpDocument::unitsToTwips(widths[0].rawValue()), 2000, 2);
    EXPECT_NEAR(WpDocument::unitsToTwips(widths[1].rawValue()), 4000, 2);
    QTextCursor c = t->cellAt(0, 1).firstCursorPosition();
    c.setPosition(t->cellAt(0, 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    // selectedText() separates paragraphs with U+2029, not a newline. The \par inside the cell
    // makes the one break; \cell adds none.
    EXPECT_EQ(c.selectedText(), QStringLiteral("Two\u2029more"));
    EXPECT_TRUE(doc->toPlainText().endsWith(QStringLiteral("After")));
}

TEST(RtfRoundTrip, KeepsTextTablesAndFields)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\trowd\\cellx3000\\cellx7000\\pard\\intbl {\\b Left}\\cell "
        "{\\*\\txfieldstart\\txfieldtype0\\txfieldflags128\\txfieldbin\\txfielddata 64696F64656E6F}"
        "[@greeting]{\\*\\txfieldend}\\cell\\row\\pard Bye \\u8364?\\par}");
    auto doc = rtfReaderTestLoad(rtf);
    const QString written = RtfWriter::write(doc.get(), WpDocument::PageSetup{});
    auto again = rtfReaderTestLoad(written);
    EXPECT_EQ(again->toPlainText(), doc->toPlainText());
    EXPECT_TRUE(doc->toPlainText().contains(QStringLiteral("€")));
    const auto fields = WpDocument::fields(again.get());
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(WpDocument::fieldText(again.get(), fields[0].id), QStringLiteral("[@greeting]"));
    EXPECT_EQ(fields[0].data, QStringLiteral("64696F64656E6F"));
    EXPECT_TRUE(fields[0].marked);
    QTextTable* t = firstTable(again.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->columns(), 2);
}

TEST(RtfReader, FoldsMoreThanSixtyThreeColumnsIntoTheLast)
{
    QString rtf = QStringLiteral("{\\rtf1\\trowd");
    for (int i = 1; i <= 100; ++i)
        rtf += QStringLiteral("\\cellx%1").arg(i * 100);
    rtf += QStringLiteral("\\pard\\intbl ");
    for (int i = 1; i <= 100; ++i)
        rtf += QStringLiteral("c%1\\cell ").arg(i);
    rtf += QStringLiteral("\\row}");
    auto doc = rtfReaderTestLoad(rtf);
    QTextTable* t = firstTable(doc.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->columns(), 63);
    const QString text = doc->toPlainText();
    // The newline matters: plain "c1" would also match "c10" or "c100". Finding "c100" shows that
    // text from cells past the column limit is kept.
    EXPECT_TRUE(text.contains(QStringLiteral("c1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("c100")));
}

// Where the text after the first tab of the first paragraph starts, in twips
// from the left margin.
static int textAfterTab(const QString& rtf)
{
    auto doc = rtfReaderTestLoad(rtf);
    doc->setDocumentMargin(0);
    doc->setTextWidth(WpDocument::twipsToUnits(9000));
    const QTextBlock block = doc->firstBlock();
    // Called for its effect: it makes the layout process this block. Without it block.layout() may
    // have no lines to ask for a position.
    doc->documentLayout()->blockBoundingRect(block);
    // The paragraph must hold a tab. Without one indexOf() gives -1 and the start of the paragraph
    // would be measured instead.
    const int tab = int(block.text().indexOf(QLatin1Char('\t')));
    const QTextLine line = block.layout()->lineForTextPosition(tab + 1);
    return WpDocument::twips(line.cursorToX(tab + 1));
}

TEST(RtfReaderTabs, StopsAreMeasuredFromTheMarginAndAHangingIndentHasOne)
{
    struct Case { const char* row; const char* para; int expected; };
    // The first line starts at \li plus \fi. In the second case that is 1080 - 360 = 720, and the
    // tab runs on to the indent at 1080. In the last it is 1440 - 720 = 720, and the stop at 1000
    // comes before the indent, so it is taken first.
    const Case cases[] = {
        {"bullet with a hanging indent lines up with the indent", "\\fi-220\\li220 \\'95\\tab Reduje", 220},
        {"deeper hanging indent", "\\fi-360\\li1080 \\'95\\tab Reduje", 1080},
        {"explicit stop", "\\tx2835 2019\\tab Jefa de obra", 2835},
        {"explicit stop before the indent wins", "\\fi-720\\li1440\\tx1000 a\\tab b", 1000},
    };
    for (const Case& c : cases) {
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 ") +
            QString::fromLatin1(c.para) + QStringLiteral("\\par}");
        EXPECT_NEAR(textAfterTab(rtf), c.expected, 2) << c.row;
    }
}

TEST(RtfReaderTabs, RightStopsAndTheirKindSurviveTheWriter)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20\\li360\\tqr\\tx8504\\tx4000 "
        "Jefa de obra\\tab 2019\\par}");
    auto doc = rtfReaderTestLoad(rtf);
    const auto stops = WpDocument::tabStops(doc->firstBlock().blockFormat());
    // The file names 8504 before 4000, yet the stops come back in ascending order. \tqr applies
    // only to the \tx that follows it, so 4000 stays a left stop.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_NEAR(stops[0].position, 4000, 1);
    EXPECT_EQ(stops[0].kind, int(QTextOption::LeftTab));
    EXPECT_NEAR(stops[1].position, 8504, 1);
    EXPECT_EQ(stops[1].kind, int(QTextOption::RightTab));
    const QString written = RtfWriter::write(doc.get(), WpDocument::PageSetup{});
    // An exact match: the position has to come back from layout units to 8504 without drifting by
    // a twip.
    EXPECT_TRUE(written.contains(QStringLiteral("\\tqr\\tx8504"))) << written.toStdString();
    auto again = rtfReaderTestLoad(written);
    const auto reread = WpDocument::tabStops(again->firstBlock().blockFormat());
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_NEAR(reread[1].position, 8504, 1);
    EXPECT_EQ(reread[1].kind, int(QTextOption::RightTab));
}

// A field's data keeps every character however the file spells it: "\uN" with
// its fallback skipped (also after "\ucN"), code-page bytes, plain text. The
// writer's own output reads back to the same data.
TEST(RtfReader, FieldDataKeepsEveryCharacter)
{
    struct Case {
        const char* name;
        const char* data; // as written in the file
        QString expected;
    };
    const Case cases[] = {
        {"\\u with its fallback", "a\\u148?b", QStringLiteral("a") + QChar(148) + QStringLiteral("b")},
        {"negative \\u", "\\u-3913?x", QString(QChar(0xF0B7)) + QStringLiteral("x")},
        {"\\uc2 skips two", "{\\uc2 \\u8364??}e", QStringLiteral("€e")},
        {"\\uc0 skips none", "{\\uc0 \\u233}t", QStringLiteral("ét")},
        {"code-page byte", "caf\\'e9", QStringLiteral("café")},
        {"plain", "64696F64656E6F", QStringLiteral("64696F64656E6F")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\uc1 {\\*\\txfieldstart\\txfieldtype0\\txfieldflags0"
                                           "\\txfieldbin\\txfieldid7\\txfielddata ")
            + QLatin1String(c.data) + QStringLiteral("}[@f]{\\*\\txfieldend}\\par}");
        auto doc = rtfReaderTestLoad(rtf);
        const auto fields = WpDocument::fields(doc.get());
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].data, c.expected);
        auto again = rtfReaderTestLoad(RtfWriter::write(doc.get(), WpDocument::PageSetup{}));
        const auto reread = WpDocument::fields(again.get());
        ASSERT_EQ(reread.size(), 1u);
        EXPECT_EQ(reread[0].data, c.expected);
    }
}

TEST(RtfReader, FontNamesHoldNoControlCharacters)
{
    // As the writer gives the name back: the text in it reads the same again.
    auto doc = rtfReaderTestLoad(QStringLiteral("{\\rtf1{\\fonttbl{\\f1\\fcharset2 \\'00Sym\\'01bol;}}\\f1 \\u61602?\\par}"));
    QTextCursor c(doc.get());
    // charFormat() describes the character before the cursor, so position 1 gives the format of
    // the only one.
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Symbol"));
    // 61602 is 0xF0A2, and the text holds it as 0xF0A2 - 0xF000 = 0xA2.
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("\u00A2"));
    auto again = rtfReaderTestLoad(RtfWriter::write(doc.get(), WpDocument::PageSetup{}));
    EXPECT_EQ(again->toPlainText(), doc->toPlainText());
}

// A picture's size as large as a number in the file can say reads as given
// and is written back so; it is not worked out in whole numbers that overflow.
TEST(RtfReader, APictureOfTheLargestSizeKeepsIt)
{
    // The height is the largest signed 32-bit number. The width fits too, but multiplied by its
    // scale of 100 it would be 18030950400, far beyond 32 bits.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\pict\\pngblip\\picscalex100\\picscaley100"
                                       "\\picwgoal180309504\\pichgoal2147483647 89504e47}\\par}");
    auto doc = rtfReaderTestLoad(rtf);
    QTextImageFormat picture;
    // A picture is a character whose format is an image format, so it is found among the fragments
    // of the first block.
    for (auto it = doc->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            picture = it.fragment().charFormat().toImageFormat();
    ASSERT_TRUE(picture.isValid());
    // Compared as a ratio, since a fixed tolerance in units would mean little at this size.
    EXPECT_NEAR(picture.width() / WpDocument::twipsToUnits(180309504.0), 1.0, 1e-6);
    EXPECT_NEAR(picture.height() / WpDocument::twipsToUnits(2147483647.0), 1.0, 1e-6);
    const QString written = RtfWriter::write(doc.get(), WpDocument::PageSetup{});
    EXPECT_TRUE(written.contains(QStringLiteral("\\picwgoal180309504"))) << written.toStdString();
}
