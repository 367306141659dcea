// A selection across cells, rows and tables is copied whole: every piece of its
// text in reading order, as text, HTML and RTF on the clipboard, and pasted
// into the editor with its rows as rows.
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/WpDocument.h"
#include "wordproc/TxTextControl.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// A résumé in tables with a side column of dates, and a section heading between two tables.
const char* const kResume =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\r\n"
    "\\pard\\plain\\f0\\fs24\\b Experiencia\\par\r\n"
    "\\trowd\\trgaph70\\cellx2000\\cellx9000\r\n"
    "\\pard\\plain\\intbl\\f0\\fs20 2019-2021\\cell\\pard\\plain\\intbl\\f0\\fs20 Ventas SA\\par Gestion\\'e9 cuentas.\\cell\\row\r\n"
    "\\trowd\\trgaph70\\cellx2000\\cellx9000\r\n"
    "\\pard\\plain\\intbl\\f0\\fs20 2016-2019\\cell\\pard\\plain\\intbl\\f0\\fs20 Comercial SL\\par Abr\\'ed mercados.\\cell\\row\r\n"
    "\\pard\\plain\\f0\\fs24\\b Formaci\\'f3n\\par\r\n"
    "\\trowd\\trgaph70\\cellx2000\\cellx9000\r\n"
    "\\pard\\plain\\intbl\\f0\\fs20 2010-2015\\cell\\pard\\plain\\intbl\\f0\\fs20 Universidad de Vigo\\cell\\row\r\n"
    "\\pard\\plain\\f0\\fs20\\par}";

// Whether each piece stands in the text after the one before it.
bool inOrder(const QString& text, const QStringList& pieces)
{
    qsizetype at = 0;
    for (const QString& piece : pieces) {
        at = text.indexOf(piece, at);
        if (at < 0)
            return false;
        at += piece.size();
    }
    return true;
}

std::vector<QTextTable*> tablesOf(const QTextDocument* doc)
{
    std::vector<QTextTable*> tables;
    for (QTextFrame* child : doc->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.push_back(table);
    return tables;
}

int positionOf(const QTextDocument* doc, const QString& text, bool end)
{
    const QTextCursor found = doc->find(text);
    return end ? found.selectionEnd() : found.selectionStart();
}

} // namespace

TEST(SelectionCopy, EveryPieceArrivesInReadingOrder)
{
    const struct Case {
        const char* name;
        const char* from;   // the selection runs from this text's start...
        const char* to;     // ...to this text's end
        QStringList pieces;
        int rows;           // rows pasted as rows; 0: pasted as text; -1: both tables whole
    } cases[] = {
        {"within a cell", "Gestioné", "cuentas", {QStringLiteral("Gestioné cuentas")}, 0},
        {"across the cells of a row", "2019-2021", "Ventas SA", {QStringLiteral("2019-2021"), QStringLiteral("Ventas SA")}, 1},
        {"from a duty to the next employer", "Gestioné", "Comercial SL",
         {QStringLiteral("Gestioné cuentas."), QStringLiteral("2016-2019"), QStringLiteral("Comercial SL")}, 2},
        {"across tables and the heading between them", "Abrí", "Universidad",
         {QStringLiteral("Abrí mercados."), QStringLiteral("Formación"), QStringLiteral("2010-2015"),
          QStringLiteral("Universidad")},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TxTextControl control;
        ASSERT_TRUE(control.load(QString::fromLatin1(kResume), ETextFormat::Rtf, false));
        QTextDocument* doc = control.document();
        QTextCursor selection(doc);
        selection.setPosition(positionOf(doc, QString::fromUtf8(c.from), false));
        selection.setPosition(positionOf(doc, QString::fromUtf8(c.to), true), QTextCursor::KeepAnchor);
        control.setTextCursor(selection);
        QApplication::clipboard()->clear();
        control.copy();

        const QMimeData* copied = QApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        EXPECT_TRUE(inOrder(copied->text(), c.pieces)) << copied->text().toStdString();
        QTextDocument fromHtml;
        fromHtml.setHtml(copied->html());
        EXPECT_TRUE(inOrder(fromHtml.toPlainText(), c.pieces)) << fromHtml.toPlainText().toStdString();
        QTextDocument fromRtf;
        QTextCursor rtfAt(&fromRtf);
        EXPECT_TRUE(RtfReader::insert(QString::fromLatin1(copied->data(QStringLiteral("text/rtf"))), rtfAt).ok);
        EXPECT_TRUE(inOrder(fromRtf.toPlainText(), c.pieces)) << fromRtf.toPlainText().toStdString();

        // Ctrl+End, Ctrl+V: all of it after the original text, rows as rows.
        const size_t tables = tablesOf(doc).size();
        control.moveCursor(QTextCursor::End);
        const int start = control.textCursor().position();
        control.paste();
        const QString text = doc->toPlainText().mid(start);
        EXPECT_TRUE(inOrder(text, c.pieces)) << text.toStdString();
        if (c.rows == 0) {
            EXPECT_EQ(tablesOf(doc).size(), tables);
        } else if (c.rows > 0) {
            ASSERT_EQ(tablesOf(doc).size(), tables + 1);
            EXPECT_EQ(tablesOf(doc).back()->rows(), c.rows);
            EXPECT_EQ(tablesOf(doc).back()->columns(), 2);
        } else {
            EXPECT_EQ(tablesOf(doc).size(), tables + 2);
        }
    }
}

// Paragraphs copied and pasted within the editor keep their own formats:
// a bullet's tab stop and hanging indent (without the stop its text stood at
// the next default stop, far off), a heading's space and its keeping with
// the next paragraph.
TEST(SelectionCopy, PastedParagraphsKeepTheirOwnFormats)
{
    const char* const rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\r\n"
        "\\pard\\plain\\keepn\\sb120\\f0\\fs24\\b Logros\\par\r\n"
        "\\pard\\plain\\fi-284\\li284\\tx284\\f0\\fs20 \\bullet\\tab Redise\\'f1\\'e9 el pago.\\par\r\n"
        "\\pard\\plain\\fi-284\\li284\\tx284\\f0\\fs20 \\bullet\\tab Adapt\\'e9 tres sitios.\\par\r\n"
        "\\pard\\plain\\f0\\fs20 Fin\\par}";
    TxTextControl control;
    ASSERT_TRUE(control.load(QString::fromLatin1(rtf), ETextFormat::Rtf, false));
    QTextDocument* doc = control.document();
    QTextCursor selection(doc);
    selection.setPosition(positionOf(doc, QStringLiteral("Logros"), false));
    selection.setPosition(positionOf(doc, QStringLiteral("tres sitios."), true), QTextCursor::KeepAnchor);
    control.setTextCursor(selection);
    control.copy();
    // Into a paragraph of its own at the end.
    control.moveCursor(QTextCursor::End);
    control.textCursor().insertBlock(QTextBlockFormat());
    control.paste();
    const auto formatOf = [doc](const QString& text, bool second) {
        QTextCursor found = doc->find(text);
        if (second)
            found = doc->find(text, found);
        return found.block().blockFormat();
    };
    for (const char* text : {"Logros", "Rediseñé", "Adapté"}) {
        SCOPED_TRACE(text);
        const QTextBlockFormat was = formatOf(QString::fromUtf8(text), false);
        const QTextBlockFormat pasted = formatOf(QString::fromUtf8(text), true);
        EXPECT_EQ(pasted.tabPositions(), was.tabPositions());
        EXPECT_EQ(pasted.leftMargin(), was.leftMargin());
        EXPECT_EQ(pasted.textIndent(), was.textIndent());
        EXPECT_EQ(pasted.topMargin(), was.topMargin());
        EXPECT_EQ(pasted.properties().value(WpDocument::KeepWithNextProperty),
                  was.properties().value(WpDocument::KeepWithNextProperty));
    }
    // Words copied from a paragraph go into the paragraph pasted into, with no break of their own.
    const int paragraphs = doc->blockCount();
    QTextCursor words(doc);
    words.setPosition(positionOf(doc, QStringLiteral("tres sitios"), false));
    words.setPosition(positionOf(doc, QStringLiteral("tres sitios"), true), QTextCursor::KeepAnchor);
    control.setTextCursor(words);
    control.copy();
    QTextCursor fin(doc);
    fin.setPosition(positionOf(doc, QStringLiteral("Fin"), true));
    control.setTextCursor(fin);
    control.paste();
    EXPECT_EQ(doc->blockCount(), paragraphs);
    EXPECT_TRUE(doc->toPlainText().contains(QStringLiteral("Fintres sitios\n")));
}

// A paragraph's mark format stands, for a cell's first paragraph, in the mark
// that starts the cell, beside the cell's own format: paragraphs pasted into
// an empty cell spanning two columns leave it spanning them, shaded and
// padded as it was (a cell that lost its span left Qt's table a cell short,
// and Qt wrote past its grid); a selection whose first paragraph starts a
// cell copies that cell's text, not its span, into the copied row.
TEST(SelectionCopy, PastesKeepEveryCellOfItsTable)
{
    const char* const rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green220\\blue240;}\\f0\\fs20\r\n"
        "\\trowd\\trgaph70\\clcbpat1\\cellx9000\r\n"
        "\\pard\\plain\\intbl\\f0\\fs20 \\cell\\row\r\n"
        "\\trowd\\trgaph70\\cellx2000\\cellx9000\r\n"
        "\\pard\\plain\\intbl\\f0\\fs20 2019-2021\\cell\\pard\\plain\\intbl\\f0\\fs20 Ventas SA\\par Gestion\\'e9 cuentas.\\cell\\row\r\n"
        "\\trowd\\trgaph70\\cellx2000\\cellx9000\r\n"
        "\\pard\\plain\\intbl\\f0\\fs20 2016-2019\\cell\\pard\\plain\\intbl\\f0\\fs20 Comercial SL\\cell\\row\r\n"
        "\\pard\\plain\\f0\\fs20\\par}";
    TxTextControl control;
    ASSERT_TRUE(control.load(QString::fromLatin1(rtf), ETextFormat::Rtf, false));
    QTextDocument* doc = control.document();
    QTextTable* table = QTextCursor(doc->findBlock(positionOf(doc, QStringLiteral("Ventas"), false))).currentTable();
    ASSERT_NE(table, nullptr);
    const QTextTableCellFormat heading = table->cellAt(0, 0).format().toTableCellFormat();
    ASSERT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    // Every place of every table's grid is a cell's, and each cell's span stays inside its table.
    const auto expectWhole = [doc] {
        for (QTextFrame* frame : doc->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(frame))
                for (int r = 0; r < t->rows(); ++r)
                    for (int c = 0; c < t->columns(); ++c) {
                        const QTextTableCell cell = t->cellAt(r, c);
                        ASSERT_TRUE(cell.isValid()) << r << "," << c;
                        EXPECT_LE(cell.column() + cell.columnSpan(), t->columns()) << r << "," << c;
                        EXPECT_LE(cell.row() + cell.rowSpan(), t->rows()) << r << "," << c;
                    }
    };
    // Two paragraphs of a cell, pasted into the empty heading cell.
    QTextCursor two(doc);
    two.setPosition(positionOf(doc, QStringLiteral("Ventas SA"), false));
    two.setPosition(positionOf(doc, QStringLiteral("cuentas."), true), QTextCursor::KeepAnchor);
    control.setTextCursor(two);
    control.copy();
    control.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    control.paste();
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    const QTextTableCellFormat pasted = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(pasted.background(), heading.background());
    EXPECT_EQ(pasted.leftPadding(), heading.leftPadding());
    EXPECT_TRUE(doc->toPlainText().startsWith(QStringLiteral("\nVentas SA\nGestioné cuentas.")));
    expectWhole();
    // From the start of a row's first cell into the next row, pasted at the end.
    QTextCursor rows(doc);
    rows.setPosition(table->cellAt(1, 0).firstPosition());
    rows.setPosition(positionOf(doc, QStringLiteral("Comercial"), true), QTextCursor::KeepAnchor);
    control.setTextCursor(rows);
    control.copy();
    control.moveCursor(QTextCursor::End);
    control.paste();
    EXPECT_TRUE(inOrder(doc->toPlainText(), {QStringLiteral("Comercial SL"), QStringLiteral("2019-2021"),
                                             QStringLiteral("2016-2019"), QStringLiteral("Comercial")}));
    expectWhole();
    // And the document is laid out on its pages, as the page view and the PDF lay it out.
    EXPECT_GE(WpDocument::printCopy(doc, WpDocument::page(doc))->pageCount(), 1);
}

// A list is an object of its own document: items copied go into a list of the copy's.
TEST(SelectionCopy, ListItemsPastedStayInAList)
{
    TxTextControl control;
    QTextDocument* doc = control.document();
    QTextCursor c(doc);
    c.insertText(QStringLiteral("Antes"));
    c.insertBlock();
    c.createList(QTextListFormat::ListDecimal);
    c.insertText(QStringLiteral("uno"));
    c.insertBlock();
    c.insertText(QStringLiteral("dos"));
    c.insertBlock();
    c.currentList()->remove(c.block());
    c.setBlockFormat(QTextBlockFormat());
    c.insertText(QStringLiteral("Fin"));
    QTextCursor items(doc);
    items.setPosition(positionOf(doc, QStringLiteral("uno"), false));
    items.setPosition(positionOf(doc, QStringLiteral("dos"), true), QTextCursor::KeepAnchor);
    control.setTextCursor(items);
    control.copy();
    control.moveCursor(QTextCursor::End);
    control.textCursor().insertBlock(QTextBlockFormat());
    control.paste();
    const QTextBlock uno = doc->find(QStringLiteral("uno"), positionOf(doc, QStringLiteral("Fin"), true)).block();
    ASSERT_TRUE(uno.isValid());
    ASSERT_NE(uno.textList(), nullptr);
    EXPECT_EQ(uno.textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(uno.next().textList(), uno.textList());
}

// Rich text of another program that names no font, or no size, takes the
// caret's, as typed text does; what it names it keeps; one undo takes it back.
TEST(SelectionCopy, RichTextOfAnotherProgramTakesTheCaretsFontWhereItNamesNone)
{
    struct Case {
        const char* html;
        const char* word;
        const char* family;
        qreal size;
        bool listed;
    };
    const Case cases[] = {
        {"<p>uno</p><ul><li>dos</li></ul>", "uno", "Verdana", 11, false},
        {"<p>uno</p><ul><li>dos</li></ul>", "dos", "Verdana", 11, true},
        {"<p><span style=\"font-family:Georgia; font-size:14pt\">uno</span> dos</p>", "uno", "Georgia", 14, false},
        {"<p><span style=\"font-family:Georgia; font-size:14pt\">uno</span> dos</p>", "dos", "Verdana", 11, false},
        {"<p><span style=\"font-size:14pt\">uno</span></p>", "uno", "Verdana", 14, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.html) + " / " + k.word);
        TxTextControl control;
        ASSERT_TRUE(control.load(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 Antes\\par}"),
                                 ETextFormat::Rtf, false));
        QTextDocument* doc = control.document();
        const QString before = doc->toPlainText();
        control.moveCursor(QTextCursor::End);
        auto* data = new QMimeData;
        data->setHtml(QString::fromUtf8(k.html));
        QApplication::clipboard()->setMimeData(data);
        control.paste();
        const QTextCursor found = doc->find(QString::fromUtf8(k.word));
        ASSERT_FALSE(found.isNull());
        QTextCursor inside(doc);
        inside.setPosition(found.selectionStart() + 1);
        EXPECT_EQ(inside.charFormat().fontFamilies().toStringList().value(0), QString::fromUtf8(k.family));
        EXPECT_EQ(inside.charFormat().fontPointSize(), k.size);
        EXPECT_EQ(found.block().textList() != nullptr, k.listed);
        doc->undo();
        EXPECT_EQ(doc->toPlainText(), before);
    }
}
