// What leaves the program as plain text, as the body of an e-mail and as the
// Word and RTF copies reads as the document does: paragraphs apart, no
// monogram in the text, the mail's HTML laid out by inline styles only, and
// copies that name their title and author.
#include "model/wordproc/HtmlWriter.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/TextWriter.h"
#include "model/wordproc/WpDocument.h"
#include "wordproc/TxTextControl.h"

#include "ArchiveMember.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTextList>
#include <QTextBlock>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString picture()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("{\\pict\\pngblip\\picw4\\pich4\\picwgoal600\\pichgoal600 %1}")
        .arg(QString::fromLatin1(png.toHex()));
}

// A letter as the themes make it: the monogram (style "initials") in a shaded
// cell beside the name, thin spacer paragraphs between the blocks, the address
// lines close together, the letter's paragraphs with a space after them, bullets
// hanging on a tab, blanks at a line's end, and the signature below two empty lines.
QString letterRtf()
{
    return QStringLiteral(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}{\\f1\\froman Garamond;}}"
               "{\\colortbl;\\red128\\green0\\blue0;\\red255\\green255\\blue255;}"
               "{\\stylesheet{\\s0 Normal;}{\\s104\\f1\\fs44\\b\\qc\\sb60\\sa120 initials;}"
               "{\\s118\\f1\\fs22\\qj\\sa200 letter;}}"
               "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1021\\margb1021\r\n"
               "\\trowd\\trgaph70\\clcbpat1\\cellx2041\\cellx8505\r\n"
               "\\pard\\plain\\intbl\\s104\\f1\\fs44\\b\\qc\\sb60\\sa120\\cf2 BMI\\cell\r\n"
               "\\pard\\plain\\intbl\\f1\\fs40\\b Bego\\'f1a Mart\\'ednez Ib\\'e1\\'f1ez\\par\r\n"
               "\\pard\\plain\\intbl\\f1\\fs19 Calle Mayor 1, Madrid \\'b7 begona@example.com\\cell\\row\r\n"
               "\\pard\\plain\\f1\\fs8\\sl-120\\slmult0 \\~\\par\r\n"
               "\\pard\\plain\\f1\\fs22 Elena Castillo Ibarra\\par\r\n"
               "\\pard\\plain\\f1\\fs22 Calle de la Industria 8   \\line 48002 Bilbao\\par\r\n"
               "\\pard\\plain\\f1\\fs8\\sl-120\\slmult0 \\~\\par\r\n"
               "\\pard\\plain\\f1\\fs22 Estimada Sra. Castillo:\\par\r\n"
               "\\pard\\plain\\f1\\fs8\\sl-120\\slmult0 \\~\\par\r\n"
               "\\pard\\plain\\s118\\f1\\fs22\\qj\\sa200 Por medio de la presente, presento mi candidatura.\\par\r\n"
               "\\pard\\plain\\s118\\f1\\fs22\\qj\\sa200 Entre mis logros: %1\\par\r\n"
               "\\pard\\plain\\f1\\fs22\\fi-220\\li220 \\bullet\\tab Abr\\'ed tres mercados.\\par\r\n"
               "\\pard\\plain\\f1\\fs22\\fi-220\\li220 \\bullet\\tab Dirig\\'ed un equipo.  \\par\r\n"
               "\\pard\\plain\\f1\\fs22 Le saluda atentamente,\\par\r\n"
               "\\pard\\plain\\f1\\fs22 \\par\r\n"
               "\\pard\\plain\\f1\\fs22 \\par\r\n"
               "\\pard\\plain\\f1\\fs24\\b\\sb120 Bego\\'f1a Mart\\'ednez Ib\\'e1\\'f1ez\\par}")
        .arg(picture());
}

const QString kLetterText = QStringLiteral(
    "Begoña Martínez Ibáñez\r\n"
    "Calle Mayor 1, Madrid · begona@example.com\r\n"
    "\r\n"
    "Elena Castillo Ibarra\r\n"
    "Calle de la Industria 8\r\n"
    "48002 Bilbao\r\n"
    "\r\n"
    "Estimada Sra. Castillo:\r\n"
    "\r\n"
    "Por medio de la presente, presento mi candidatura.\r\n"
    "\r\n"
    "Entre mis logros:\r\n"
    "\r\n"
    "• Abrí tres mercados.\r\n"
    "• Dirigí un equipo.\r\n"
    "Le saluda atentamente,\r\n"
    "\r\n"
    "Begoña Martínez Ibáñez");

} // namespace

// "Guardar como texto" and the plain body of a mail: one blank line between the
// paragraphs the page sets apart, none inside a block of lines, no monogram,
// bullets as "• ", no blank at a line's end; the same after the document is
// saved and read again (the monogram stays marked).
TEST(PlainTextCopy, ReadsAsThePageWithoutTheMonogram)
{
    TxTextControl letter;
    ASSERT_TRUE(letter.load(letterRtf(), ETextFormat::Rtf, false));
    TxTextControl saved;
    ASSERT_TRUE(saved.load(letter.saveText(ETextFormat::TxText), ETextFormat::TxText, false));
    for (TxTextControl* control : {&letter, &saved}) {
        SCOPED_TRACE(control == &letter ? "as made" : "saved and read again");
        EXPECT_EQ(QString::fromUtf8(control->save(ETextFormat::Ansi, false)), kLetterText);
        EXPECT_EQ(TextWriter::write(control->document()), kLetterText);
    }
    // A plain text read as a document comes out as it went in.
    TxTextControl plain;
    ASSERT_TRUE(plain.load(kLetterText, ETextFormat::Ansi, false));
    EXPECT_EQ(TextWriter::write(plain.document()), kLetterText);
}

// Each list item keeps its marker: the bullet of its kind, or its number,
// letter or roman numeral.
TEST(PlainTextCopy, ListItemsKeepTheirBulletOrNumber)
{
    const struct { QTextListFormat::Style style; const char* text; } cases[] = {
        {QTextListFormat::ListDisc, "• uno\r\n• dos\r\n• tres"},
        {QTextListFormat::ListCircle, "◦ uno\r\n◦ dos\r\n◦ tres"},
        {QTextListFormat::ListSquare, "▪ uno\r\n▪ dos\r\n▪ tres"},
        {QTextListFormat::ListDecimal, "1. uno\r\n2. dos\r\n3. tres"},
        {QTextListFormat::ListLowerAlpha, "a. uno\r\nb. dos\r\nc. tres"},
        {QTextListFormat::ListUpperAlpha, "A. uno\r\nB. dos\r\nC. tres"},
        {QTextListFormat::ListLowerRoman, "i. uno\r\nii. dos\r\niii. tres"},
        {QTextListFormat::ListUpperRoman, "I. uno\r\nII. dos\r\nIII. tres"},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        QTextCursor at(&doc);
        at.insertText(QStringLiteral("Idiomas"));
        at.insertBlock();
        at.createList(c.style);
        at.insertText(QStringLiteral("uno"));
        at.insertBlock();
        at.insertText(QStringLiteral("dos"));
        at.insertBlock();
        at.insertText(QStringLiteral("tres"));
        EXPECT_EQ(TextWriter::write(&doc), QStringLiteral("Idiomas\r\n") + QString::fromUtf8(c.text)) << int(c.style);
    }
}

// Only the monogram is left out: a line typed after Return at its end is the
// person's, whether typed now (the new paragraph is no monogram) or saved so
// by an earlier version (a second paragraph in the monogram's style).
TEST(PlainTextCopy, KeepsALineTypedAfterTheMonogram)
{
    TxTextControl typed;
    ASSERT_TRUE(typed.load(letterRtf(), ETextFormat::Rtf, false));
    QTextCursor end = typed.document()->find(QStringLiteral("BMI"));
    ASSERT_FALSE(end.isNull());
    end.clearSelection();
    typed.setTextCursor(end);
    QTest::keyClick(&typed, Qt::Key_Return);
    typed.undo();
    EXPECT_EQ(TextWriter::write(typed.document()), kLetterText) << "Return is one step to undo";
    QTest::keyClick(&typed, Qt::Key_Return);
    QTest::keyClicks(&typed, QStringLiteral("Ingeniera"));
    EXPECT_FALSE(WpDocument::isOrnament(typed.textCursor().blockFormat()));
    EXPECT_TRUE(WpDocument::isOrnament(typed.document()->find(QStringLiteral("BMI")).blockFormat()));

    QString old = letterRtf();
    old.replace(QStringLiteral("\\cf2 BMI\\cell"), QStringLiteral("\\cf2 BMI\\par Ingeniera\\cell"));
    TxTextControl saved;
    ASSERT_TRUE(saved.load(old, ETextFormat::Rtf, false));
    for (TxTextControl* control : {&typed, &saved}) {
        SCOPED_TRACE(control == &typed ? "typed" : "saved before");
        const QString text = TextWriter::write(control->document());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Ingeniera\r\n\r\nBegoña Martínez Ibáñez\r\n"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("BMI")));
    }
}

// The body of a formatted mail is the HTML export made for mail: every style
// inline (no style sheet a mail program would drop, none of the editor's own
// markup), each font with a similar face and a kind of font to fall back on, the
// text's width without the page's margins, the monogram drawn, no picture
// addressed on this computer.
TEST(MailHtml, InlineStylesFontListsNoPageMarginsNoLocalPictures)
{
    TxTextControl letter;
    ASSERT_TRUE(letter.load(letterRtf(), ETextFormat::Rtf, false));
    const QString html = HtmlWriter::mailBody(letter.document());
    for (const char* foreign : {"<style", "qrichtext", "-qt-", "class=", "<img", "file:", "margin-top:94", "padding:51"})
        EXPECT_FALSE(html.contains(QLatin1String(foreign))) << foreign << "\n" << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<div style=\"max-width:425.2pt; margin:0; padding:0 6pt;"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(">BMI<"))) << "the monogram is drawn";
    EXPECT_TRUE(html.contains(QStringLiteral("background-color:#800000")));
    EXPECT_TRUE(html.contains(QStringLiteral("<table style=\"border-collapse:collapse; table-layout:fixed; border-spacing:0;")));

    static const QRegularExpression paragraph(QStringLiteral("<p style=\"([^\"]*)\""));
    int paragraphs = 0;
    for (auto m = paragraph.globalMatch(html); m.hasNext(); ++paragraphs)
        EXPECT_TRUE(m.next().captured(1).startsWith(QStringLiteral("margin:0; white-space:pre-wrap;")));
    EXPECT_GE(paragraphs, 12);
    // The letter's paragraphs keep their space after, the address lines none.
    EXPECT_TRUE(html.contains(QStringLiteral("padding-bottom:10pt")));

    static const QRegularExpression family(QStringLiteral("font-family:([^;\"]*)"));
    QStringList lists;
    for (auto m = family.globalMatch(html); m.hasNext();)
        lists << m.next().captured(1).trimmed();
    ASSERT_FALSE(lists.isEmpty());
    for (const QString& list : std::as_const(lists)) {
        const QStringList names = list.split(QStringLiteral(", "));
        EXPECT_GE(names.size(), 2) << list.toStdString();
        EXPECT_TRUE(names.last() == QLatin1String("serif") || names.last() == QLatin1String("sans-serif")
                    || names.last() == QLatin1String("monospace"))
            << list.toStdString();
    }
    // The letter's own face first, then its look-alike.
    const auto garamond = std::find_if(lists.cbegin(), lists.cend(),
                                       [](const QString& l) { return l.startsWith(QStringLiteral("'Garamond', ")); });
    ASSERT_NE(garamond, lists.cend()) << lists.join(u'|').toStdString();
    EXPECT_TRUE(garamond->endsWith(QStringLiteral(", serif"))) << garamond->toStdString();
}

namespace {

// A letter's head as the themes make it: the name beside the monogram in a table
// of the text's width (a nested table holding the contact line), the date at the
// right, a bullet hanging on a tab, a phone number in the text.
QString narrowLetterRtf()
{
    return QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}}"
        "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1021\\margb1021\r\n"
        "\\trowd\\trgaph70\\cellx6804\\cellx8505\r\n"
        "\\pard\\plain\\intbl\\f0\\fs40\\b Bego\\'f1a Mart\\'ednez-Ib\\'e1\\'f1ez Arrizabalaga\\par\r\n"
        "\\trowd\\trgaph70\\cellx3000\\cellx6600\\pard\\plain\\intbl\\f0\\fs19 Calle Mayor 1\\nestcell"
        "\\pard\\plain\\intbl\\f0\\fs19 begona@example.com\\nestcell{\\*\\nesttableprops\\trowd\\trgaph70"
        "\\cellx3000\\cellx6600\\nestrow}{\\nonesttables\\par}\\cell\r\n"
        "\\pard\\plain\\intbl\\qc\\f0\\fs44\\b BMI\\cell\\row\r\n"
        "\\pard\\plain\\qr\\f0\\fs22 Madrid, lunes, 14 de diciembre de 2026\\par\r\n"
        "\\pard\\plain\\fi-220\\li220\\f0\\fs22 \\bullet\\tab Abr\\'ed tres mercados.\\par\r\n"
        "\\pard\\plain\\qj\\f0\\fs22 Estoy a su disposici\\'f3n en el tel\\'e9fono +34 600 000 001 y en la "
        "direcci\\'f3n de correo electr\\'f3nico begona@example.com para ampliar cualquier dato.\\par}");
}

} // namespace

// On a phone the body narrows with the screen and wraps, as the letter's lines
// do; nothing is cut at the right nor read sideways. On a wide screen the text
// keeps the letter's width. Nothing has a width of its own that a narrow screen
// cannot hold: tables and columns are shares of the text's width, a tab's or a
// picture's room never wider than its line. Laid out at two widths, no line runs
// past the view, and the monogram, the date, a phone number and a name joined by
// a hyphen each stand on one line.
TEST(MailHtml, NarrowsWithTheScreenAndWraps)
{
    TxTextControl letter;
    ASSERT_TRUE(letter.load(narrowLetterRtf(), ETextFormat::Rtf, false));
    const QString html = HtmlWriter::mailBody(letter.document());
    EXPECT_TRUE(html.contains(QStringLiteral("<div style=\"max-width:425.2pt; margin:0; padding:0 6pt;")))
        << html.toStdString();
    static const QRegularExpression styleAttribute(QStringLiteral("<(\\w+) style=\"([^\"]*)\""));
    static const QRegularExpression fixedWidth(QStringLiteral("(?<![-\\w])width:[\\d.]+pt"));
    int tables = 0;
    for (auto m = styleAttribute.globalMatch(html); m.hasNext();) {
        const QRegularExpressionMatch element = m.next();
        const QString tag = element.captured(1);
        const QString style = element.captured(2);
        if (tag == QLatin1String("table") || tag == QLatin1String("col")) {
            tables += tag == QLatin1String("table");
            EXPECT_TRUE(style.contains(QRegularExpression(QStringLiteral("(?<![-\\w])width:[\\d.]+%")))) << style.toStdString();
        } else if (style.contains(fixedWidth)) {
            EXPECT_TRUE(style.contains(QStringLiteral("max-width:100%"))) << style.toStdString();
        }
    }
    EXPECT_EQ(tables, 2);
    for (const qreal view : {400.0, 800.0}) {
        SCOPED_TRACE(view);
        QTextDocument shown;
        shown.setHtml(html);
        shown.setTextWidth(view);
        EXPECT_LE(shown.size().width(), view + 0.5);
        QAbstractTextDocumentLayout* layout = shown.documentLayout();
        QStringList seen;
        for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
            const QRectF box = layout->blockBoundingRect(block);
            const QTextLayout* lines = block.layout();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                EXPECT_LE(box.left() + line.x() + line.naturalTextWidth(), view + 0.5)
                    << block.text().mid(line.textStart(), line.textLength()).toStdString();
                seen << block.text().mid(line.textStart(), line.textLength()).replace(QChar::Nbsp, QLatin1Char(' '));
            }
        }
        for (const char* whole : {"BMI", "Madrid, lunes, 14 de diciembre de 2026", "+34 600 000 001",
                                  "Martínez-Ibáñez", "begona@example.com"}) {
            const QString text = QString::fromUtf8(whole);
            EXPECT_TRUE(std::any_of(seen.cbegin(), seen.cend(), [&](const QString& l) { return l.contains(text); }))
                << whole << " is not on one line:\n" << seen.join(u'\n').toStdString();
        }
    }
}

// A browser without the face or its stand-in falls back to the kind of font the
// document names: a serif look-alike's name ("Gentium Plus", "PT Serif")
// does not say it is one.
TEST(MailHtml, EachFontFallsBackToItsOwnKind)
{
    const struct { const char* family; const char* kind; } cases[] = {
        {"Garamond", "serif"}, {"Georgia", "serif"}, {"Book Antiqua", "serif"}, {"Bookman Old Style", "serif"},
        {"Times New Roman", "serif"}, {"Verdana", "sans-serif"}, {"Tahoma", "sans-serif"},
        {"Trebuchet MS", "sans-serif"}, {"Lucida Sans", "sans-serif"}, {"Century Gothic", "sans-serif"},
        {"Arial", "sans-serif"}, {"Courier New", "monospace"},
    };
    for (const auto& c : cases) {
        TxTextControl text;
        ASSERT_TRUE(text.load(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 %1;}}\\f0\\fs20 Texto\\par}")
                                  .arg(QLatin1String(c.family)),
                              ETextFormat::Rtf, false));
        const QString html = HtmlWriter::mailBody(text.document());
        const QString expected = QStringLiteral("font-family:'%1', ").arg(QLatin1String(c.family));
        const qsizetype at = html.indexOf(expected);
        ASSERT_GE(at, 0) << c.family << "\n" << html.toStdString();
        const QString list = html.mid(at, html.indexOf(QLatin1Char(';'), at) - at);
        EXPECT_TRUE(list.endsWith(QStringLiteral(", ") + QLatin1String(c.kind))) << list.toStdString();
    }
}

// The Word and RTF copies name the document and its author, as the PDF does; the
// program's own saved text carries neither (nothing to compare when it changes).
TEST(CopyProperties, WordAndRtfCopiesCarryTitleAndAuthor)
{
    TxTextControl letter;
    ASSERT_TRUE(letter.load(letterRtf(), ETextFormat::Rtf, false));
    const QString title = QStringLiteral("Carta de presentación de Begoña Martínez Ibáñez");
    const QString author = QStringLiteral("Begoña Martínez Ibáñez & <Cía>");
    letter.setDocumentTitle(title);
    letter.setDocumentAuthor(author);

    const QString rtf = letter.saveText(ETextFormat::Rtf);
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\info{\\title ") + RtfWriter::escapeText(title) + QStringLiteral("}{\\author ")
                             + RtfWriter::escapeText(author) + QStringLiteral("}}")))
        << rtf.left(1500).toStdString();
    EXPECT_FALSE(letter.saveText(ETextFormat::TxText).contains(QStringLiteral("{\\info")));

    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("carta.docx"));
    ASSERT_TRUE(letter.saveToFile(docx, ETextFormat::Word));
    const QString core = QString::fromUtf8(archiveMember(docx, QStringLiteral("docProps/core.xml")));
    EXPECT_TRUE(core.contains(QStringLiteral("<dc:title>Carta de presentación de Begoña Martínez Ibáñez</dc:title>")))
        << core.toStdString();
    EXPECT_TRUE(core.contains(QStringLiteral("<dc:creator>Begoña Martínez Ibáñez &amp; &lt;Cía&gt;</dc:creator>")))
        << core.toStdString();
    EXPECT_TRUE(archiveMember(docx, QStringLiteral("_rels/.rels")).contains("Target=\"docProps/core.xml\""));
    EXPECT_TRUE(archiveMember(docx, QStringLiteral("[Content_Types].xml")).contains("PartName=\"/docProps/core.xml\""));
}

// A table that starts the text has an empty line before it in the editor only:
// the Word copy starts with the table, as the RTF copy and the PDF do, so the
// page does not begin a line lower.
TEST(CopyProperties, TheWordCopyStartsWithTheTableAsThePdf)
{
    TxTextControl letter;
    ASSERT_TRUE(letter.load(letterRtf(), ETextFormat::Rtf, false));
    ASSERT_FALSE(letter.document()->begin().text().size());   // the editor's line before the table
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("carta.docx"));
    ASSERT_TRUE(letter.saveToFile(docx, ETextFormat::Word));
    const QByteArray xml = archiveMember(docx, QStringLiteral("word/document.xml"));
    const qsizetype body = xml.indexOf("<w:body>");
    ASSERT_GE(body, 0);
    EXPECT_TRUE(xml.mid(body + 8).startsWith("<w:tbl>")) << xml.mid(body, 300).constData();
}
