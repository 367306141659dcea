// A table takes the font of the paragraph it goes into, a text that starts
// with a table holds no paragraph before it, and both look the same read
// again after a save, the tables' guide lines included.
#include "wordproc/TxTextControl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Looks at the direct children of the root frame alone, so a table nested inside a cell is passed
// over. Null when the root frame holds no table.
QTextTable* tableFontFirstTable(QTextDocument* doc)
{
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

// An unset family gives an empty list, and value(0) turns that into an empty string, so a missing
// font shows up as a failed comparison and not as an index out of range.
QString tableFontFamily(const QTextCharFormat& f) { return f.fontFamilies().toStringList().value(0); }

// A cursor reports the format of the character before it, so the cursor goes one past the
// character asked about: for the character at 0 it stands at 1.
QTextCharFormat tableFontFormatAt(TxTextControl& control, int position)
{
    QTextCursor c(control.document());
    c.setPosition(position + 1);
    return c.charFormat();
}

// Where the first table stands on screen.
qreal tableFontTop(TxTextControl& control)
{
    QTextTable* table = tableFontFirstTable(control.document());
    return table ? control.document()->documentLayout()->frameBoundingRect(table).top() : -1;
}

} // namespace

TEST(TxTextControlTables, ANewTableTakesTheParagraphsFontAndKeepsItThroughASave)
{
    TxTextControl control;
    control.resize(800, 600);
    control.setPlainText(QStringLiteral("Hola"));
    // Nothing is selected here, so the limit to the selection is lifted while the font goes on the
    // whole of "Hola", then set again before the table is inserted.
    control.setFormatSelectionOnly(false);
    control.setFontName(QStringLiteral("DejaVu Serif"));
    control.setFontSize(14);
    control.setFormatSelectionOnly(true);
    QTextCursor end(control.document());
    end.movePosition(QTextCursor::End);
    control.setTextCursor(end);
    ASSERT_TRUE(control.tableInsert(2, 2, -1));
    control.setTableGridLines(true);
    // The caret stands in the first cell: the font box reads the paragraph's font.
    EXPECT_EQ(control.fontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(control.fontSize(), 14);
    control.setSelText(QStringLiteral("x"));
    // After the insertion the caret stands behind the "x", so one less is the letter's own
    // position, which is what tableFontFormatAt expects.
    const int typed = control.textCursor().position() - 1;
    EXPECT_EQ(tableFontFamily(tableFontFormatAt(control, typed)), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(tableFontFormatAt(control, typed).fontPointSize(), 14);
    // Typed in another empty cell.
    QTextTable* table = tableFontFirstTable(control.document());
    // The letter goes in as a key event this time, not through setSelText, so the cell's font is
    // checked on the path a person's typing takes.
    control.setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QApplication::sendEvent(&control, &press);
    const int y = table->cellAt(1, 1).firstCursorPosition().position();
    EXPECT_EQ(tableFontFamily(tableFontFormatAt(control, y)), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(tableFontFormatAt(control, y).fontPointSize(), 14);

    TxTextControl reopened;
    reopened.resize(800, 600);
    ASSERT_TRUE(reopened.load(control.saveText(ETextFormat::Rtf), ETextFormat::Rtf, false));
    EXPECT_TRUE(reopened.tableGridLines());
    QTextTable* again = tableFontFirstTable(reopened.document());
    ASSERT_TRUE(again);
    // Cell (0, 1) was left empty, while (0, 0) holds "x" and (1, 1) holds "y", so the font has to
    // come back for a cell with no characters too.
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        const QTextCursor cell = again->cellAt(row, column).firstCursorPosition();
        reopened.setTextCursor(cell);
        EXPECT_EQ(reopened.fontName(), QStringLiteral("DejaVu Serif")) << row << column;
        EXPECT_EQ(reopened.fontSize(), 14) << row << column;
    }

    // Guide lines switched off are off when the text is read again.
    reopened.setTableGridLines(false);
    TxTextControl third;
    // Switched on before loading, so that off afterwards can come from the loaded text alone.
    third.setTableGridLines(true);
    ASSERT_TRUE(third.load(reopened.saveText(ETextFormat::Rtf), ETextFormat::Rtf, false));
    EXPECT_FALSE(third.tableGridLines());
}

TEST(TxTextControlTables, ATextStartingWithATableHoldsNoParagraphBeforeIt)
{
    struct Case {
        const char* name;
        const char* before;   // what stands before the table in the file
    };
    // \fs counts half points: \fs18 is 9 points and \fs28 is 14, so the empty paragraph's font
    // differs from the table's in both name and size.
    const Case cases[] = {
        {"the table first", ""},
        {"an empty paragraph in another font first, as earlier saves wrote it", "\\pard\\plain\\ql\\f0\\fs18 \\par\r\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Sans Serif;}{\\f1 DejaVu Serif;}}"
                                           "\\paperw11906\\paperh16838\\margl1701\\margr1701\\margt1418\\margb1418\r\n")
            + QString::fromLatin1(k.before)
            + QStringLiteral("\\trowd\\trgaph70\\cellx4000\\cellx8000\\pard\\plain\\intbl\\f1\\fs28 Nombre\\cell "
                             "\\pard\\plain\\intbl\\f1\\fs28 Apellido\\cell\\row\r\n\\pard\\plain\\f1\\fs28 Fin\\par}");
        TxTextControl control;
        control.resize(800, 600);
        ASSERT_TRUE(control.load(rtf, ETextFormat::Rtf, false));
        // The caret at the start of the text shows the table's font.
        EXPECT_EQ(control.fontName(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(control.fontSize(), 14);
        const QString saved = control.saveText(ETextFormat::Rtf);
        const qsizetype table = saved.indexOf(QStringLiteral("\\trowd"));
        ASSERT_GT(table, 0);
        // The text "\par" is also the beginning of "\pard", so this fails on a paragraph reset
        // before the table as well as on a paragraph end.
        EXPECT_FALSE(saved.left(table).contains(QStringLiteral("\\par"))) << saved.left(table).toStdString();

        TxTextControl reopened;
        reopened.resize(800, 600);
        ASSERT_TRUE(reopened.load(saved, ETextFormat::Rtf, false));
        EXPECT_EQ(reopened.document()->blockCount(), control.document()->blockCount());
        EXPECT_EQ(reopened.fontName(), QStringLiteral("DejaVu Serif"));
        EXPECT_DOUBLE_EQ(tableFontTop(reopened), tableFontTop(control));
        // Saving what was read from a save gives the same characters, so the text does not drift
        // from one save to the next.
        EXPECT_EQ(reopened.saveText(ETextFormat::Rtf), saved);
    }
}

// The paragraph a table leaves after it, at the end of the text or before the
// rest of a paragraph, keeps the text's font, read again too.
TEST(TxTextControlTables, TheParagraphAfterANewTableKeepsTheTextsFont)
{
    struct Case {
        const char* name;
        int at;   // where the table goes in "Hola mundo"
    };
    // "Hola mundo" has 10 characters: 10 puts the table behind the last one, 4 splits the text
    // after "Hola", 0 leaves the whole text after the table.
    const Case cases[] = {{"at the end", 10}, {"inside a paragraph", 4}, {"at its start", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TxTextControl control;
        control.resize(800, 600);
        control.setPlainText(QStringLiteral("Hola mundo"));
        control.setFormatSelectionOnly(false);
        control.setFontName(QStringLiteral("DejaVu Serif"));
        control.setFontSize(14);
        control.setFormatSelectionOnly(true);
        QTextCursor at(control.document());
        at.setPosition(k.at);
        control.setTextCursor(at);
        ASSERT_TRUE(control.tableInsert(1, 2, -1));
        QTextTable* table = tableFontFirstTable(control.document());
        ASSERT_TRUE(table);
        // From the last cell's end, the next block is the first one outside the table, the
        // paragraph under test.
        QTextCursor after = table->lastCursorPosition();
        after.movePosition(QTextCursor::NextBlock);
        control.setTextCursor(after);
        EXPECT_EQ(control.fontName(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(control.fontSize(), 14);

        const QString saved = control.saveText(ETextFormat::Rtf);
        // 14 points is written \fs28; a \fs18 anywhere would mean some part fell to 9 points.
        EXPECT_FALSE(saved.contains(QStringLiteral("\\fs18"))) << saved.toStdString();
        TxTextControl reopened;
        reopened.resize(800, 600);
        ASSERT_TRUE(reopened.load(saved, ETextFormat::Rtf, false));
        QTextCursor end(reopened.document());
        end.movePosition(QTextCursor::End);
        // The paragraph's own format is read and not a character's, because in the "at the end"
        // case the paragraph is empty.
        EXPECT_EQ(tableFontFamily(end.blockCharFormat()), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(end.blockCharFormat().fontPointSize(), 14);
    }
}
