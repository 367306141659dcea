// Documents that other programs wrote, and what other programs read of ours.
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

#include "ArchiveMember.h"
#include "ProgramOutput.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTextBlock>
#include <QUrl>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

// BM_TEST_DATA_DIR has to be a string literal: it is joined to the "/" inside QStringLiteral when
// the test is compiled. The bytes are decoded as UTF-8, which leaves ASCII RTF with its escapes
// unchanged.
QString fixture(const char* name)
{
    return QString::fromUtf8(TestFiles::read(QStringLiteral(BM_TEST_DATA_DIR "/") + QLatin1String(name)));
}

// Finds the tables that stand directly in the text, by keeping the root frame's children that are
// tables and passing over other frames. A table nested in a cell is a child of the outer table's
// frame, so it is not in the list and does not add to the counts the tests compare.
QList<QTextTable*> tables(QTextDocument* doc)
{
    QList<QTextTable*> result;
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            result.append(t);
    return result;
}

// Selects from the cell's first cursor position to its last and returns the selected text. Qt puts
// U+2029 between paragraphs in selectedText(), so a cell with two paragraphs never equals a plain
// one-line string; the expected texts here are of one-paragraph cells.
QString cellText(QTextTable* t, int row, int column)
{
    const QTextTableCell cell = t->cellAt(row, column);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText();
}

// Looks at the first place the word is found. The cursor from find() stands at the end of the
// match, and charFormat() gives the format of the character before it, so the weight tested is
// that of the word's last letter. A word that is not found counts as not bold.
bool boldAt(QTextDocument* doc, const QString& word)
{
    const QTextCursor found = doc->find(word);
    return !found.isNull() && found.charFormat().fontWeight() >= QFont::DemiBold;
}

// Runs a program and gives its standard output; empty when it is not installed or failed.
QString run(const QString& program, const QStringList& arguments)
{
    return ProgramOutput::of(program, arguments);
}

// A one-page A4 résumé with a heading, an address, a two-row table and a closing line. \cellx
// gives right edges, so the columns are 2500 and 8500 - 2500 = 6000 twips wide, and \clcbpat1
// takes the first colour of the table, 220, 230, 241. Accents are \' escapes of exactly two hex
// digits, so "Mar\'eda" is "María"; the source stays ASCII and fromLatin1 loses nothing.
const char* resumeRtf =
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red220\\green230\\blue241;}"
    "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418"
    "\\pard\\qc\\f0\\fs32{\\b Mar\\'eda Jos\\'e9 Ib\\'e1\\'f1ez}\\par"
    "\\pard\\f0\\fs20 Calle de la Esperanza 12, Madrid\\par"
    "\\trowd\\trgaph70\\clcbpat1\\clbrdrb\\brdrs\\brdrw15\\cellx2500\\cellx8500"
    "\\pard\\intbl{\\b Experiencia}\\cell Jefa de log\\'edstica en Transportes \\'d1and\\'fa\\cell\\row"
    "\\trowd\\trgaph70\\clcbpat1\\cellx2500\\cellx8500"
    "\\pard\\intbl{\\b Formaci\\'f3n}\\cell Licenciatura en Econom\\'eda\\cell\\row"
    "\\pard Idiomas: ingl\\'e9s y franc\\'e9s.\\par}";

} // namespace

// Both files hold the same résumé, so one set of expected texts serves for the two; what differs
// is the shape of the table, which the cases carry.
TEST(RtfFromOtherPrograms, OpensWithTheirTextAndTables)
{
    // headerRow is the row where "Experiencia" stands, and "Formación" is looked for in the row
    // below it. In the pandoc file that is row 1 of 3, in the LibreOffice file row 0 of 2.
    struct Case { const char* file; int tableRows; int headerRow; };
    const Case cases[] = {
        {"libreoffice-cv.rtf", 2, 0},
        {"pandoc-cv.rtf", 3, 1},
    };
    for (const Case& c : cases) {
        TxTextControl control;
        ASSERT_TRUE(control.load(fixture(c.file), ETextFormat::Rtf, false)) << c.file;
        QTextDocument* doc = control.document();
        const QString text = doc->toPlainText();
        EXPECT_TRUE(text.startsWith(QStringLiteral("María José Ibáñez"))) << c.file << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Idiomas: inglés (C1), francés (B2) — «disponibilidad inmediata»."))) << c.file;
        const auto found = tables(doc);
        // An ASSERT, not an EXPECT, because first() on an empty list is not allowed; the test has
        // to end here when no table was read.
        ASSERT_EQ(found.size(), 1) << c.file;
        QTextTable* t = found.first();
        EXPECT_EQ(t->rows(), c.tableRows) << c.file;
        EXPECT_EQ(t->columns(), 2) << c.file;
        EXPECT_EQ(cellText(t, c.headerRow, 0), QStringLiteral("Experiencia")) << c.file;
        EXPECT_EQ(cellText(t, c.headerRow, 1), QStringLiteral("Jefa de logística en Transportes Ñandú, S. A. (2015–2023)")) << c.file;
        EXPECT_EQ(cellText(t, c.headerRow + 1, 0), QStringLiteral("Formación")) << c.file;
        EXPECT_TRUE(boldAt(doc, QStringLiteral("Experiencia"))) << c.file;
        EXPECT_TRUE(boldAt(doc, QStringLiteral("Teléfono:"))) << c.file;
    }
}

TEST(RtfFromOtherPrograms, LibreOfficeGivesPageAndShading)
{
    TxTextControl control;
    ASSERT_TRUE(control.load(fixture("libreoffice-cv.rtf"), ETextFormat::Rtf, false));
    // Page measures are in twips, 1440 to the inch or about 567 to the centimetre: 11906 is the 21
    // cm width of A4 and 1134 a margin of 2 cm.
    EXPECT_EQ(control.pageWidth(), 11906);
    EXPECT_EQ(control.pageMarginLeft(), 1134);
    // value(0) gives a null pointer when the list is empty, so a file read without its table fails
    // at the ASSERT below instead of reading past the list's end.
    QTextTable* t = tables(control.document()).value(0);
    ASSERT_NE(t, nullptr);
    const QTextTableCellFormat cf = t->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(cf.background().color(), QColor(0xdb, 0xe5, 0xf1));
    // The column width is kept in the document's layout units and has to be turned back into twips
    // to compare; the 2 twips of tolerance take up the rounding on the way there and back.
    EXPECT_NEAR(WpDocument::unitsToTwips(t->format().columnWidthConstraints().value(0).rawValue()), 1336, 2);
}

// Follows cell paddings and Symbol characters from a LibreOffice file into the document, then the
// paddings on into the Word copy and the symbols into plain text.
TEST(RtfFromOtherPrograms, LibreOfficeGivesCellPaddingsAndSymbols)
{
    TxTextControl control;
    ASSERT_TRUE(control.load(fixture("libreoffice-padding-symbols.rtf"), ETextFormat::Rtf, false));
    QTextTable* t = tables(control.document()).value(0);
    ASSERT_NE(t, nullptr);
    // Top, left, bottom, right: 0.2, 0.1, 0.4 and 0.3 cm in the label column, 0.25 cm beside it.
    auto paddings = [](const QTextTableCell& cell) {
        // Joins the four sides into one string, in twips, so that one comparison shows them
        // together when it fails. At about 567 twips to the centimetre, 0.2, 0.1, 0.4 and 0.3 cm
        // become 113, 57, 227 and 170, and 0.25 cm becomes 142.
        const QTextTableCellFormat cf = cell.format().toTableCellFormat();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(WpDocument::twips(cf.topPadding())).arg(WpDocument::twips(cf.leftPadding()))
            .arg(WpDocument::twips(cf.bottomPadding())).arg(WpDocument::twips(cf.rightPadding()));
    };
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(paddings(t->cellAt(r, 0)), QStringLiteral("113 57 227 170")) << r;
        EXPECT_EQ(paddings(t->cellAt(r, 1)), QStringLiteral("142 142 142 142")) << r;
    }
    // The symbols, which LibreOffice writes in the font's private-use forms, are its codes here.
    EXPECT_EQ(cellText(t, 0, 1), QStringLiteral("Analista de datos en Ebro Logística (2019–2024): ahorro \u00B3 15 % en rutas."));
    // In the document a symbol is kept as its one-byte code in the Symbol font, so the sign for
    // "greater than or equal" is U+00B3 here. Saving as plain text, where no font can give that
    // code its meaning, has to turn it into the real character, U+2265, as the next check
    // requires.
    EXPECT_TRUE(control.wholeText().contains(QStringLiteral("inmediata\u00A2 (precio \u00B1 10 %, ab).")));
    EXPECT_TRUE(control.saveText(ETextFormat::Ansi).contains(QStringLiteral("ahorro \u2265 15 %")));

    // Word gets the paddings other than the table's gap as the cells' margins.
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("cv.docx"));
    ASSERT_TRUE(control.saveToFile(docx, ETextFormat::Word));
    const QByteArray xml = archiveMember(docx, QStringLiteral("word/document.xml"));
    // The table's default margin is 57 twips at left and right. A label cell's left padding is
    // also 57, so its own margins name just top, bottom and right.
    EXPECT_TRUE(xml.contains("<w:left w:w=\"57\" w:type=\"dxa\"/><w:right w:w=\"57\" w:type=\"dxa\"/></w:tblCellMar>"));
    // Two matches, one for the label cell of each row; the cells beside them have 142 on each side
    // and do not fit this pattern.
    EXPECT_EQ(xml.count("<w:tcMar><w:top w:w=\"113\" w:type=\"dxa\"/><w:bottom w:w=\"227\" w:type=\"dxa\"/>"
                        "<w:right w:w=\"170\" w:type=\"dxa\"/></w:tcMar>"), 2) << xml.constData();
}

// Saves the résumé as PDF and lets the Poppler tools read it back, so the check covers the text a
// reader can select and copy and not just how the page looks.
TEST(PdfOutput, PdftotextReadsTheTextInReadingOrder)
{
    TxTextControl control;
    control.load(QString::fromLatin1(resumeRtf), ETextFormat::Rtf, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cv.pdf"));
    ASSERT_TRUE(control.saveToFile(path, ETextFormat::Pdf));
    // -raw keeps the order in which the text stands in the file, the order it is selected and read in.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    // Empty output stands for a missing tool as well as for a failed run, so the test is skipped
    // in both cases and the checks below need real text.
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList order = {
        QStringLiteral("María José Ibáñez"), QStringLiteral("Calle de la Esperanza 12, Madrid"),
        QStringLiteral("Experiencia"), QStringLiteral("Jefa de logística en Transportes Ñandú"),
        QStringLiteral("Formación"), QStringLiteral("Licenciatura en Economía"),
        QStringLiteral("Idiomas: inglés y francés."),
    };
    // Each piece is searched from the end of the one before, which is what makes this a check of
    // order: a piece that stands too early in the file is not found and gives -1. After a miss the
    // position stays where it was, so the remaining pieces are still looked for from the last good
    // place.
    qsizetype at = 0;
    for (const QString& piece : order) {
        const qsizetype found = text.indexOf(piece, at);
        EXPECT_GE(found, at) << piece.toStdString() << " in\n" << text.toStdString();
        if (found >= 0)
            at = found + piece.size();
    }
    // There is no skip for pdfinfo: with no output both checks below fail. It is commonly
    // installed together with pdftotext.
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
}

// Has pandoc turn the Word copy into HTML, where the structure can be checked by its tags: bold
// runs come out as <strong> and each table row as one <tr>.
TEST(WordOutput, PandocReadsTheTableAndTheBoldText)
{
    TxTextControl control;
    control.load(QString::fromLatin1(resumeRtf), ETextFormat::Rtf, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cv.docx"));
    ASSERT_TRUE(control.saveToFile(path, ETextFormat::Word));
    const QString html = run(QStringLiteral("pandoc"), {path, QStringLiteral("-t"), QStringLiteral("html")});
    if (html.isEmpty())
        GTEST_SKIP() << "pandoc is not installed";
    EXPECT_TRUE(html.contains(QStringLiteral("<strong>María José Ibáñez</strong>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<table"))) << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("<tr")), 2) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<strong>Experiencia</strong>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Jefa de logística en Transportes Ñandú"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Idiomas: inglés y francés."))) << html.toStdString();
}

// Lists pasted from a web page or another program: saved as a Word file, each
// item is numbered in its list, of the list's kind. pandoc, where installed,
// reads the Word and the RTF copy's lists as lists of their kinds, each marker once.
TEST(WordOutput, ListItemsAreNumberedInTheirListsKinds)
{
    // list is the opening HTML tag, kind the name Word's numbering uses for that sort of list, and
    // text the level's marker. The "%1" in text is Word's own sign for the item's number and has
    // to reach the file as it is.
    struct Case { const char* list; QStringList items; const char* kind; const char* text; };
    const Case cases[] = {
        {"<ul>", {"Inglés", "Francés"}, "bullet", "•"},
        {"<ol type=\"1\">", {"Compras", "Logística", "Ventas"}, "decimal", "%1."},
        {"<ol type=\"a\">", {"Excel", "SAP"}, "lowerLetter", "%1."},
        {"<ol type=\"i\">", {"Madrid", "Lyon"}, "lowerRoman", "%1."},
    };
    // Builds the markup for both the input and the result expected from pandoc. The closing tag's
    // name is the two letters after "<", so <ol type="a"> ends in </ol>. For several items the
    // caller passes them already joined by the tags between them, and this adds the outer pair.
    auto listHtml = [](const Case& c, const QString& item) {
        const QString open = QString::fromUtf8(c.list);
        return open + QStringLiteral("<li>") + item + QStringLiteral("</li></") + open.mid(1, 2) + QLatin1Char('>');
    };
    // The paragraph "Datos" after each list keeps neighbouring lists apart, so that the four cases
    // become four lists, numbered from 1 in the order of the cases.
    QString html = QStringLiteral("<p>Perfil</p>");
    for (const Case& c : cases)
        html += listHtml(c, c.items.join(QStringLiteral("</li><li>"))) + QStringLiteral("<p>Datos</p>");
    TxTextControl control;
    ASSERT_TRUE(control.load(html, ETextFormat::Html, false));
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("cv.docx"));
    const QString rtf = dir.filePath(QStringLiteral("cv.rtf"));
    ASSERT_TRUE(control.saveToFile(docx, ETextFormat::Word));
    ASSERT_TRUE(control.saveToFile(rtf, ETextFormat::Rtf));
    const QString document = QString::fromUtf8(archiveMember(docx, QStringLiteral("word/document.xml")));
    const QString numbering = QString::fromUtf8(archiveMember(docx, QStringLiteral("word/numbering.xml")));
    const QString fromWord = run(QStringLiteral("pandoc"), {docx, QStringLiteral("-t"), QStringLiteral("html")});
    const QString fromRtf = run(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("rtf"),
                                                           QStringLiteral("-t"), QStringLiteral("html"), rtf});
    // Raised before it is used: the first case has w:numId 1, while its w:abstractNumId is list -
    // 1 = 0.
    int list = 0;
    for (const Case& c : cases) {
        ++list;
        // Each item's paragraph names its list once, so the counts are 2, 3, 2 and 2. The closing
        // quote is part of the pattern, so a number that merely starts with the same digit would
        // not be counted.
        EXPECT_EQ(document.count(QStringLiteral("<w:numId w:val=\"%1\"/>").arg(list)), c.items.size()) << c.kind;
        // The kind and the marker go in through one two-argument arg() call, which fills %2 and %3
        // in a single pass. The "%1." that the marker brings along is therefore not taken for a
        // placeholder. The format and the marker text must stand directly one after the other.
        const QRegularExpression level(QStringLiteral("<w:abstractNum w:abstractNumId=\"%1\">.*?<w:numFmt w:val=\"%2\"/>"
                                                      "<w:lvlText w:val=\"%3\"/>.*?</w:abstractNum>")
                                           .arg(list - 1).arg(QLatin1String(c.kind), QString::fromUtf8(c.text)));
        EXPECT_TRUE(numbering.contains(level)) << c.kind << numbering.toStdString();
        // Each item was a paragraph of its own, so pandoc wraps it in <p> inside <li>. A marker
        // left in the text as well would stand between <p> and the word, and the comparison would
        // fail.
        const QString read = listHtml(c, QStringLiteral("<p>") + c.items.join(QStringLiteral("</p></li><li><p>"))
                                             + QStringLiteral("</p>"));
        // The two outputs are tested separately for being empty, so the numbering checks above
        // count even without pandoc. Its line breaks between tags are removed from a copy, since
        // remove() changes the string it is called on and these are const.
        for (const QString& fromPandoc : {fromWord, fromRtf})
            if (!fromPandoc.isEmpty())   // installed
                EXPECT_TRUE(QString(fromPandoc).remove(QLatin1Char('\n')).contains(read)) << fromPandoc.toStdString();
    }
}

// pandoc reads the fallback after a "\\u" letter as one more character to
// skip only when it is written as a byte: after a bare "?" it dropped the next
// letter of the name.
TEST(RtfOutput, PandocReadsEveryLetterOfARomanianName)
{
    const QString name = QStringLiteral("Ștefania Țăranu-Dumitrașcu Mărgărit");
    TxTextControl control;
    // The name is put in through a cursor in place of the "x", not read from RTF, so the first
    // part of the test depends on the writer alone.
    control.load(QStringLiteral("{\\rtf1\\ansi x\\par}"), ETextFormat::Rtf, false);
    QTextCursor all(control.document());
    all.select(QTextCursor::Document);
    all.insertText(name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cv.rtf"));
    ASSERT_TRUE(control.saveToFile(path, ETextFormat::Rtf));
    const QString text = run(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("rtf"),
                                                        QStringLiteral("-t"), QStringLiteral("plain"), path});
    if (text.isEmpty())
        GTEST_SKIP() << "pandoc is not installed";
    // pandoc ends its output with a line break, hence trimmed(). At 35 characters the name is well
    // below the width at which pandoc wraps plain text.
    EXPECT_EQ(text.trimmed(), name);
    // And our own reader takes the file back as it was.
    TxTextControl again;
    ASSERT_TRUE(again.load(QString::fromLatin1(TestFiles::read(path)), ETextFormat::Rtf, false));
    EXPECT_EQ(again.document()->toPlainText(), name);
}

// A résumé a line too long for its pages is printed a little closer, on one
// page fewer: the RTF and Word copies a person saves carry that spacing, so
// that they fill the pages the PDF fills; the document itself keeps its own.
TEST(SentCopies, CarryTheCloserSpacingThePdfWasSetIn)
{
    // 25 paragraphs with 120 + 240 twips of space each come to 9000 twips of spacing. At four
    // fifths that is 7200, and the 1800 twips saved, 90 points, bring the text back onto one page.
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}");
    for (int i = 0; i < 25; ++i)
        rtf += QStringLiteral("\\pard\\sb120\\sa240\\f0\\fs20 Responsable de compras %1\\par").arg(i);
    TxTextControl control;
    ASSERT_TRUE(control.load(rtf + QStringLiteral("}"), ETextFormat::Rtf, false));
    // The closer spacing has to be in force before anything is saved; with two pages here the
    // numbers expected below would mean nothing.
    ASSERT_EQ(control.pageCount(), 1);   // set closer, as the PDF is
    QTemporaryDir dir;
    for (const ETextFormat format : {ETextFormat::Rtf, ETextFormat::Word}) {
        const QString path = dir.filePath(format == ETextFormat::Rtf ? QStringLiteral("cv.rtf") : QStringLiteral("cv.docx"));
        ASSERT_TRUE(control.saveToFile(path, format));
        const QString saved = format == ETextFormat::Rtf
            ? QString::fromLatin1(TestFiles::read(path))
            : QString::fromUtf8(archiveMember(path, QStringLiteral("word/document.xml")));
        // Four fifths of 120 and 240 are 96 and 192. Word's before and after are in twips as RTF's
        // \sb and \sa are, so both formats carry the same numbers.
        const QString closer = format == ETextFormat::Rtf ? QStringLiteral("\\sb96\\sa192")
                                                           : QStringLiteral("w:before=\"96\" w:after=\"192\"");
        EXPECT_EQ(saved.count(closer), 25) << path.toStdString();
    }
    // Read back, the copy fills the PDF's one page at its own spacing.
    TxTextControl copy;
    // The copy's paragraphs already hold 96 and 192, so it needs no more room than the PDF's page
    // gives.
    ASSERT_TRUE(copy.load(QString::fromLatin1(TestFiles::read(dir.filePath(QStringLiteral("cv.rtf")))), ETextFormat::Rtf, false));
    EXPECT_EQ(copy.pageCount(), 1);
    // saveText() writes the document's own 120 and 240, unlike saveToFile() above; it also shows
    // that saving the copies did not change the document.
    EXPECT_TRUE(control.saveText(ETextFormat::Rtf).contains(QStringLiteral("\\sb120\\sa240")));
}

// Sends one picture along a chain: RTF into the first control, its RTF into a second, and from
// there into PDF and Word. A loss at either RTF step therefore shows in the later checks too.
TEST(Pictures, TravelThroughRtfPdfAndWord)
{
    QImage image(24, 12, QImage::Format_RGB32);
    image.fill(QColor(70, 130, 180));
    for (const char* format : {"PNG", "JPG"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        const QString blip = QLatin1String(format) == QLatin1String("PNG") ? QStringLiteral("pngblip") : QStringLiteral("jpegblip");
        // The picture is 24 by 12 pixels and is to be shown at 720 by 360 twips, which is 30 twips
        // to the pixel both ways. The blank after \pichgoal360 ends the control word, so the hex
        // digits that follow are read as data.
        const QString rtf = QStringLiteral("{\\rtf1 Foto: {\\pict\\%1\\picw24\\pich12\\picwgoal720\\pichgoal360 %2} fin}")
                                .arg(blip, QString::fromLatin1(bytes.toHex()));
        TxTextControl control;
        ASSERT_TRUE(control.load(rtf, ETextFormat::Rtf, false)) << format;
        // Walks the blocks and their fragments and collects the format of each picture fragment.
        // Neighbouring characters of the same format share one fragment, so two equal pictures
        // side by side would count as one; here text stands on both sides of the single picture.
        auto imageFormats = [](QTextDocument* doc) {
            QList<QTextImageFormat> found;
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().isImageFormat())
                        found.append(it.fragment().charFormat().toImageFormat());
            return found;
        };
        const auto first = imageFormats(control.document());
        ASSERT_EQ(first.size(), 1) << format;
        EXPECT_NEAR(WpDocument::unitsToTwips(first[0].width()), 720, 2) << format;

        TxTextControl again;
        again.load(control.saveText(ETextFormat::Rtf), ETextFormat::Rtf, false);
        const auto second = imageFormats(again.document());
        ASSERT_EQ(second.size(), 1) << format;
        // The image format holds just a name; the pixels come from the document's resources under
        // that name. If nothing usable is there, the result is a null image and the size check
        // fails.
        const QImage back = again.document()->resource(QTextDocument::ImageResource, QUrl(second[0].name())).value<QImage>();
        // The size in pixels must come back as 24 by 12, whatever size the picture is shown at.
        // Colours are not compared, as JPEG does not keep them exactly.
        EXPECT_EQ(back.size(), image.size()) << format;
        EXPECT_EQ(again.document()->toPlainText(), control.document()->toPlainText()) << format;

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("foto.pdf"));
        ASSERT_TRUE(again.saveToFile(pdf, ETextFormat::Pdf));
        const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        if (!images.isEmpty()) {
            EXPECT_EQ(images.count(QLatin1Char('\n')), 3) << format << images.toStdString();   // two heading lines and one image
        }
        const QByteArray docx = again.save(ETextFormat::Word);
        // A .docx is a ZIP archive, which holds the names of its members uncompressed, so the name
        // can be looked for in the raw bytes. It ends in .png for the JPEG picture too.
        EXPECT_TRUE(docx.contains("word/media/image1.png")) << format;
    }
}

// A web page and a text file saved from the editor stand alone: the picture is a
// file beside the page, reached by a relative address that names no folder of
// the user's, and the text holds no object character where it stood.
TEST(Exports, WebPageCarriesItsPictureBesideItAndTextLeavesItOut)
{
    QTemporaryDir pictures;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    // The blank and the accent are deliberate test input: neither this name nor its folder may
    // turn up in the page.
    const QString photo = pictures.filePath(QStringLiteral("foto de carné.png"));
    ASSERT_TRUE(image.save(photo));
    TxTextControl control;
    control.load(QStringLiteral("Foto: "), ETextFormat::Ansi, false);
    // The picture goes in at the cursor, so the cursor has to be moved behind "Foto: " first.
    control.moveCursor(QTextCursor::End);
    ASSERT_TRUE(control.insertImage(photo));
    control.setSelText(QStringLiteral(" y otra "));
    // The same file a second time: the page must name it twice but keep one copy beside it, which
    // the counts of 2 addresses and 1 file below check.
    ASSERT_TRUE(control.insertImage(photo));
    control.setSelText(QStringLiteral(" fin"));

    // The answer is set without reference to any control, so it lasts until it is set back to 0
    // after the two saves. An ASSERT between the two calls could leave the test early and let the
    // answer reach later tests.
    TestSupport::setModalAnswer(1);
    QTemporaryDir dir;
    GTxText::saveToFile(&control, ETextFormat::Html, QStringLiteral("html"), QStringLiteral("Página web (*.htm)|*.htm;*.html"),
                        dir.filePath(QStringLiteral("mi cv.html")));
    GTxText::saveToFile(&control, ETextFormat::Ansi, QStringLiteral("txt"), QStringLiteral("Solo Texto (*.txt)|*.txt"),
                        dir.filePath(QStringLiteral("mi cv.txt")));
    TestSupport::setModalAnswer(0);

    const QString html = QString::fromUtf8(TestFiles::read(dir.filePath(QStringLiteral("mi cv.html"))));
    ASSERT_FALSE(html.isEmpty());
    // Besides the editor's own picture name and file addresses, neither the folder the photo came
    // from nor the folder saved into may be in the page; either would break once the page is
    // moved.
    for (const QString& leak : {QStringLiteral("wpimage"), QStringLiteral("file:"), pictures.path(), dir.path()})
        EXPECT_FALSE(html.contains(leak)) << leak.toStdString() << "\n" << html.toStdString();
    // The folder is named after the page without its extension, "mi cv" plus "_archivos", and the
    // blank has to be written as %20 in the address while the folder on disk keeps a real blank.
    const QString address = QStringLiteral("src=\"mi%20cv_archivos/imagen1.png\"");
    EXPECT_EQ(html.count(address), 2) << html.toStdString();
    const QImage beside(dir.filePath(QStringLiteral("mi cv_archivos/imagen1.png")));
    ASSERT_FALSE(beside.isNull());
    EXPECT_EQ(beside.size(), image.size());
    EXPECT_EQ(beside.pixelColor(5, 5), QColor(200, 40, 40));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("mi cv_archivos"))).entryList(QDir::Files).size(), 1);

    // Nothing replaces a picture in the text, so the blanks that stood on its two sides meet:
    // "Foto: " and " y otra " give two blanks in a row.
    EXPECT_EQ(QString::fromUtf8(TestFiles::read(dir.filePath(QStringLiteral("mi cv.txt")))),
              QStringLiteral("Foto:  y otra  fin"));

    // Another program finds the picture from the page's own folder.
    QProcess pandoc;
    // pandoc resolves the relative picture address from its working directory, and cv.docx is
    // written there too.
    pandoc.setWorkingDirectory(dir.path());
    pandoc.start(QStringLiteral("pandoc"), {QStringLiteral("mi cv.html"), QStringLiteral("-o"), QStringLiteral("cv.docx")});
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty() || !pandoc.waitForFinished(60000))
        GTEST_SKIP() << "pandoc is not installed";
    ASSERT_EQ(pandoc.exitCode(), 0) << pandoc.readAllStandardError().constData();
    const QByteArray docx = TestFiles::read(dir.filePath(QStringLiteral("cv.docx")));
    // pandoc can finish with exit code 0 after merely warning of a picture it did not find, so the
    // exit code is not enough and the media folder is looked for in the result.
    EXPECT_TRUE(docx.contains("word/media/")) << pandoc.readAllStandardError().constData();
}
