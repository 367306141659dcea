// The editor's commands on small documents: what the text and its formats are
// before and after each one.
#include "editor/CColorPicker.h"
#include "editor/CFindReplace.h"
#include "editor/CSymbol.h"
#include "editor/CSymbolGrid.h"
#include "editor/CTable.h"
#include "editor/CTextEditor.h"
#include "editor/CTextFormatter.h"
#include "editor/CTextInserter.h"
#include "editor/CTextSaver.h"
#include "editor/CTextViewer.h"
#include "editor/CTxTextFormat.h"
#include "editor/GFormatPainter.h"
#include "model/wordproc/WpSymbolFont.h"
#include "wordproc/TxTextControl.h"
#include "services/GActiveDispatch.h"

#include "DialogDriver.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "ProgramOutput.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A document "Hola mundo" with "mundo" bold, selected as the case says.
struct Doc {
    // The text starts without bold, so a case that needs a bold run calls bold() itself. The fixed
    // size gives the layout a known width.
    Doc(const QString& text = QStringLiteral("Hola mundo"))
    {
        control.setPlainText(text);
        control.resize(600, 400);
    }
    // The whole text in one font.
    void setTextFont(const QString& family)
    {
        // With the flag off the font goes to the whole text, whatever is selected. It is put back
        // on so that later setters act on the selection again.
        control.setFormatSelectionOnly(false);
        control.setFontName(family);
        control.setFormatSelectionOnly(true);
    }
    // The first position is the anchor and the second the caret, so select(5, 4) makes a backward
    // selection as Shift+Left would. Equal positions just place the caret.
    void select(int from, int to)
    {
        QTextCursor c = control.textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        control.setTextCursor(c);
    }
    // Works on a copy of the control's cursor, so the person's selection and caret stay where they
    // are. Merging adds the weight and leaves the rest of the format alone.
    void bold(int from, int to)
    {
        QTextCursor c = control.textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setFontWeight(QFont::Bold);
        c.mergeCharFormat(f);
    }
    // A cursor without a selection reports the format of the character before it, hence the step
    // of one: boldAt(5) puts the cursor at 6 and reads the "m" of "Hola mundo". The position must
    // be that of an existing character.
    bool boldAt(int position)
    {
        QTextCursor c(control.document());
        c.setPosition(position + 1);
        return c.charFormat().fontWeight() >= QFont::Bold;
    }
    QTextCharFormat formatAt(int position)
    {
        QTextCursor c(control.document());
        c.setPosition(position + 1);
        return c.charFormat();
    }
    // The function captures this Doc, so the Doc must outlive a command built on it.
    TxTextSource source()
    {
        return [this] { return &control; };
    }
    // "Insertar símbolo" at a place, the symbol chosen by the steps given.
    void insertSymbol(int at, const std::function<void(CSymbol*)>& choose)
    {
        select(at, at);
        CTextInserter command(source());
        command.Create(QVariantList{CTextInserter::Symbol, 1});
        // Queued before exe(), which blocks in the dialog. The choice is made first and the click
        // on the insert button then ends the dialog and lets exe() go on.
        DialogDriver::whenShown([choose] {
            auto* dialog = qobject_cast<CSymbol*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            choose(dialog);
            dialog->insertButton()->click();
        });
        command.exe();
    }
    TxTextControl control;
};

// The two-item list that the Create() of CTextFormatter and CTextSaver is given: the control, as a
// plain pointer that is not owned, then the mode or format number.
QVariant pair(QObject* control, int value) { return QVariantList{QVariant::fromValue(control), value}; }

// Counts the tables directly in the document's root frame; a table nested in a cell of another is
// not counted.
int tableCount(TxTextControl& control)
{
    int n = 0;
    for (QTextFrame* f : control.document()->rootFrame()->childFrames())
        n += qobject_cast<QTextTable*>(f) ? 1 : 0;
    return n;
}

} // namespace

TEST(CTextEditor, EditingCommandsOnASmallDocument)
{
    // The last two numbers are the selection expected after the command; equal numbers mean a bare
    // caret.
    struct Case { const char* name; int mode; int from; int to; const char* after; int selFrom; int selTo; };
    // Cutting 0 to 5 takes "Hola " with its space, which leaves "mundo" and the caret at 0.
    // Deleting 4 to 10 takes the space before "mundo" too. A mode the command does not know must
    // leave both text and selection alone.
    const Case cases[] = {
        {"delete", CTextEditor::Delete, 4, 10, "Hola", 4, 4},
        {"cut", CTextEditor::Cut, 0, 5, "mundo", 0, 0},
        {"select all", CTextEditor::SelectAll, 3, 3, "Hola mundo", 0, 10},
        {"undo of nothing", CTextEditor::Undo, 2, 2, "Hola mundo", 2, 2},
        {"unknown mode", 99, 1, 2, "Hola mundo", 1, 2},
    };
    for (const Case& c : cases) {
        // A new document for each case, so no undo history or selection carries over from the one
        // before.
        Doc doc;
        doc.select(c.from, c.to);
        CTextEditor command(doc.source());
        command.Create(c.mode);
        command.exe();
        EXPECT_EQ(doc.control.toPlainText(), QString::fromLatin1(c.after)) << c.name;
        EXPECT_EQ(doc.control.textCursor().selectionStart(), c.selFrom) << c.name;
        EXPECT_EQ(doc.control.textCursor().selectionEnd(), c.selTo) << c.name;
    }
}

TEST(CTextEditor, CopyPasteUndoRedoGoThroughTheClipboardAndHistory)
{
    Doc doc;
    // Four commands share one document, and so one undo history: undo takes back what paste did,
    // and redo brings it in again.
    CTextEditor copy(doc.source()), paste(doc.source()), undo(doc.source()), redo(doc.source());
    copy.Create(CTextEditor::Copy);
    paste.Create(CTextEditor::Paste);
    undo.Create(CTextEditor::Undo);
    redo.Create(CTextEditor::Redo);
    doc.select(0, 4);
    copy.exe();
    // The caret goes to the end first. With "Hola" still selected, the paste would put the same
    // word over itself and the text would look unchanged.
    doc.select(10, 10);
    paste.exe();
    EXPECT_EQ(doc.control.toPlainText(), QStringLiteral("Hola mundoHola"));
    undo.exe();
    EXPECT_EQ(doc.control.toPlainText(), QStringLiteral("Hola mundo"));
    redo.exe();
    EXPECT_EQ(doc.control.toPlainText(), QStringLiteral("Hola mundoHola"));
}

TEST(CTextEditor, SelectAllOnAnEmptyDocumentSelectsNothing)
{
    // Braces, because round ones would declare a function here; the empty string replaces the
    // default "Hola mundo".
    Doc doc{QString()};
    CTextEditor command(doc.source());
    command.Create(CTextEditor::SelectAll);
    command.exe();
    EXPECT_FALSE(doc.control.textCursor().hasSelection());
}

TEST(CTextEditor, FontLargerAndSmallerWithoutASelectionKeepTheCaret)
{
    for (const bool larger : {true, false}) {
        Doc doc;
        // Gives the whole text a known size of 12 points, so that larger and smaller have
        // something to be measured against.
        doc.control.setFormatSelectionOnly(false);
        doc.control.setFontSize(12);
        doc.control.setFormatSelectionOnly(true);
        doc.select(3, 3);
        CTextEditor command(doc.source());
        command.Create(larger ? CTextEditor::Larger : CTextEditor::Smaller);
        command.exe();
        // Read at 7, after the caret, and at 0, before it. The two sizes must agree: without a
        // selection the command resizes the whole text, not just the part beside the caret.
        const int size = int(doc.formatAt(7).fontPointSize());
        EXPECT_TRUE(larger ? size > 12 : size < 12) << larger << " " << size;
        EXPECT_EQ(int(doc.formatAt(0).fontPointSize()), size);
        EXPECT_EQ(doc.control.textCursor().position(), 3);
    }
}

TEST(CTextEditor, WithoutADocumentNothingHappens)
{
    // The source answers null, as when no document is open. The test passes if exe() comes back
    // without touching a control.
    CTextEditor command([]() -> TxTextControl* { return nullptr; });
    command.Create(CTextEditor::SelectAll);
    command.exe();
    SUCCEED();
}

TEST(CTextEditor, CopyFormatThenPasteAppliesItOnceAndCancelDropsIt)
{
    Doc doc;
    doc.bold(5, 10);
    CTxTextFormat painter;
    // The second argument tells the command which painter to use, so the test can look at the same
    // object afterwards.
    CTextEditor command(doc.source(), [&](TxTextControl*) { return &painter; });
    command.Create(CTextEditor::CopyFormat);
    doc.select(5, 10);
    command.exe();
    EXPECT_TRUE(painter.isPending());
    // The format was taken when the command ran, so the selection can now move to the target.
    // paste() works on whatever is selected at that moment.
    doc.select(0, 4);
    painter.paste(&doc.control);
    EXPECT_TRUE(doc.boldAt(0));
    // One paste uses the format up; another needs a new copy.
    EXPECT_FALSE(painter.isPending());

    // The same painter goes on to a second document, so anything left over from the first round
    // would show here as bold on "Hola".
    Doc other;
    other.bold(5, 10);
    other.select(5, 10);
    painter.copy(&other.control);
    painter.Cancel(&other.control);
    other.select(0, 4);
    painter.paste(&other.control);
    EXPECT_FALSE(other.boldAt(0));
}

// "Copiar formato" then a word chosen with the mouse: dragged over or double-clicked.
TEST(GFormatPainter, TheFormatGoesToTheWordTheMouseChooses)
{
    struct Case {
        const char* name;
        bool doubleClick;
    };
    for (const Case& k : {Case{"dragged over", false}, Case{"double-clicked", true}}) {
        SCOPED_TRACE(k.name);
        Doc doc(QStringLiteral("Hola mundo feliz"));
        // The control is shown so that cursor rectangles and mouse positions refer to a real
        // layout.
        doc.control.show();
        doc.bold(5, 10);
        doc.select(5, 10);
        // The painter belonging to this control. Nothing in the test calls paste(): the mouse
        // events sent to the viewport must bring it about.
        const auto painter = GFormatPainter::of(&doc.control);
        painter->copy(&doc.control);
        doc.select(0, 0);
        QTextCursor word(doc.control.document());
        // In "Hola mundo feliz" the last word runs from 11 to 16, so 12 lies inside it, for the
        // double click, and 16 is its end, for the drag.
        word.setPosition(12);
        const QPoint inFeliz = doc.control.cursorRect(word).center();
        word.setPosition(16);
        const QPoint afterFeliz = doc.control.cursorRect(word).center();
        QWidget* viewport = doc.control.viewport();
        if (k.doubleClick) {
            DialogDriver::doubleClick(viewport, inFeliz);
        } else {
            QTextCursor at(doc.control.document());
            at.setPosition(11);
            const QPoint start = doc.control.cursorRect(at).center();
            // The move carries the left button as held, which makes it a drag and not a mere
            // hover. On the release no button is held any more, as Qt reports it.
            DialogDriver::mouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
            DialogDriver::mouse(viewport, QEvent::MouseMove, afterFeliz, Qt::LeftButton);
            DialogDriver::mouse(viewport, QEvent::MouseButtonRelease, afterFeliz, Qt::NoButton);
        }
        EXPECT_FALSE(painter->isPending());
        // The whole word must be bold, also after the double click, which touched it at a single
        // point.
        for (int at = 11; at < 16; ++at)
            EXPECT_TRUE(doc.boldAt(at)) << at;
        EXPECT_FALSE(doc.boldAt(0));
    }
}

TEST(CTxTextFormat, MixedTextColoursLeaveTheTargetColour)
{
    // The colour numbers hold red in the lowest byte: 255 is red, 65280 (255 x 256) green and
    // 16711680 (255 x 65536) blue.
    Doc doc(QStringLiteral("rojo azul verde"));
    doc.select(0, 4);
    doc.control.setForeColor(255);
    doc.select(5, 9);
    doc.control.setForeColor(16711680);
    doc.select(10, 15);
    doc.control.setForeColor(65280);
    CTxTextFormat painter;
    // The copied selection covers the red and the blue word, so it has no single colour to hand
    // on. "verde", from 10 to 15, must therefore stay green.
    doc.select(0, 9);
    painter.copy(&doc.control);
    doc.select(10, 15);
    painter.paste(&doc.control);
    EXPECT_EQ(doc.formatAt(12).foreground().color(), QColor(0, 255, 0));
}

TEST(CTextViewer, SwitchesBetweenNormalAndPageView)
{
    for (const int mode : {0, 2}) {
        Doc doc;
        // Starts in the opposite view, so the command has to change something for the check to
        // pass.
        doc.control.setViewMode(mode == 0 ? 2 : 0);
        CTextViewer command(doc.source());
        command.Create(mode);
        command.exe();
        EXPECT_EQ(doc.control.viewMode(), mode);
    }
}

TEST(CTextFormatter, FormattingCommandsOnASelection)
{
    // The positions serve twice: as the selection before the command and as the one expected after
    // it.
    struct Case { const char* name; int mode; int from; int to; const char* after; };
    // For the part from 2 to 7, "la mu" becomes "LA MU" between the untouched "Ho" and "ndo". With
    // an empty selection the command changes nothing, not even the word at the caret.
    const Case cases[] = {
        {"upper", CTextFormatter::UpperCase, 0, 10, "HOLA MUNDO"},
        {"lower", CTextFormatter::LowerCase, 0, 10, "hola mundo"},
        {"upper, empty selection", CTextFormatter::UpperCase, 3, 3, "Hola mundo"},
        {"upper of a part", CTextFormatter::UpperCase, 2, 7, "HoLA MUndo"},
        {"accented", CTextFormatter::UpperCase, 0, 10, "HOLA MUNDO"},
    };
    for (const Case& c : cases) {
        Doc doc;
        // Bold starts at 5, so selections such as 0 to 10 and 2 to 7 cross a change of format.
        // Rewriting the text in one piece would spread one format over both runs.
        doc.bold(5, 10);
        doc.select(c.from, c.to);
        CTextFormatter command;
        // This command gets its document through Create() together with the mode, where
        // CTextEditor gets a source in its constructor.
        command.Create(pair(&doc.control, c.mode));
        command.exe();
        EXPECT_EQ(doc.control.toPlainText(), QString::fromLatin1(c.after)) << c.name;
        // Every run keeps its own format and the selection stays.
        EXPECT_FALSE(doc.boldAt(0)) << c.name;
        EXPECT_TRUE(doc.boldAt(6)) << c.name;
        EXPECT_EQ(doc.control.textCursor().selectionStart(), c.from) << c.name;
        EXPECT_EQ(doc.control.textCursor().selectionEnd(), c.to) << c.name;
    }
    // Letters outside ASCII must change too: ñ and ó become Ñ and Ó. The 17 characters are the
    // whole text.
    Doc spanish(QStringLiteral("años de educación"));
    spanish.select(0, 17);
    CTextFormatter upper;
    upper.Create(pair(&spanish.control, CTextFormatter::UpperCase));
    upper.exe();
    EXPECT_EQ(spanish.control.toPlainText(), QStringLiteral("AÑOS DE EDUCACIÓN"));
}

TEST(CTextFormatter, TogglesControlCharactersAndGridLines)
{
    Doc doc;
    CTextFormatter chars, grid;
    chars.Create(pair(&doc.control, CTextFormatter::ControlChars));
    grid.Create(pair(&doc.control, CTextFormatter::GridLines));
    // The starting values are read, not assumed, so the test holds whichever way the control
    // begins.
    const bool charsBefore = doc.control.controlChars();
    const bool gridBefore = doc.control.tableGridLines();
    chars.exe();
    grid.exe();
    EXPECT_NE(doc.control.controlChars(), charsBefore);
    EXPECT_NE(doc.control.tableGridLines(), gridBefore);
    // A second run of the same command brings the first state back, so it is a toggle and not a
    // switch in one direction.
    chars.exe();
    EXPECT_EQ(doc.control.controlChars(), charsBefore);
}

TEST(CTextFormatter, ColoursFromThePickerAndAutomaticMeansNone)
{
    struct Case { const char* name; int mode; const char* choose; bool confirm; };
    const Case cases[] = {
        {"text blue", CTextFormatter::TextColor, "Azul", true},
        {"text automatic", CTextFormatter::TextColor, "Automático", true},
        {"highlight yellow", CTextFormatter::Highlight, "Amarillo", true},
        {"highlight automatic", CTextFormatter::Highlight, "Automático", true},
        {"text cancelled", CTextFormatter::TextColor, "Azul", false},
    };
    for (const Case& c : cases) {
        // The first word starts with red letters on a green ground. Both values are known
        // beforehand, which lets the case tell the changed one from the one that must stay.
        Doc doc;
        doc.select(0, 4);
        doc.control.setForeColor(255);
        doc.control.setTextBackgroundColor(65280);
        // The picker opens over the editor's centre, not at its edge.
        doc.control.setGeometry(100, 80, 700, 500);
        doc.control.show();
        CTextFormatter command;
        command.Create(pair(&doc.control, c.mode));
        // The steps use the case and the document by reference; they are still alive because exe()
        // waits for the picker to close.
        DialogDriver::whenShown([&] {
            auto* picker = qobject_cast<CColorPicker*>(QApplication::activeModalWidget());
            ASSERT_TRUE(picker) << c.name;
            // Both are top-level windows, so their frames share screen coordinates. The small
            // allowance of 4 pixels, across and down together, covers rounding when a window is
            // centred.
            const QPoint offCentre = picker->frameGeometry().center() - doc.control.frameGeometry().center();
            EXPECT_LE(offCentre.manhattanLength(), 4) << c.name << " " << offCentre.x() << "," << offCentre.y();
            picker->colorList()->setCurrentText(QString::fromUtf8(c.choose));
            if (c.confirm)
                picker->okButton()->click();
            else
                picker->cancelButton()->click();
        });
        command.exe();
        const QTextCharFormat f = doc.formatAt(1);
        // The mode decides which brush should change. For "highlight yellow" the background
        // becomes yellow and the letters stay red; for "text blue" the letters change and the
        // green ground stays.
        const bool text = c.mode == CTextFormatter::TextColor;
        const QBrush changed = text ? f.foreground() : f.background();
        const QBrush kept = text ? f.background() : f.foreground();
        // A cancelled picker leaves the old colour. Red is right here because the cancelled case
        // concerns the text colour; a cancelled highlight would have to be compared with green.
        if (!c.confirm)
            EXPECT_EQ(changed.color(), QColor(255, 0, 0)) << c.name;
        else if (QString::fromUtf8(c.choose) == QStringLiteral("Automático"))
            EXPECT_EQ(changed.style(), Qt::NoBrush) << c.name;
        else
            EXPECT_EQ(changed.color(), text ? QColor(0, 0, 255) : QColor(255, 255, 0)) << c.name;
        EXPECT_EQ(kept.color(), text ? QColor(0, 255, 0) : QColor(255, 0, 0)) << c.name;
        // Position 6 lies outside the selection from 0 to 4 and must not have received a colour.
        EXPECT_EQ(doc.formatAt(6).foreground().style(), Qt::NoBrush) << c.name;
    }
}

TEST(CTextInserter, PageBreakAndBulletsAtTheCaret)
{
    Doc doc;
    doc.select(4, 4);
    CTextInserter pageBreak(doc.source());
    pageBreak.Create(QVariantList{CTextInserter::PageBreak, 1});
    pageBreak.exe();
    // The break splits the paragraph at the caret into "Hola" and " mundo"; the second one carries
    // the order to start on a new page.
    EXPECT_EQ(doc.control.document()->blockCount(), 2);
    EXPECT_EQ(doc.control.document()->lastBlock().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);

    Doc bullets;
    bullets.select(0, 0);
    CTextInserter point(bullets.source());
    point.Create(QVariantList{CTextInserter::Bullet, 1});
    point.exe();
    // The bullet is plain text, a character and a tab in front of the paragraph, not a list
    // format.
    EXPECT_TRUE(bullets.control.toPlainText().startsWith(QStringLiteral("\u2022\t")));
    // Drawn in a font that has the character, whatever font stands in for "Symbol".
    const QStringList families = bullets.formatAt(0).fontFamilies().toStringList();
    // A format that names no family is drawn in the document's default font, so that is the one to
    // examine then.
    const QFont shown = families.isEmpty() ? bullets.control.document()->defaultFont() : QFont(families.first());
    EXPECT_TRUE(QFontMetrics(shown).inFont(QChar(0x2022))) << families.join(',').toStdString();
}

TEST(CTextInserter, TableAtTheCaretLeavesTheGridToThePerson)
{
    // The grid is a view of the whole design: it changes only when the person says so.
    struct Case {
        const char* name;
        bool gridBefore;
        int answer;          // to the question (0: no question expected)
        bool gridAfter;
    };
    // The answer is what the recorder gives to the question: 6 lets the grid be shown and 7 keeps
    // it hidden.
    const Case cases[] = {
        {"grid shown: nothing asked", true, 0, true},
        {"grid hidden, the person shows it", false, 6, true},
        {"grid hidden, the person keeps it hidden", false, 7, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestSupport::installModalRecorder();
        // Emptied in each round, so that the count further down holds the requests of this case
        // alone.
        TestSupport::modalRequests().clear();
        TestSupport::setModalAnswer(k.answer);
        // The control is smaller than the widget around it. Its centre is 50 pixels off in both
        // directions, so a dialog centred on the control and not on the editor would miss by about
        // 100 and fail.
        QWidget editor;
        editor.setGeometry(100, 80, 700, 500);
        // The widget is its parent and deletes it at the end of the round.
        auto* control = new TxTextControl(&editor);
        control->setPlainText(QStringLiteral("Hola mundo"));
        control->resize(600, 400);
        editor.show();
        control->setTableGridLines(k.gridBefore);
        QTextCursor c = control->textCursor();
        c.setPosition(4);
        control->setTextCursor(c);
        CTextInserter command([&] { return control; });
        command.Create(QVariantList{CTextInserter::Table, 1});
        QPoint offCentre;
        DialogDriver::whenShown([&] {
            auto* table = qobject_cast<CTable*>(QApplication::activeModalWidget());
            ASSERT_TRUE(table);
            // Measured while the dialog is on screen and kept outside the lambda, since the dialog
            // has closed when exe() returns.
            offCentre = table->frameGeometry().center() - editor.frameGeometry().center();
            table->rowsBox()->setText(QStringLiteral("3"));
            table->columnsBox()->setText(QStringLiteral("4"));
            table->insertButton()->click();
        });
        command.exe();
        EXPECT_LE(offCentre.manhattanLength(), 4) << offCentre.x() << "," << offCentre.y();
        // Stops here if there is no table, as the lines below use the pointer to it without a
        // check.
        ASSERT_EQ(tableCount(*control), 1);
        QTextTable* table = qobject_cast<QTextTable*>(control->document()->rootFrame()->childFrames().value(0));
        EXPECT_EQ(table->rows(), 3);
        EXPECT_EQ(table->columns(), 4);
        EXPECT_TRUE(control->toPlainText().startsWith(QStringLiteral("Hola")));
        EXPECT_EQ(control->tableGridLines(), k.gridAfter);
        const auto& asked = TestSupport::modalRequests();
        // The table dialog is driven directly and does not count as a request; with the grid
        // already shown, the number must therefore be 0.
        EXPECT_EQ(asked.size(), k.answer ? 1u : 0u);

        // Escape inserts nothing and asks nothing.
        TestSupport::modalRequests().clear();
        // The same command runs again on the same document. The count stays at 1, the table of the
        // first run.
        DialogDriver::whenShown([] { DialogDriver::key(QApplication::activeModalWidget(), Qt::Key_Escape); });
        command.exe();
        EXPECT_EQ(tableCount(*control), 1);
        EXPECT_TRUE(TestSupport::modalRequests().empty());
    }
    // Takes the hook out again, as it is shared by the whole process and would stay in place after
    // this test.
    GModalHook::install(nullptr);
}

TEST(CTextInserter, SymbolInItsOwnFontWhileTheTextAfterKeepsItsFont)
{
    Doc doc;
    doc.setTextFont(QStringLiteral("DejaVu Serif"));
    doc.select(4, 4);
    CTextInserter command(doc.source());
    command.Create(QVariantList{CTextInserter::Symbol, 1});
    DialogDriver::whenShown([] {
        auto* dialog = qobject_cast<CSymbol*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->fonts()->setCurrentText(QStringLiteral("DejaVu Sans Mono"));
        // The point falls in the first cell of the grid, whose character is a blank.
        DialogDriver::click(reinterpret_cast<QWidget*>(dialog->grid()), QPoint(5, 5) + QPoint(0, 0));
        dialog->insertButton()->click();
    });
    command.exe();
    // Two blanks: the symbol at 4 and the one that was there before, now at 5.
    EXPECT_EQ(doc.control.toPlainText(), QStringLiteral("Hola  mundo"));
    EXPECT_EQ(doc.formatAt(4).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans Mono"));
    // A text cursor normally goes on in the format of the character before it, which here is the
    // symbol's. The new letter must take the font of the words instead.
    doc.control.insertPlainText(QStringLiteral("x"));
    EXPECT_EQ(doc.formatAt(5).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(doc.formatAt(0).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
}

TEST(CTextInserter, TextPutBesideASymbolLaterKeepsTheTextsFont)
{
    struct Case {
        const char* name;
        // The text before the symbol goes in. In "Hola" a symbol put at 4 makes the text five
        // characters long, so 5 is the place just after it.
        const char* text;
        int symbolAt;
        std::function<void(Doc&)> moveBack;   // the caret comes back beside the symbol
        int typedAt;
    };
    // The steps first take the caret away, or select the symbol, so that coming back is a real
    // move. What the insertion itself left at the caret then no longer helps.
    const Case cases[] = {
        {"set by position", "Hola", 4, [](Doc& d) { d.select(0, 0); d.select(5, 5); }, 5},
        {"End key", "Hola", 4, [](Doc& d) { d.select(0, 0); DialogDriver::key(&d.control, Qt::Key_End); }, 5},
        {"click after it", "Hola", 4,
         [](Doc& d) {
             d.select(0, 0);
             QTextCursor end(d.control.document());
             end.movePosition(QTextCursor::End);
             // The click lands 30 pixels to the right of the last character, in the empty part of
             // the line, which puts the caret at the end of it.
             DialogDriver::click(d.control.viewport(), d.control.cursorRect(end).center() + QPoint(30, 0));
         },
         5},
        {"Home before a symbol that starts the paragraph", "mundo", 0,
         [](Doc& d) { d.select(3, 3); DialogDriver::key(&d.control, Qt::Key_Home); }, 0},
        {"the symbol selected, then Right", "Hola", 4,
         [](Doc& d) { d.select(4, 5); DialogDriver::key(&d.control, Qt::Key_Right); }, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Doc doc(QString::fromUtf8(k.text));
        doc.control.show();
        doc.control.setFormatSelectionOnly(false);
        doc.control.setFontName(QStringLiteral("DejaVu Serif"));
        doc.control.setFormatSelectionOnly(true);
        doc.insertSymbol(k.symbolAt, [](CSymbol* dialog) {
            dialog->fonts()->setCurrentText(QStringLiteral("DejaVu Sans Mono"));
            DialogDriver::click(reinterpret_cast<QWidget*>(dialog->grid()), QPoint(5, 5));
        });
        // Makes sure the symbol really has a font of its own; without that the checks below would
        // prove nothing.
        ASSERT_EQ(doc.formatAt(k.symbolAt).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans Mono"));
        k.moveBack(doc);
        EXPECT_EQ(doc.control.selStart(), k.typedAt);
        // Before any text goes in, the control already reports the font that the next text will
        // get, not that of the symbol beside the caret.
        EXPECT_EQ(doc.control.fontName(), QStringLiteral("DejaVu Serif"));
        // As the date command puts its text in.
        doc.control.setSelText(QStringLiteral("martes"));
        // The first and the last of the six letters of "martes".
        EXPECT_EQ(doc.formatAt(k.typedAt).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(doc.formatAt(k.typedAt + 5).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    }
}

// Text put over a selection of symbols replaces them in the text's font: typed,
// put in by a command, whichever way the selection was made.
TEST(CTextInserter, TextPutOverSelectedSymbolsKeepsTheTextsFont)
{
    struct Case {
        const char* name;
        const char* text;
        int symbolAt;
        int from, to;   // the selection, anchor first
        bool typed;     // typed as keys, or put in as the date command does
    };
    // The first two cases cover the same symbol from opposite ends: 5 to 4 has the caret before
    // it, 4 to 5 after it. The empty text leaves no words in the paragraph from which a font could
    // be read.
    const Case cases[] = {
        {"Shift+Left over a symbol at the end", "Hola", 4, 5, 4, true},
        {"Shift+Right over a symbol at the end", "Hola", 4, 4, 5, true},
        {"a symbol that starts the paragraph", "mundo", 0, 1, 0, true},
        {"a symbol alone in its paragraph", "", 0, 0, 1, true},
        {"the symbol and text after it", "Hola", 4, 4, 6, false},
        {"put in by a command", "Hola", 4, 5, 4, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Doc doc(QString::fromUtf8(k.text));
        doc.control.show();
        doc.setTextFont(QStringLiteral("DejaVu Serif"));
        doc.insertSymbol(k.symbolAt, [](CSymbol* dialog) {
            DialogDriver::click(dialog->grid(), dialog->grid()->cellRect(0x61).center());   // alpha
        });
        // The mark, and not just the font, tells a chosen symbol from ordinary text. It must be
        // there at the start for its absence later to mean something.
        ASSERT_TRUE(doc.formatAt(k.symbolAt).boolProperty(WpDocument::SymbolProperty));
        // A selection two characters long needs a letter after the symbol. The "y" goes in at the
        // caret, so in "Hola" the range from 4 to 6 holds the symbol and that letter.
        if (k.to - k.from == 2 || k.from - k.to == 2)
            doc.control.insertPlainText(QStringLiteral("y"));
        doc.select(k.from, k.to);
        // The new text begins at the lower end of the selection whichever way it was made: 5 to 4
        // gives 4.
        const int at = std::min(k.from, k.to);
        if (k.typed) {
            // The key event carries its text and goes through the control's own key handling;
            // setSelText() below is the way commands take.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(&doc.control, &press);
        } else {
            doc.control.setSelText(QStringLiteral("x"));
        }
        const QTextCharFormat typed = doc.formatAt(at);
        EXPECT_EQ(doc.control.toPlainText().mid(at, 1), QStringLiteral("x"));
        // The letter must lose the mark as well as the family.
        EXPECT_FALSE(typed.boolProperty(WpDocument::SymbolProperty));
        EXPECT_EQ(typed.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
        // One undo brings the symbol back.
        doc.control.undo();
        // Removing the symbol and putting the text in make a single step of the history, formats
        // included.
        EXPECT_TRUE(doc.formatAt(k.symbolAt).boolProperty(WpDocument::SymbolProperty));
    }
}

// The symbol keeps the family the person chose, even where the system draws it
// in a stand-in, and its mark travels through RTF: text typed beside it after
// the document is opened again keeps the text's font.
TEST(CTextInserter, SymbolNamesTheChosenFontAndKeepsItsMarkThroughRtf)
{
    Doc doc;
    doc.setTextFont(QStringLiteral("DejaVu Serif"));
    doc.select(4, 4);
    CTextInserter command(doc.source());
    command.Create(QVariantList{CTextInserter::Symbol, 1});
    QString offered;
    DialogDriver::whenShown([&] {
        auto* dialog = qobject_cast<CSymbol*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        // Nothing is chosen in the list, so this is the family the dialog offers by itself.
        offered = dialog->fonts()->currentText();
        dialog->insertButton()->click();
    });
    command.exe();
    EXPECT_EQ(offered, QStringLiteral("Symbol"));
    EXPECT_EQ(doc.formatAt(4).fontFamilies().toStringList().value(0), QStringLiteral("Symbol"));

    const QString rtf = doc.control.saveText(ETextFormat::Rtf);
    // The family must stand in the font table of the RTF under its own name, not under that of a
    // font used to draw it.
    EXPECT_TRUE(rtf.contains(QStringLiteral(" Symbol;}"))) << rtf.toStdString();
    TxTextControl reopened;
    reopened.load(rtf, ETextFormat::Rtf, false);
    QTextCursor beside(reopened.document());
    // The symbol is at 4, so 5 is just after it, where text would normally go on in its format.
    beside.setPosition(5);
    reopened.setTextCursor(beside);
    EXPECT_EQ(reopened.fontName(), QStringLiteral("DejaVu Serif"));
    reopened.setSelText(QStringLiteral("x"));
    QTextCursor typed(reopened.document());
    // The "x" now stands at 5; the cursor goes to 6 to read the format of the character before it.
    typed.setPosition(6);
    EXPECT_EQ(typed.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
}

// Text a person puts in takes the text's font, whatever route brings it next
// to a symbol: only a symbol chosen as one is drawn from its font.
TEST(CTextInserter, TextPutInByAnyRouteTakesTheTextsFont)
{
    // insertImage() is given a path, so the test needs a real picture file; the folder goes away
    // with the test.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("foto.png"));
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::darkCyan);
    ASSERT_TRUE(pixels.save(picture));
    // "Precio" in DejaVu Serif, then alpha in Symbol as another program writes it.
    const QString otherProgram = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman DejaVu Serif;}{\\f1\\ftech\\fcharset2 Symbol;}}"
        "\\f0\\fs24 Precio {\\f1 a}\\par{\\f1 b}\\par}");
    // Sends one key press for each character. The key code is left unknown, as the text in the
    // event is what gets typed.
    const auto type = [](Doc& d, const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(&d.control, &press);
        }
    };
    const auto chooseAlpha = [](CSymbol* dialog) {
        DialogDriver::click(dialog->grid(), dialog->grid()->cellRect(0x61).center());
    };
    struct Case {
        const char* name;
        bool fromFile;                       // the other program's text, else "Hola" and a chosen symbol
        // The steps must leave the caret right after the text, because the checks count back from
        // it.
        std::function<void(Doc&)> steps;     // ends with the caret after what was put in
        const char* put;                     // what the route put in, just before the caret
    };
    const Case cases[] = {
        {"alpha, Return, a picture, End, Return, typed", false,
         [&](Doc& d) {
             // The symbol goes to the end of "Hola", so Return starts a paragraph with nothing but
             // the symbol's format in front of it.
             d.insertSymbol(4, chooseAlpha);
             DialogDriver::key(&d.control, Qt::Key_Return);
             ASSERT_TRUE(d.control.insertImage(picture));
             DialogDriver::key(&d.control, Qt::Key_End);
             DialogDriver::key(&d.control, Qt::Key_Return);
             type(d, QStringLiteral("hola"));
         },
         "hola"},
        {"alpha, Return, typed", false,
         [&](Doc& d) {
             d.insertSymbol(4, chooseAlpha);
             DialogDriver::key(&d.control, Qt::Key_Return);
             type(d, QStringLiteral("hola"));
         },
         "hola"},
        {"a picture after alpha, typed", false,
         [&](Doc& d) {
             d.insertSymbol(4, chooseAlpha);
             // The picture now stands between the caret and the symbol, so the character before
             // the caret offers no font of the words.
             ASSERT_TRUE(d.control.insertImage(picture));
             type(d, QStringLiteral("hola"));
         },
         "hola"},
        {"a picture, Return, typed", false,
         [&](Doc& d) {
             d.select(4, 4);
             ASSERT_TRUE(d.control.insertImage(picture));
             DialogDriver::key(&d.control, Qt::Key_Return);
             type(d, QStringLiteral("hola"));
         },
         "hola"},
        {"an empty last paragraph that names no font, typed", false,
         [&](Doc& d) {
             QTextCursor end(d.control.document());
             end.movePosition(QTextCursor::End);
             // Empty formats give a paragraph that names neither font nor size; the typed text has
             // to find both in the words before it.
             end.insertBlock(QTextBlockFormat(), QTextCharFormat());
             d.control.setTextCursor(end);
             type(d, QStringLiteral("hola"));
         },
         "hola"},
        // A résumé made of tables whose spacer cells hold a tiny blank: the text
        // typed after its end takes the size of its words, not of a spacer.
        {"a résumé's end: alpha, Return, a picture, End, Return, typed", false,
         [&](Doc& d) {
             // This document has its own fonts, so the case checks its result itself and gives no
             // text for the common checks, which expect DejaVu Serif at 12 points.
             ASSERT_TRUE(d.control.load(QString::fromLatin1(TestFiles::read(QStringLiteral(
                                            BM_SOURCE_DIR "/tests/generation/data/theme-golden/centrado-chrono/expected.rtf"))),
                                        ETextFormat::Rtf, false));
             d.control.moveCursor(QTextCursor::End);
             DialogDriver::key(&d.control, Qt::Key_Return);
             // The length of the loaded text is not fixed here, so the symbol goes where the caret
             // is.
             d.insertSymbol(d.control.textCursor().position(), chooseAlpha);
             DialogDriver::key(&d.control, Qt::Key_Return);
             ASSERT_TRUE(d.control.insertImage(picture));
             DialogDriver::key(&d.control, Qt::Key_End);
             DialogDriver::key(&d.control, Qt::Key_Return);
             type(d, QStringLiteral("hola"));
             QTextCursor typed(d.control.document());
             typed.setPosition(d.control.textCursor().position());
             // The size is read at the character just typed; one taken over from a spacer cell
             // would fall below 9.
             EXPECT_GE(typed.charFormat().fontPointSize(), 9);
             EXPECT_FALSE(WpSymbolFont::isSymbolFont(typed.charFormat()));
         },
         nullptr},
        {"read from a file: selected, typed over", true,
         [&](Doc& d) { d.select(7, 8); type(d, QStringLiteral("x")); }, "x"},
        {"read from a file: typed after", true,
         [&](Doc& d) { d.select(8, 8); type(d, QStringLiteral("x")); }, "x"},
        {"read from a file: selected, put in by a command", true,
         [&](Doc& d) { d.select(8, 7); d.control.setSelText(QStringLiteral("martes")); }, "martes"},
        {"read from a file: pasted after", true,
         [&](Doc& d) {
             QApplication::clipboard()->setText(QStringLiteral("pegado"));
             d.select(8, 8);
             d.control.paste();
         },
         "pegado"},
        {"read from a file: selected, pasted over", true,
         [&](Doc& d) {
             QApplication::clipboard()->setText(QStringLiteral("pegado"));
             // The symbol at 7 is selected, so the pasted text replaces it and cannot lean on its
             // format.
             d.select(7, 8);
             d.control.paste();
         },
         "pegado"},
        {"read from a file: a paragraph of a symbol alone, End, Return, typed", true,
         [&](Doc& d) {
             // Position 9 is the start of the second paragraph, before its symbol; End then moves
             // the caret to 10, behind it.
             d.select(9, 9);
             DialogDriver::key(&d.control, Qt::Key_End);
             DialogDriver::key(&d.control, Qt::Key_Return);
             type(d, QStringLiteral("hola"));
         },
         "hola"},
        {"read from a file: Home before a symbol alone, typed", true,
         [&](Doc& d) { d.select(10, 10); DialogDriver::key(&d.control, Qt::Key_Home); type(d, QStringLiteral("x")); },
         "x"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Doc doc;
        doc.control.show();
        if (k.fromFile) {
            ASSERT_TRUE(doc.control.load(otherProgram, ETextFormat::Rtf, false));
        } else {
            doc.control.setPlainText(QStringLiteral("Hola"));
            doc.setTextFont(QStringLiteral("DejaVu Serif"));
            // Sets 12 points on the whole text, to match the size in the RTF text, so that one
            // check serves both kinds of start.
            doc.control.setFormatSelectionOnly(false);
            doc.control.setFontSize(12);
            doc.control.setFormatSelectionOnly(true);
        }
        k.steps(doc);
        // A case without a text to look for has made its checks within its own steps.
        if (!k.put)
            continue;
        const QString put = QString::fromLatin1(k.put);
        const int end = doc.control.textCursor().position();
        // Confirms that the text stands right before the caret, so the loop reads the letters just
        // put in. With "hola" ending at 10, these are positions 6 to 9.
        ASSERT_EQ(doc.control.toPlainText().mid(end - int(put.size()), int(put.size())), put);
        for (int at = end - int(put.size()); at < end; ++at) {
            const QTextCharFormat f = doc.formatAt(at);
            EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif")) << at;
            EXPECT_EQ(f.fontPointSize(), 12) << at;
            EXPECT_FALSE(f.boolProperty(WpDocument::SymbolProperty)) << at;
        }
        // Read again, the text keeps that font.
        TxTextControl reopened;
        ASSERT_TRUE(reopened.load(doc.control.saveText(ETextFormat::Rtf), ETextFormat::Rtf, false));
        QTextCursor typed(reopened.document());
        // Relies on the text having the same positions after saving and loading; the last letter
        // put in is read.
        typed.setPosition(end);
        EXPECT_EQ(typed.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    }
}

TEST(CFindReplace, FindsReplacesAndReplacesAll)
{
    Doc doc(QStringLiteral("gato perro Gato gato"));
    doc.select(0, 0);
    TestSupport::installModalRecorder();
    TestSupport::modalRequests().clear();
    CFindReplace* dialog = CFindReplace::open(&doc.control, true);
    dialog->findBox()->setText(QStringLiteral("gato"));
    dialog->replaceBox()->setText(QStringLiteral("gatos"));
    dialog->matchCase()->setChecked(true);
    // The first search starts at the caret, placed at 0, and so finds the word there.
    EXPECT_TRUE(dialog->findNext());
    EXPECT_EQ(doc.control.textCursor().selectionStart(), 0);
    dialog->replace();
    EXPECT_EQ(doc.control.toPlainText(), QStringLiteral("gatos perro Gato gato"));
    // After a replacement the next match is selected at once. With the case respected, "Gato" at
    // 12 is passed over and the selection starts at 17.
    EXPECT_EQ(doc.control.textCursor().selectionStart(), 17);
    dialog->matchCase()->setChecked(false);
    // The control reports the same kind of step before and after replaceAll(), so many
    // replacements look like one in the history.
    EXPECT_EQ(doc.control.undoKind(), 34);
    // With the case ignored, three places match: "gatos", "Gato" and "gato". The match is not
    // bound to whole words, so "gatos" becomes "gatoss". Text just put in is not searched again,
    // though it contains the word.
    EXPECT_EQ(dialog->replaceAll(), 3);
    EXPECT_EQ(doc.control.toPlainText(), QStringLiteral("gatoss perro gatos gatos"));
    // One step takes every replacement back.
    EXPECT_EQ(doc.control.undoKind(), 34);
    doc.control.undo();
    EXPECT_EQ(doc.control.toPlainText(), QStringLiteral("gatos perro Gato gato"));
    // Brings back the text of 24 characters, the length on which the next selection depends.
    doc.control.redo();
    // From the end of the text the search goes round to its start.
    doc.select(24, 24);
    dialog->findBox()->setText(QStringLiteral("perro"));
    EXPECT_TRUE(dialog->findNext());
    EXPECT_EQ(doc.control.textCursor().selectionStart(), 7);
    dialog->findBox()->setText(QStringLiteral("ratón"));
    EXPECT_FALSE(dialog->findNext());
    // One message in all: the searches that found something, and the one that went round to the
    // start, showed none.
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests().back().text, QStringLiteral("No se ha encontrado «ratón»."));
    // A second call for the same control gives back the window already there, even with the other
    // argument.
    EXPECT_EQ(CFindReplace::open(&doc.control, false), dialog);
    TestSupport::installModalRecorder();
}

// Return in the search box searches, whichever button was used last.
TEST(CFindReplace, ReturnSearchesAfterTheWindowWasClosedByItsButton)
{
    Doc doc(QStringLiteral("gato perro gato"));
    doc.control.show();
    doc.select(0, 0);
    CFindReplace* dialog = CFindReplace::open(&doc.control, false);
    QApplication::setActiveWindow(dialog);
    QPushButton* close = nullptr;
    // The close button is found by its label among the window's children.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Cerrar"))
            close = b;
    ASSERT_TRUE(close);
    // In a dialog, a push button that has the focus normally becomes the one Return presses.
    // Focusing it here sets up the state that must not last until the window is opened again.
    close->setFocus();
    QApplication::processEvents();
    close->click();
    ASSERT_FALSE(dialog->isVisible());

    // It is the same window, not a new one, so whatever the last button left behind is still in
    // it.
    ASSERT_EQ(CFindReplace::open(&doc.control, false), dialog);
    QApplication::setActiveWindow(dialog);
    QApplication::processEvents();
    dialog->findBox()->setText(QStringLiteral("perro"));
    DialogDriver::key(dialog->findBox(), Qt::Key_Return);
    // If Return had pressed the close button, the window would be gone and nothing selected.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(doc.control.textCursor().selectedText(), QStringLiteral("perro"));
    dialog->hide();
}

// Each hit is scrolled into view and the window stands clear of it: a hit on
// screen under the window, and one far down the document, which the scroll
// brings to the view's foot, where the window was put.
TEST(CFindReplace, ShowsEachHitClearOfItsWindow)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Línea %1 de la experiencia profesional").arg(i);
    lines[2] += QStringLiteral(" objetivo");
    lines[109] += QStringLiteral(" objetivo");
    Doc doc(lines.join(QLatin1Char('\n')));
    doc.control.resize(700, 500);
    doc.control.show();
    doc.select(0, 0);
    // Gives the screen rectangle of a hit. The cursor rectangles at its two ends are joined in the
    // viewport's coordinates and then moved to the screen's, so it can be compared with the
    // window's frame. This fits a hit that lies on one line.
    const auto onScreen = [&](const QTextCursor& hit) {
        QTextCursor start = hit;
        start.setPosition(hit.selectionStart());
        QTextCursor end = hit;
        end.setPosition(hit.selectionEnd());
        const QRect r = doc.control.cursorRect(start).united(doc.control.cursorRect(end));
        return QRect(doc.control.viewport()->mapToGlobal(r.topLeft()), r.size());
    };
    CFindReplace* dialog = CFindReplace::open(&doc.control, false);
    dialog->findBox()->setText(QStringLiteral("objetivo"));
    struct Case {
        int line;
        // A function and not a value, as the place has to be worked out just before its search,
        // with the window and the scroll position as they are then.
        std::function<QPoint()> dialogAt;   // the window's top-left before the search
    };
    // The order matters, since each search goes on from the hit before. The first place centres
    // the window on the hit, found through the document so that the caret does not move. The
    // second sets the window at the foot of the view, 40 pixels in from the left.
    const Case cases[] = {
        {3, [&] { return onScreen(doc.control.document()->find(QStringLiteral("objetivo"))).center()
                         - dialog->rect().center(); }},
        {110, [&] { return doc.control.viewport()->mapToGlobal(doc.control.viewport()->rect().bottomLeft())
                           - QPoint(-40, dialog->height()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        dialog->move(c.dialogAt());
        ASSERT_TRUE(dialog->findNext());
        const QTextCursor hit = doc.control.textCursor();
        // Block numbers start at 0, the lines of the cases at 1.
        EXPECT_EQ(doc.control.document()->findBlock(hit.selectionStart()).blockNumber() + 1, c.line);
        const QRect shown = onScreen(hit);
        const QRect view(doc.control.viewport()->mapToGlobal(QPoint(0, 0)), doc.control.viewport()->size());
        EXPECT_TRUE(view.contains(shown)) << "scrolled into view";
        // The frame includes the title bar and borders, which could cover the hit too.
        EXPECT_FALSE(dialog->frameGeometry().intersects(shown)) << "the window stands clear of the hit";
    }
    dialog->hide();
}

// ---- saving a copy

namespace {

// Supplies the name from which the save dialog's file name is made.
struct NamedDispatch : IActiveDispatchName {
    QString ActiveDispatchName() override { return QStringLiteral("Oferta Madrid"); }
};

QString run(const QString& program, const QStringList& arguments)
{
    return ProgramOutput::of(program, arguments);
}

struct SaveFixture : ::testing::Test {
    // The old HOME is read before the body replaces it, so that the destructor can put it back.
    SaveFixture() : previousHome(qgetenv("HOME"))
    {
        // Comes before the folder lookups, because the standard folders are worked out from HOME;
        // otherwise the copies would land in the folders of whoever runs the test.
        qputenv("HOME", home.path().toUtf8());
        // The save dialog opens in the documents folder while no other folder was used.
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        // Despite the member's name, this is the documents folder, where the tests look for the
        // files.
        desktop = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QDir().mkpath(desktop);
        // Set before any save, since the name becomes part of the expected path.
        GActiveDispatch::setSource(dispatchName);
        TestSupport::installModalRecorder();
        // With this answer the save goes ahead under the name the dialog proposes.
        TestSupport::setModalAnswer(1);
        TestSupport::modalRequests().clear();
        doc.control.setPlainText(QStringLiteral("Ana Pérez\nExperiencia en ventas"));
        // The nine characters of the name are bold, so a format can be tested for more than its
        // words.
        doc.bold(0, 9);
    }
    // The answer, the name source and HOME belong to the whole process and would reach later
    // tests. HOME is restored here, before the members go and the temporary folder is removed.
    ~SaveFixture() override
    {
        TestSupport::setModalAnswer(0);
        TestSupport::installModalRecorder();
        GActiveDispatch::setSource(nullptr);
        qputenv("HOME", previousHome);
    }
    void save(int format)
    {
        CTextSaver saver;
        saver.Create(pair(&doc.control, format));
        saver.exe();
    }
    TempRegistry registry;
    QTemporaryDir home;
    QByteArray previousHome;
    std::shared_ptr<NamedDispatch> dispatchName = std::make_shared<NamedDispatch>();
    QString desktop;
    Doc doc;
};

} // namespace

TEST_F(SaveFixture, EachFormatLandsInTheDocumentsFolderUnderTheDispatchNameAndReadsBack)
{
    struct Case { int format; const char* extension; const char* reader; };
    // The number picks the format and must agree with the extension. A reader is an outside
    // program that has to be installed; where none is named, the words are looked for in the
    // file's own bytes.
    const Case cases[] = {
        {5, "rtf", "pandoc"}, {9, "docx", "pandoc"}, {12, "pdf", "pdftotext"},
        {4, "html", ""}, {1, "txt", ""}, {3, "tx", ""},
    };
    for (const Case& c : cases) {
        save(c.format);
        const QString path = desktop + QStringLiteral("/Oferta Madrid.") + QLatin1String(c.extension);
        // A missing file is noted and the loop goes on, so one failing format does not hide the
        // others.
        EXPECT_TRUE(QFile::exists(path)) << c.extension;
        if (!QFile::exists(path))
            continue;
        QString text;
        if (QLatin1String(c.reader) == QLatin1String("pandoc")) {
            // Markdown writes bold as double asterisks, which makes the format visible in plain
            // text.
            text = run(QStringLiteral("pandoc"), {path, QStringLiteral("-t"), QStringLiteral("markdown")});
        } else if (QLatin1String(c.reader) == QLatin1String("pdftotext")) {
            text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        } else {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            text = QString::fromUtf8(f.readAll());
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Experiencia en ventas"))) << c.extension << ": " << text.toStdString();
        // Bold is checked for the two formats read through pandoc; for the others the words are
        // enough.
        if (QLatin1String(c.reader) == QLatin1String("pandoc"))
            EXPECT_TRUE(text.contains(QStringLiteral("**Ana Pérez**"))) << c.extension << ": " << text.toStdString();
    }
    // The save dialog was asked once per format with the format's filter; nothing else was shown.
    ASSERT_EQ(TestSupport::modalRequests().size(), 6u);
    EXPECT_EQ(TestSupport::modalRequests().at(0).kind, QStringLiteral("CCommonDialog.ShowSave"));
}

TEST_F(SaveFixture, AFormatOutsideTheListWritesNothing)
{
    // The number 7 belongs to none of the formats above. The command must stop before the save
    // dialog, so not even that request is recorded.
    save(7);
    EXPECT_TRUE(QDir(desktop).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(TestSupport::modalRequests().empty());
}

TEST_F(SaveFixture, ACopyThatCannotBeWrittenIsReported)
{
    // A folder where the file should go: the write fails whoever runs the test.
    const QString path = desktop + QStringLiteral("/Oferta Madrid.rtf");
    // Makes a folder with the very name of the file.
    QDir().mkpath(path);
    save(5);
    EXPECT_TRUE(QFileInfo(path).isDir());
    // The save dialog comes first and the message about the failure second.
    ASSERT_EQ(TestSupport::modalRequests().size(), 2u);
    EXPECT_TRUE(TestSupport::modalRequests().back().text.startsWith(QStringLiteral("No se ha podido guardar el documento")))
        << TestSupport::modalRequests().back().text.toStdString();
}
