// Text in the Symbol font: the editor keeps its codes, every copy that leaves
// RTF carries the characters they stand for.
#include "model/wordproc/HtmlWriter.h"
#include "model/wordproc/WpSymbolFont.h"
#include "wordproc/TxButtonBar.h"
#include "wordproc/TxTextControl.h"

#include "ArchiveMember.h"
#include "ProgramOutput.h"

#include <QApplication>
#include <QClipboard>
#include <QFontComboBox>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// "Precio" in Arial, then in Symbol the prime (0xA2), and after " y " the
// plus-minus, the root, a blank and alpha ("a").
const char* symbolRtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}"
                        "\\f0\\fs24 Precio{\\f1 \\'a2} y {\\f1 \\'b1\\'d6 a}.\\par}";
const QString symbols = QStringLiteral("\u2032 y \u00B1\u221A \u03B1");


} // namespace

struct SymbolCase {
    int code;
    char16_t unicode;
};

TEST(WpSymbolFont, GivesEachCodeItsUnicodeCharacter)
{
    const SymbolCase cases[] = {
        {0x20, u' '},      {0x22, u'\u2200'}, {0x2D, u'\u2212'}, {0x41, u'\u0391'}, {0x44, u'\u0394'},
        {0x61, u'\u03B1'}, {0x70, u'\u03C0'}, {0x77, u'\u03C9'}, {0x6D, u'\u00B5'}, {0xA0, u'\u20AC'},
        {0xA2, u'\u2032'}, {0xA5, u'\u221E'}, {0xAB, u'\u2194'}, {0xAE, u'\u2192'}, {0xB1, u'\u00B1'},
        {0xB2, u'\u2033'}, {0xB7, u'\u2022'}, {0xB9, u'\u2260'}, {0xC6, u'\u2205'}, {0xD6, u'\u221A'},
        {0xDE, u'\u21D2'}, {0xE5, u'\u2211'}, {0xF2, u'\u222B'},
        // Pieces Adobe gave codes of its own: the characters Unicode has for them.
        {0xD2, u'\u00AE'}, {0xE3, u'\u00A9'}, {0xE6, u'\u239B'}, {0xFE, u'\u23AD'}, {0xE1, u'\u27E8'},
        // Codes the font leaves empty.
        {0x1F, 0}, {0x7F, 0}, {0x80, 0}, {0x9F, 0}, {0xF0, 0}, {0xFF, 0},
    };
    for (const SymbolCase& c : cases)
        EXPECT_EQ(WpSymbolFont::unicodeOf(c.code), c.unicode) << std::hex << c.code;

    // Every other code has a character, which the family the copies use draws,
    // but for the arrows' two line extenders (only mathematical fonts hold them).
    const QFontMetrics written{QFont(WpSymbolFont::unicodeFamily())};
    for (int code = 0x20; code <= 0xFE; ++code) {
        if ((code >= 0x7F && code <= 0x9F) || code == 0xF0)
            continue;
        const char16_t u = WpSymbolFont::unicodeOf(code);
        ASSERT_NE(u, 0) << std::hex << code;
        if (code != 0xBD && code != 0xBE)
            EXPECT_TRUE(written.inFont(QChar(u))) << std::hex << code;
    }
}

TEST(WpSymbolFont, ReadsEachCharacterAsItsCode)
{
    // The code page's characters and the private-use forms alike; a character
    // with no Symbol code stays.
    EXPECT_EQ(WpSymbolFont::toUnicode(QStringLiteral("a\u00A2\uF0A2\u00B7\u2022 \uF061x\u4E2D\t")),
              QStringLiteral("\u03B1\u2032\u2032\u2022\u2022 \u03B1\u03BE\u4E2D\t"));
}

TEST(WpSymbolFont, EveryCopyLeavingRtfCarriesTheCharacters)
{
    TxTextControl control;
    ASSERT_TRUE(control.load(QString::fromLatin1(symbolRtf), ETextFormat::Rtf, false));
    ASSERT_EQ(control.wholeText().trimmed(), QStringLiteral("Precio\u00A2 y \u00B1\u00D6 a."));

    const QString text = control.saveText(ETextFormat::Ansi);
    EXPECT_TRUE(text.contains(QStringLiteral("Precio") + symbols + QLatin1Char('.'))) << text.toStdString();

    for (const QString& html : {control.saveText(ETextFormat::Html),
                                HtmlWriter::page(control.document(), QStringLiteral("cv_archivos"),
                                                 QStringLiteral("imagen%1.png")).html}) {
        EXPECT_TRUE(html.contains(QStringLiteral("DejaVu Sans")) && html.contains(QStringLiteral("\u2032")))
            << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("\u00B1\u221A \u03B1"))) << html.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("Symbol"))) << html.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("\u00A2"))) << html.toStdString();
    }

    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("cv.docx"));
    ASSERT_TRUE(control.saveToFile(docx, ETextFormat::Word));
    const QString xml = QString::fromUtf8(archiveMember(docx, QStringLiteral("word/document.xml")));
    EXPECT_TRUE(xml.contains(QStringLiteral("w:ascii=\"DejaVu Sans\"")) && xml.contains(QStringLiteral(">\u2032<")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("\u00B1\u221A \u03B1"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("Symbol"))) << xml.toStdString();

    // The clipboard: other programs read the characters, a paste back here keeps the font and its codes.
    control.selectAll();
    control.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->text().contains(QStringLiteral("Precio") + symbols)) << copied->text().toStdString();
    EXPECT_FALSE(copied->html().contains(QStringLiteral("Symbol")));
    TxTextControl pasted;
    pasted.paste();
    EXPECT_EQ(pasted.wholeText().trimmed(), control.wholeText().trimmed());
    QTextCursor prime(pasted.document());
    prime.setPosition(7);
    EXPECT_EQ(prime.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Symbol"));

    // The document and its RTF keep the codes in their font.
    EXPECT_EQ(control.wholeText().trimmed(), QStringLiteral("Precio\u00A2 y \u00B1\u00D6 a."));
    const QString rtf = control.saveText(ETextFormat::Rtf);
    EXPECT_TRUE(rtf.contains(QStringLiteral(" Symbol;}")) && rtf.contains(QStringLiteral("\\'a2"))) << rtf.toStdString();

    const QString pdf = dir.filePath(QStringLiteral("cv.pdf"));
    ASSERT_TRUE(control.saveToFile(pdf, ETextFormat::Pdf));
    const QString read = ProgramOutput::of(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (read.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(read.contains(QStringLiteral("Precio") + symbols)) << read.toStdString();
    const QString fonts = ProgramOutput::of(QStringLiteral("pdffonts"), {pdf});
    EXPECT_FALSE(fonts.contains(QStringLiteral("Symbol"))) << fonts.toStdString();
}

TEST(WpSymbolFont, TextFromOtherProgramsReadsAsTheFontsCodes)
{
    struct Case {
        const char* name;
        const char* rtf;        // between "A" and "B" in Arial
        QString codes;          // the text as the editor keeps it
        QString characters;     // as it leaves the editor
        int symbols;            // of the codes, how many are in the Symbol font
    };
    const Case cases[] = {
        {"LibreOffice's private-use form", "{\\f1 \\u61602\\'3f\\u61537\\'3f}", QStringLiteral("A\u00A2aB"),
         QStringLiteral("A\u2032\u03B1B"), 2},
        {"Word's, as a negative number", "{\\f1\\uc1\\u-3934\\'a2}", QStringLiteral("A\u00A2B"), QStringLiteral("A\u2032B"), 1},
        {"code page bytes", "{\\f1 \\'a2\\'b1}", QStringLiteral("A\u00A2\u00B1B"), QStringLiteral("A\u2032\u00B1B"), 2},
        {"Word's SYMBOL field with no result",
         "{\\field{\\*\\fldinst SYMBOL 162 \\\\f \"Symbol\" \\\\s 12}{\\fldrslt }}", QStringLiteral("A\u00A2B"),
         QStringLiteral("A\u2032B"), 1},
        {"a SYMBOL field of the private-use code, in pieces",
         "{\\field\\fldedit{\\*\\fldinst {\\f0 SYMBOL 0xF0B3 }{\\\\f \"Symbol\"}}{\\fldrslt {\\f0\\fs20}}}",
         QStringLiteral("A\u00B3B"), QStringLiteral("A\u2265B"), 1},
        {"a SYMBOL field with its result",
         "{\\field{\\*\\fldinst {\\f1 SYMBOL 183 \\\\f \"Symbol\" \\\\s 10 \\\\h}}{\\fldrslt {\\f1\\fs20 \\'b7}}}",
         QStringLiteral("A\u2022B"), QStringLiteral("A\u2022B"), 1},
        {"a SYMBOL field of a Unicode character in the text's font",
         "{\\field{\\*\\fldinst SYMBOL 8364 \\\\u}{\\fldrslt }}", QStringLiteral("A\u20ACB"), QStringLiteral("A\u20ACB"), 0},
        {"another field: its result alone",
         "{\\field{\\*\\fldinst HYPERLINK \"https://ejemplo.es\"}{\\fldrslt enlace}}", QStringLiteral("AenlaceB"),
         QStringLiteral("AenlaceB"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}"
                                           "\\f0\\fs24 A")
            + QLatin1String(c.rtf) + QStringLiteral("B\\par}");
        TxTextControl control;
        ASSERT_TRUE(control.load(rtf, ETextFormat::Rtf, false));
        EXPECT_EQ(control.wholeText().trimmed(), c.codes);
        int symbols = 0;
        for (QTextBlock b = control.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (WpSymbolFont::isSymbolFont(it.fragment().charFormat()))
                    symbols += it.fragment().length();
        EXPECT_EQ(symbols, c.symbols);
        EXPECT_EQ(control.saveText(ETextFormat::Ansi).trimmed(), c.characters);

        TxTextControl again;
        ASSERT_TRUE(again.load(control.saveText(ETextFormat::Rtf), ETextFormat::Rtf, false));
        EXPECT_EQ(again.wholeText().trimmed(), c.codes);
        EXPECT_EQ(again.saveText(ETextFormat::Ansi).trimmed(), c.characters);
    }
}

TEST(WpSymbolFont, APrintedPageCarriesTheCharacters)
{
    TxTextControl control;
    ASSERT_TRUE(control.load(QString::fromLatin1(symbolRtf), ETextFormat::Rtf, false));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("impreso.pdf"));
    {
        // As the print dialog prints to a file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QPainter painter(&printer);
        ASSERT_TRUE(control.printPage(&painter, 1));
    }
    const QString read = ProgramOutput::of(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (read.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(read.contains(QStringLiteral("Precio") + symbols)) << read.toStdString();
    EXPECT_FALSE(read.contains(QChar(0x00A2))) << read.toStdString();
    // The document itself keeps its codes.
    EXPECT_EQ(control.wholeText().trimmed(), QStringLiteral("Precio\u00A2 y \u00B1\u00D6 a."));
}

TEST(TxButtonBar, NamesTheFontTheTextNames)
{
    TxTextControl control;
    control.load(QString::fromLatin1(symbolRtf), ETextFormat::Rtf, false);
    TxButtonBar bar;
    bar.bind(&control);
    const auto* box = bar.findChild<QFontComboBox*>(QStringLiteral("font"));
    ASSERT_TRUE(box);
    struct Case {
        int anchor;
        int caret;   // after the character whose font the box names, or in a selection beside it
        const char* family;
    };
    // Symbol and Arial stand in for fonts the system lacks; DejaVu Sans is installed.
    // A caret after a symbol types in the text's font, and the box says so.
    const Case cases[] = {{7, 7, "Arial"}, {3, 3, "Arial"}, {11, 11, "Arial"},
                          {6, 7, "Symbol"}, {7, 6, "Symbol"}, {7, 5, "Arial"}};
    for (const Case& c : cases) {
        QTextCursor caret(control.document());
        caret.setPosition(c.anchor);
        caret.setPosition(c.caret, QTextCursor::KeepAnchor);
        control.setTextCursor(caret);
        EXPECT_EQ(box->currentText(), QLatin1String(c.family)) << c.anchor << "-" << c.caret;
    }
    control.selectAll();
    control.setFormatSelectionOnly(true);
    control.setFontName(QStringLiteral("DejaVu Sans"));
    QTextCursor caret(control.document());
    caret.setPosition(7);
    control.setTextCursor(caret);
    EXPECT_EQ(box->currentText(), QStringLiteral("DejaVu Sans"));
}
