// Every RTF fixture read, written and read again keeps its text, its tables
// with their cells and widths, and its emphasis.
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "wordproc/TxTextControl.h"

#include "TestFiles.h"

#include <QDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

// What one reading of a file is judged by. It holds plain copies, so the first document's shape
// can be compared with the second's by equality.
struct Shape {
    QString text;
    // After the widths come the column spans, one per grid place, row by row. A 2x2 table whose
    // top row is merged ends in 2, 2, 1, 1, since both places of the merged cell report its span.
    QList<QList<int>> tables;   // per table: rows, columns, then the widths in twips
    QString bold;               // the bold characters in order
    QString italic;
};

Shape shapeOf(QTextDocument* doc)
{
    Shape s;
    s.text = doc->toPlainText();
    // The walk over blocks goes through table cells too, so emphasis inside a table counts.
    // Characters are joined across fragments, so a run split differently on the second reading
    // still compares equal.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.fontWeight() >= QFont::DemiBold)
                s.bold += it.fragment().text();
            if (f.fontItalic())
                s.italic += it.fragment().text();
        }
    // These are the direct children of the root frame: a table inside a cell is not measured here,
    // though its text is in the plain text above.
    for (QTextFrame* f : doc->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t)
            continue;
        QList<int> shape{t->rows(), t->columns()};
        // Rounded to whole twips, so that fractions left by converting to document units and back
        // do not count as a difference.
        for (const QTextLength& l : t->format().columnWidthConstraints())
            shape.append(int(std::lround(WpDocument::unitsToTwips(l.rawValue()))));
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c)
                shape.append(t->cellAt(r, c).columnSpan());
        s.tables.append(shape);
    }
    return s;
}

// Whole RTF documents only; the generation tests also keep single groups as .rtf files.
QStringList rtfFixtures()
{
    // Looks in both folders and one level of subfolders, no deeper. A folder that does not exist
    // is skipped without an error, so the caller has to check how many files it gets.
    QStringList files;
    for (const QString& dir : {QStringLiteral(BM_TEST_DATA_DIR), QStringLiteral(BM_SOURCE_DIR "/tests/generation/data")}) {
        QDir d(dir);
        if (!d.exists())
            continue;
        for (const QFileInfo& f : d.entryInfoList({QStringLiteral("*.rtf")}, QDir::Files))
            files.append(f.absoluteFilePath());
        for (const QFileInfo& sub : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QFileInfo& f : QDir(sub.absoluteFilePath()).entryInfoList({QStringLiteral("*.rtf")}, QDir::Files))
                files.append(f.absoluteFilePath());
    }
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString& f) { return !TestFiles::read(f).trimmed().startsWith("{\\rtf"); }),
                files.end());
    return files;
}

} // namespace

TEST(RtfRoundTrip, EveryFixtureKeepsTextTablesWidthsAndEmphasis)
{
    const QStringList files = rtfFixtures();
    // Without a minimum, an empty data folder would leave the loop nothing to do and the
    // comparisons in it would never run.
    ASSERT_GE(files.size(), 3);
    int generated = 0;
    for (const QString& file : files) {
        TxTextControl first;
        // An ASSERT leaves the whole test, so files after one that cannot be loaded are not tried;
        // the EXPECTs below report and go on.
        ASSERT_TRUE(first.loadBytes(TestFiles::read(file), ETextFormat::Rtf, false)) << file.toStdString();
        const Shape before = shapeOf(first.document());
        // Two empty texts would compare equal, so a reading that dropped everything has to be
        // caught here.
        EXPECT_FALSE(before.text.trimmed().isEmpty()) << file.toStdString();

        const QString written = first.saveText(ETextFormat::Rtf);
        TxTextControl second;
        ASSERT_TRUE(second.load(written, ETextFormat::Rtf, false)) << file.toStdString();
        const Shape after = shapeOf(second.document());
        EXPECT_EQ(after.text, before.text) << file.toStdString();
        EXPECT_EQ(after.tables, before.tables) << file.toStdString();
        EXPECT_EQ(after.bold, before.bold) << file.toStdString();
        EXPECT_EQ(after.italic, before.italic) << file.toStdString();
        EXPECT_EQ(second.page(), first.page()) << file.toStdString();
        // Written once more, the text is the same: nothing grows on each pass.
        EXPECT_EQ(second.saveText(ETextFormat::Rtf), written) << file.toStdString();
        if (file.contains(QLatin1String("/generation/")))
            ++generated;
    }
    EXPECT_GE(generated, 2) << "the generated documents' golden files are part of the round trip";
}

TEST(RtfRoundTrip, ResumeFillsThreePages)
{
    TxTextControl control;
    ASSERT_TRUE(control.loadBytes(TestFiles::read(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")),
                                  ETextFormat::Rtf, false));
    EXPECT_EQ(control.pageCount(), 3);
    // The opening words mix accented letters that code page 1252 has with one it lacks, so a
    // decoding error shows at once.
    EXPECT_TRUE(control.document()->toPlainText().trimmed().startsWith(QStringLiteral("María José Ibáñez Łukasiewicz")));
}

TEST(RtfWriterEscapes, KeepsEveryCharacter)
{
    struct Case { const char* name; QString text; QString rtf; };
    const Case cases[] = {
        {"braces and backslash", QStringLiteral("a{b}\\c"), QStringLiteral("a\\{b\\}\\\\c")},
        {"1252 letters", QStringLiteral("Ñandú €"), QStringLiteral("\\'d1and\\'fa \\'80")},
        {"outside 1252", QStringLiteral("Łódź"), QStringLiteral("\\u321\\'3f\\'f3d\\u378\\'3f")},
        {"above U+7FFF", QString(QChar(0xFB01)), QStringLiteral("\\u-1279\\'3f")},
        {"tab and line", QStringLiteral("a\tb\u2028c"), QStringLiteral("a\\tab b\\line c")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RtfWriter::escapeText(c.text), c.rtf) << c.name;
        QTextDocument doc;
        QTextCursor cursor(&doc);
        RtfReader::insert(QStringLiteral("{\\rtf1 ") + c.rtf + QStringLiteral("}"), cursor);
        // toPlainText() would turn U+2028 into a newline, and the case with the line break could
        // not match; the raw text keeps it.
        QString back = doc.toRawText();
        EXPECT_EQ(back, c.text) << c.name;
    }
}

TEST(RtfRoundTrip, KeepsTheParagraphsOfOddInput)
{
    struct Case { const char* name; const char* rtf; const char* text; };
    const Case cases[] = {
        {"control characters are no text", "{\\rtf1 a\x0e" "b\\u14?c}", "abc"},
        {"an empty last paragraph", "{\\rtf1 uno\\par\\par}", "uno\n"},
        {"an empty last paragraph in a cell", "{\\rtf1\\trowd\\cellx900\\pard\\intbl a\\par\\pard\\intbl\\cell\\row}", "\na\n\n"},
        {"a cell whose paragraph ends before the cell", "{\\rtf1\\trowd\\cellx900{\\pard\\intbl a\\par}\\cell\\row}", "\na\n"},
        {"text after the last mark", "{\\rtf1 uno\\par dos}", "uno\ndos"},
        {"Symbol text in a font named with a delete character",
         "{\\rtf1{\\fonttbl{\\f1\\fcharset2 \x7fSymbol;}}\\f1 \\u-3934\\'3f}", "\xa2"},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        RtfReader::insert(QString::fromLatin1(c.rtf), cursor);
        EXPECT_EQ(doc.toPlainText(), QString::fromLatin1(c.text)) << c.name;
        QTextDocument again;
        QTextCursor cursor2(&again);
        RtfReader::insert(RtfWriter::write(&doc, WpDocument::PageSetup{}), cursor2);
        EXPECT_EQ(again.toPlainText(), doc.toPlainText()) << c.name;
    }
}

// A row a twip short of the others (as some style sheets write them) leaves a
// place in the table that is no cell: written back, it must not become a cell
// with a line of its own, or the reopened document is taller than the one saved.
TEST(RtfRoundTrip, ARowATwipShortStaysShort)
{
    // The middle row is a thin spacer: a line of exactly 80 twips in 2-point type. Its edge at
    // 8504 against the others' 8505 leaves a last column one twip wide that this row does not
    // reach.
    const QString rtf = QStringLiteral("{\\rtf1\\trowd\\trgaph70\\cellx8505\\pard\\intbl uno\\cell\\row"
                                       "\\trowd\\trgaph70\\cellx8504\\pard\\intbl\\sl-80\\slmult0\\fs4 \\~\\cell\\row"
                                       "\\trowd\\trgaph70\\cellx8505\\pard\\intbl dos\\cell\\row\\pard\\par}");
    TxTextControl first;
    ASSERT_TRUE(first.load(rtf, ETextFormat::Rtf, false));
    const QString written = first.saveText(ETextFormat::Rtf);
    EXPECT_TRUE(written.contains(QLatin1String("\\cellx8504\r\n"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QLatin1String("\\cellx8504\\cellx8505"))) << written.toStdString();
    TxTextControl second;
    ASSERT_TRUE(second.load(written, ETextFormat::Rtf, false));
    EXPECT_EQ(second.saveText(ETextFormat::Rtf), written);
    EXPECT_EQ(second.document()->size().height(), first.document()->size().height());
}

// Lists come in with rich text pasted from other programs. Saved, each item
// keeps its marker: numbered in its list for Word and LibreOffice, and as text
// for readers that know no lists, ours among them.
TEST(RtfRoundTrip, ListItemsKeepTheirMarkers)
{
    struct Case { QTextListFormat::Style style; QStringList items; QStringList markers; const char* numbering; };
    const Case cases[] = {
        {QTextListFormat::ListDisc, {"Inglés", "Francés"}, {"•", "•"}, "\\pnlvlblt"},
        {QTextListFormat::ListDecimal, {"Compras", "Logística", "Ventas"}, {"1.", "2.", "3."}, "\\pndec"},
        {QTextListFormat::ListLowerAlpha, {"Excel", "SAP"}, {"a.", "b."}, "\\pnlcltr"},
        {QTextListFormat::ListLowerRoman, {"Madrid", "Lyon"}, {"i.", "ii."}, "\\pnlcrm"},
    };
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Perfil"));
    for (const Case& c : cases) {
        // The fresh block format takes the paragraph out of the list before it; a plain
        // insertBlock() would carry that list on.
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("Datos"));   // a paragraph between the lists stays unmarked
        // insertList() opens a new paragraph as the first item, so the loop adds a paragraph from
        // the second item on.
        cursor.insertList(c.style);
        for (qsizetype i = 0; i < c.items.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            cursor.insertText(c.items[i]);
        }
    }
    const QString rtf = RtfWriter::write(&doc, WpDocument::PageSetup{});
    QTextDocument back;
    QTextCursor at(&back);
    RtfReader::insert(rtf, at);
    QStringList paragraphs = back.toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(paragraphs.takeFirst(), QStringLiteral("Perfil"));
    int list = 0;
    for (const Case& c : cases) {
        ++list;
        ASSERT_FALSE(paragraphs.isEmpty()) << c.numbering;
        EXPECT_EQ(paragraphs.takeFirst(), QStringLiteral("Datos")) << c.numbering;
        // takeFirst() needs a list that is not empty, so the loop also stops when the paragraphs
        // run out.
        for (qsizetype i = 0; i < c.items.size() && !paragraphs.isEmpty(); ++i)
            EXPECT_EQ(paragraphs.takeFirst(), c.markers[i] + QLatin1Char('\t') + c.items[i]) << c.numbering;
        EXPECT_EQ(rtf.count(QLatin1String(c.numbering)), c.items.size()) << rtf.toStdString();
        EXPECT_EQ(rtf.count(QStringLiteral("\\ls%1\\ilvl0\\").arg(list)), c.items.size()) << rtf.toStdString();
    }
    EXPECT_TRUE(paragraphs.isEmpty());
    // 2 + 3 + 2 + 2 items make 9 groups, so the plain paragraphs got none. The closing backslash
    // keeps longer words that begin with \pn out of the count.
    EXPECT_EQ(rtf.count(QLatin1String("{\\*\\pn\\")), 9) << rtf.toStdString();
}
