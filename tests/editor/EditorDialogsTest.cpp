// The editor's small dialogs: colour, table, date and symbol.
#include "editor/CColorPicker.h"
#include "editor/CDatePicker.h"
#include "editor/CSymbol.h"
#include "editor/CSymbolGrid.h"
#include "editor/CTable.h"
#include "editor/CTextFormatter.h"
#include "editor/CTextInserter.h"
#include "wordproc/TxTextControl.h"

#include "DialogDriver.h"
#include "TestSupport.h"
#include "services/GModalHook.h"

#include <QCalendarWidget>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>
#include <QVBoxLayout>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Looks only at the direct children of the document's root frame, so a table nested inside another
// is not found. Answers null when there is none, which callers check before asking for rows or
// columns.
QTextTable* firstTable(TxTextControl* control)
{
    for (QTextFrame* f : control->document()->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

} // namespace

// ---- colour dialog

TEST(CColorPicker, ListsAutomaticFirstThenTheNamedColoursInEntryOrder)
{
    CColorPicker picker;
    const QStringList keys = picker.keys();
    // One automatic entry plus 57 named colours. The positions below are row numbers in the combo
    // box and in the key list alike, so adding or renaming a colour shifts them.
    ASSERT_EQ(keys.size(), 58);
    EXPECT_EQ(keys.at(0), QStringLiteral("k80000005"));
    EXPECT_EQ(keys.at(1), QStringLiteral("kFF7F"));     // Absenta
    EXPECT_EQ(picker.colorList()->itemText(1), QStringLiteral("Absenta"));
    // Accented names sort after every unaccented one; a blank before "^".
    EXPECT_EQ(picker.colorList()->itemText(4), QStringLiteral("Amarillo"));
    EXPECT_EQ(picker.colorList()->itemText(3), QStringLiteral("Amarillo Claro"));
    EXPECT_EQ(picker.colorList()->itemText(26), QStringLiteral("Césped Oscuro"));
    EXPECT_EQ(picker.colorList()->itemText(41), QStringLiteral("Negro"));
    // A key is "k" followed by the colour's value in hexadecimal without leading zeros, so black,
    // value 0, is "k0".
    EXPECT_EQ(keys.at(41), QStringLiteral("k0"));
    // The automatic entry has no swatch, while the named colours carry one.
    EXPECT_TRUE(picker.colorList()->itemIcon(0).isNull());
    EXPECT_FALSE(picker.colorList()->itemIcon(1).isNull());
}

// The value passed to Create picks the row shown at the start. Values hold blue in the high byte:
// 16711680 is 0xFF0000 and selects "Azul". 100 matches no entry, so the dialog falls back to
// "Blanco".
TEST(CColorPicker, StartsOnTheGivenColourOrWhite)
{
    struct Case { qint32 initial; const char* name; };
    const Case cases[] = {
        {100, "Blanco"}, {CColorPicker::Automatic, "Automático"}, {16711680, "Azul"}, {0, "Negro"},
    };
    for (const Case& c : cases) {
        CColorPicker picker;
        picker.Create(c.initial, QStringLiteral("Color de fuente"));
        EXPECT_EQ(picker.colorList()->currentText(), QString::fromUtf8(c.name)) << c.initial;
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Color de fuente"));
    }
}

// getColor answers 1 when confirmed and 2 when dismissed, and writes its argument only in the
// first case. Each round starts from 12345, so the cancelled "Rojo" row shows that a selection
// made before Escape does not leak out.
TEST(CColorPicker, AnswersTheChosenColourOnOkAndNothingOnCancel)
{
    struct Case { const char* choose; bool confirm; int answer; qint32 value; };
    const Case cases[] = {
        {"Negro", true, 1, 0},
        {"Azul", true, 1, 16711680},
        {"Automático", true, 1, CColorPicker::Automatic},
        {"Rojo", false, 2, 12345},
    };
    for (const Case& c : cases) {
        CColorPicker picker;
        picker.Create(16777215, QStringLiteral("Color de fondo"));
        qint32 value = 12345;
        // The callback is set up before getColor, because that call does not come back until the
        // dialog closes. Everything done to the open dialog has to happen inside the callback.
        DialogDriver::whenShown([&] {
            picker.colorList()->setCurrentText(QString::fromUtf8(c.choose));
            if (c.confirm)
                picker.okButton()->click();
            else
                DialogDriver::key(&picker, Qt::Key_Escape);
        });
        EXPECT_EQ(picker.getColor(value), c.answer) << c.choose;
        EXPECT_EQ(value, c.value) << c.choose;
        EXPECT_FALSE(picker.isVisible()) << c.choose;
    }
}

// ---- table dialog

TEST(CTable, BoxesKeepTheirRanges)
{
    // Each row types one text into one box of a fresh dialog. Columns stop at 40, so 50 becomes
    // 40. Rows run from 1 to 1000, so 0 becomes 1 and 1001 becomes 1000. Text that is not a number
    // leaves the 2 the dialog opens with.
    struct Case { bool columns; const char* typed; const char* kept; };
    const Case cases[] = {
        {true, "50", "40"}, {false, "0", "1"}, {false, "abc", "2"}, {false, "1000", "1000"},
        {false, "1001", "1000"}, {true, "7", "7"},
    };
    for (const Case& c : cases) {
        TxTextControl document;
        CTable table;
        table.Create(&document);
        QLineEdit* box = c.columns ? table.columnsBox() : table.rowsBox();
        // The limit is applied as soon as the text is set, without waiting for the box to lose
        // focus, so the next line can read the corrected value.
        box->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
}

TEST(CTable, ArrowsStopAtTheBounds)
{
    TxTextControl document;
    CTable table;
    table.Create(&document);
    table.rowsBox()->setText(QStringLiteral("1"));
    // The first argument of arrow picks columns (true) or rows (false), and the second picks up
    // (true) or down (false). This is rows down from 1, which stays at 1.
    table.arrow(false, false)->click();
    EXPECT_EQ(table.rowsBox()->text(), QStringLiteral("1"));
    table.columnsBox()->setText(QStringLiteral("40"));
    table.arrow(true, true)->click();
    EXPECT_EQ(table.columnsBox()->text(), QStringLiteral("40"));
    // Stepping down from the upper bound still works: the refused step up left the count at
    // exactly 40, so one step down gives 39.
    table.arrow(true, false)->click();
    EXPECT_EQ(table.columnsBox()->text(), QStringLiteral("39"));
}

TEST(CTable, InsertAtOnceGivesTwoByTwoAndTheSampleFollowsTheBoxes)
{
    TxTextControl document;
    CTable table;
    table.Create(&document);
    // Both counts start at 0, which the dialog cannot answer, so the 3 and 4 checked at the end
    // must have come from insertTable.
    qint16 rows = 0, columns = 0;
    DialogDriver::whenShown([&] {
        // The sample is read before either box is touched, which pins the opening size at two by
        // two.
        QTextTable* sample = firstTable(table.sample());
        EXPECT_TRUE(sample && sample->rows() == 2 && sample->columns() == 2);
        table.rowsBox()->setText(QStringLiteral("3"));
        table.columnsBox()->setText(QStringLiteral("4"));
        // The table is looked up again instead of reusing the earlier pointer, since a change of
        // size may replace the table in the sample's document.
        sample = firstTable(table.sample());
        EXPECT_TRUE(sample && sample->rows() == 3 && sample->columns() == 4);
        table.insertButton()->click();
    });
    EXPECT_EQ(table.insertTable(rows, columns), 1);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 4);
    // The dialog only reports a size. The document given to Create stays empty, and inserting the
    // table is left to the caller.
    EXPECT_TRUE(document.toPlainText().isEmpty());
}

TEST(CTable, EscapeAnswersCancel)
{
    TxTextControl document;
    CTable table;
    table.Create(&document);
    // Starting from 9, a value the dialog would not offer by itself, shows that cancelling leaves
    // the caller's count alone.
    qint16 rows = 9, columns = 9;
    DialogDriver::whenShown([&] { DialogDriver::key(&table, Qt::Key_Escape); });
    EXPECT_EQ(table.insertTable(rows, columns), 2);
    EXPECT_EQ(rows, 9);
}

// ---- date dialog

TEST(CDatePicker, WeekStartsOnMondayInMetricLocales)
{
    struct Case { QLocale locale; Qt::DayOfWeek first; };
    const Case cases[] = {
        {QLocale(QLocale::Spanish, QLocale::Spain), Qt::Monday},
        {QLocale(QLocale::English, QLocale::UnitedStates), Qt::Sunday},
    };
    // A default-constructed QLocale takes the current default, so this keeps it for the end. The
    // default is shared by the whole process, and leaving Spanish or English in place would change
    // later tests.
    const QLocale previous;
    for (const Case& c : cases) {
        // Set before the picker is built, so the calendar sees the right locale whether it reads
        // it at construction or when shown.
        QLocale::setDefault(c.locale);
        CDatePicker picker;
        QString date;
        // Saturday is expected by neither row, so a callback that never ran cannot pass by
        // accident.
        Qt::DayOfWeek first = Qt::Saturday;
        DialogDriver::whenShown([&] {
            first = picker.calendar()->firstDayOfWeek();
            DialogDriver::key(&picker, Qt::Key_Escape);
        });
        EXPECT_EQ(picker.getDate(date), 2) << c.locale.name().toStdString();
        EXPECT_EQ(first, c.first) << c.locale.name().toStdString();
        EXPECT_TRUE(date.isEmpty());
    }
    QLocale::setDefault(previous);
}

TEST(CDatePicker, ListsLongFormsThenShortFormsAndADoubleClickInsertsTheLine)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    CDatePicker picker;
    QString date;
    QString chosen;
    DialogDriver::whenShown([&] {
        // Refills the list for a fixed date, so the expectations do not depend on the day the test
        // runs. In Spanish, 5 March 2026 gives "marzo" in the long forms and a 3 in the numeric
        // ones.
        picker.fillFormats(QDate(2026, 3, 5));
        QListWidget* list = picker.formats();
        ASSERT_GE(list->count(), 2);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("marzo"))) << list->item(0)->text().toStdString();
        EXPECT_TRUE(list->item(list->count() - 1)->text().contains(QStringLiteral("3"))) ;
        EXPECT_FALSE(list->item(list->count() - 1)->text().contains(QStringLiteral("marzo")));
        QListWidgetItem* last = list->item(list->count() - 1);
        // The text is copied before the double click, because that closes the dialog and getDate
        // must then answer this very line.
        chosen = last->text();
        list->setCurrentItem(last);
        // The signal is emitted directly, so no mouse position is needed. It has to confirm the
        // dialog by itself, giving the answer 1 without a button being pressed.
        emit list->itemDoubleClicked(last);
    });
    EXPECT_EQ(picker.getDate(date), 1);
    EXPECT_EQ(date, chosen);
    QLocale::setDefault(previous);
}

TEST(CDatePicker, ListsEachWrittenFormOnce)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    CDatePicker picker;
    // The two dates behave differently with padding. For 16 December, forms with and without
    // leading zeros come out as the same text and must be merged. For 5 March they differ, as in
    // 5/3 and 05/03.
    for (const QDate& date : {QDate(2026, 12, 16), QDate(2026, 3, 5)}) {
        picker.fillFormats(date);
        QStringList lines;
        for (int row = 0; row < picker.formats()->count(); ++row)
            lines << picker.formats()->item(row)->text();
        // A set drops repeats, so its size equals the list's only when no line occurs twice. On
        // failure the joined lines are printed.
        EXPECT_EQ(lines.size(), QSet<QString>(lines.begin(), lines.end()).size()) << lines.join(u'|').toStdString();
        EXPECT_GE(lines.size(), 2);
    }
    QLocale::setDefault(previous);
}

// ---- picture dialog

// The picture window shows each file's size, type and date beside its name,
// at the smallest screen the program is made for.
TEST(CTextInserter, ThePictureWindowShowsEveryColumnWhole)
{
    QTemporaryDir folder;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // A long name makes the name column compete for width with size, type and date.
    picture.save(folder.filePath(QStringLiteral("foto de carnet para el currículo.png")));
    TxTextControl control;
    control.resize(600, 400);
    // The real window, not the tests' stand-in answer.
    GModalHook::install({});
    QStringList cut;
    DialogDriver::whenShown([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        // Only the detail view has columns, so it is chosen before anything is measured.
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setDirectory(folder.path());
        // Qt's file dialog reads folders in a background thread, so the file and the final column
        // widths arrive over several rounds of events. Measuring at once would look at an unfilled
        // list.
        for (int k = 0; k < 20; ++k)
            QApplication::processEvents();
        // "treeView" is the object name Qt gives the detail list in its own file dialog. The
        // search finds nothing if a native dialog is used.
        auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(files);
        EXPECT_LE(dialog->width(), 1024);
        QHeaderView* header = files->header();
        // A column counts as cut in two cases: its right edge lies beyond the visible area, or it
        // is narrower than its header asks for. The titles are collected so that a failure names
        // the columns.
        for (int column = 0; column < header->count(); ++column)
            if (header->sectionViewportPosition(column) + header->sectionSize(column) > files->viewport()->width()
                || header->sectionSize(column) < header->sectionSizeHint(column))
                cut << files->model()->headerData(column, Qt::Horizontal).toString();
        // Closes the dialog without a file, which lets the exe call below return.
        dialog->reject();
    });
    CTextInserter command([&] { return &control; });
    command.Create(QVariantList{CTextInserter::Image, 1});
    command.exe();
    // Puts the recorder back before the final check, because the hook is global and later tests
    // rely on its answers.
    TestSupport::installModalRecorder();
    EXPECT_EQ(cut, QStringList());
}

// ---- symbol dialog

TEST(CSymbol, GridCodesAndCells)
{
    struct Case { int code; int column; int row; };
    // The grid has 32 columns and 7 rows and starts at code 32. For 183, 183 - 32 = 151, which is
    // row 4 (151 / 32) and column 23 (the remainder). The last cell, column 31 of row 6, is 255.
    const Case cases[] = {{32, 0, 0}, {38, 6, 0}, {183, 23, 4}, {255, 31, 6}, {64, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CSymbol::getColFromCode(c.code), c.column) << c.code;
        EXPECT_EQ(CSymbol::getRowFromCode(c.code), c.row) << c.code;
        EXPECT_EQ(CSymbol::getCodeFromCell(c.column, c.row), c.code) << c.code;
    }
    // Column 32 and row 7 are each one past the end. They answer -1 rather than running on into
    // the next row or past code 255.
    EXPECT_EQ(CSymbol::getCodeFromCell(32, 0), -1);
    EXPECT_EQ(CSymbol::getCodeFromCell(0, 7), -1);
}

TEST(CSymbol, OpensNormalisedAndEscapeKeepsTheCallersValues)
{
    // getSymbol tidies its arguments even when dismissed. An empty font becomes "Symbol" and an
    // empty symbol becomes the middle dot, code 183. A longer symbol is cut to its first
    // character, so "abc" becomes "a", code 97.
    struct Case { const char* font; const char* symbol; const char* fontAfter; const char* symbolAfter; int marked; };
    const Case cases[] = {
        {"", "", "Symbol", "\u00B7", 183},
        {"DejaVu Sans", "abc", "DejaVu Sans", "a", 97},
    };
    for (const Case& c : cases) {
        CSymbol dialog;
        dialog.Create(QStringLiteral("Fuente:"), QStringLiteral("Insertar"), QStringLiteral("Cancelar"),
                      QStringLiteral("Código ASCII:"), QStringLiteral("Insertar símbolo"));
        QString font = QString::fromUtf8(c.font);
        QString symbol = QString::fromUtf8(c.symbol);
        int marked = -1;
        QString code;
        DialogDriver::whenShown([&] {
            // The marked cell and the label are read while the dialog is open, before Escape ends
            // it.
            marked = dialog.markedCode();
            code = dialog.codeLabel()->text();
            DialogDriver::key(&dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.getSymbol(font, symbol), 2) << c.font;
        EXPECT_EQ(font, QString::fromUtf8(c.fontAfter));
        EXPECT_EQ(symbol, QString::fromUtf8(c.symbolAfter));
        EXPECT_EQ(marked, c.marked) << c.font;
        // On opening, the label gives the character's number. After a cell is chosen it shows the
        // character itself, as the next test expects.
        EXPECT_EQ(code, QStringLiteral("Código ASCII: %1").arg(c.marked));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insertar símbolo"));
    }
}

TEST(CSymbol, ClickingOrDraggingOntoACellChoosesItsCharacter)
{
    // Runs the same checks for a plain click and for a drag, since both must end with the cell
    // under the pointer chosen.
    for (const bool drag : {false, true}) {
        CSymbol dialog;
        dialog.Create(QStringLiteral("Fuente:"), QStringLiteral("Insertar"), QStringLiteral("Cancelar"),
                      QStringLiteral("Código ASCII:"), QStringLiteral("Insertar símbolo"));
        QString font = QStringLiteral("DejaVu Sans");
        QString symbol = QStringLiteral("x");
        DialogDriver::whenShown([&] {
            CSymbolGrid* grid = dialog.grid();
            const QPoint ampersand = grid->cellRect(38).center();
            if (drag) {
                // The drag begins on code 100, another character, so only following the move can
                // end on the ampersand. The move carries the left button as held, and the release
                // carries none.
                DialogDriver::mouse(grid, QEvent::MouseButtonPress, grid->cellRect(100).center(), Qt::LeftButton);
                DialogDriver::mouse(grid, QEvent::MouseMove, ampersand, Qt::LeftButton);
                DialogDriver::mouse(grid, QEvent::MouseButtonRelease, ampersand, Qt::NoButton);
            } else {
                DialogDriver::click(grid, ampersand);
            }
            EXPECT_EQ(dialog.codeLabel()->text(), QStringLiteral("Código ASCII: &"));
            EXPECT_EQ(dialog.preview()->text(), QStringLiteral("&"));
            // Another font keeps the character.
            dialog.fonts()->setCurrentText(QStringLiteral("DejaVu Serif"));
            EXPECT_EQ(dialog.getChar(), QStringLiteral("&"));
            // Insert hands back the current font and character together, so the caller's "x" and
            // "DejaVu Sans" are both replaced.
            dialog.insertButton()->click();
        });
        EXPECT_EQ(dialog.getSymbol(font, symbol), 1) << drag;
        EXPECT_EQ(symbol, QStringLiteral("&"));
        EXPECT_EQ(font, QStringLiteral("DejaVu Serif"));
    }
}

// The font list shows a family offered by two foundries as "Family [Foundry]";
// a document can only name the family, so that is what the dialog answers.
TEST(CSymbol, InsertAnswersTheFamilyWithoutTheFoundry)
{
    // Only a bracketed part at the very end, with a name before it, is removed. Brackets inside a
    // name stay, and an entry that is nothing but brackets is kept whole, so the result is not
    // left empty. Blanks around the name are trimmed.
    struct Case { const char* entry; const char* family; };
    const Case cases[] = {
        {"Standard Symbols PS [URW ]", "Standard Symbols PS"},
        {"Standard Symbols PS [urw]", "Standard Symbols PS"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"  Liberation Serif  ", "Liberation Serif"},
        {"Odd [Name] Font", "Odd [Name] Font"},
        {"[Foundry]", "[Foundry]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSymbol::familyOf(QString::fromUtf8(c.entry)), QString::fromUtf8(c.family)) << c.entry;

    // Through the dialog, with every entry of this machine's list that carries a foundry.
    CSymbol probe;
    probe.Create(QStringLiteral("Fuente:"), QStringLiteral("Insertar"), QStringLiteral("Cancelar"),
                 QStringLiteral("Código ASCII:"), QStringLiteral("Insertar símbolo"));
    QString font = QStringLiteral("DejaVu Sans");
    QString symbol = QStringLiteral("x");
    QStringList tagged;
    // This first dialog is opened only to collect the entries ending in a bracket, and is then
    // dismissed.
    DialogDriver::whenShown([&] {
        for (int i = 0; i < probe.fonts()->count(); ++i)
            if (probe.fonts()->itemText(i).endsWith(QLatin1Char(']')))
                tagged << probe.fonts()->itemText(i);
        DialogDriver::key(&probe, Qt::Key_Escape);
    });
    probe.getSymbol(font, symbol);
    // Whether such entries exist depends on the fonts installed. The table of cases above has
    // already been checked by now, so only the part through the dialog is skipped.
    if (tagged.isEmpty())
        GTEST_SKIP() << "no font on this machine is listed with its foundry";
    for (const QString& entry : tagged) {
        SCOPED_TRACE(entry.toStdString());
        CSymbol dialog;
        dialog.Create(QStringLiteral("Fuente:"), QStringLiteral("Insertar"), QStringLiteral("Cancelar"),
                      QStringLiteral("Código ASCII:"), QStringLiteral("Insertar símbolo"));
        font = QStringLiteral("DejaVu Sans");
        symbol = QStringLiteral("a");
        DialogDriver::whenShown([&] {
            dialog.fonts()->setCurrentText(entry);
            dialog.insertButton()->click();
        });
        EXPECT_EQ(dialog.getSymbol(font, symbol), 1);
        // Compares with familyOf for the same entry, so the dialog and the helper must agree on
        // every tagged font.
        EXPECT_EQ(font, CSymbol::familyOf(entry));
        EXPECT_FALSE(font.contains(QLatin1Char('[')));
    }
}

TEST(CSymbol, DoubleClickInsertsTheCell)
{
    CSymbol dialog;
    dialog.Create(QStringLiteral("Fuente:"), QStringLiteral("Insertar"), QStringLiteral("Cancelar"),
                  QStringLiteral("Código ASCII:"), QStringLiteral("Insertar símbolo"));
    QString font = QStringLiteral("DejaVu Sans");
    QString symbol;
    DialogDriver::whenShown([&] {
        // 0xE9 is 233, at column 9 of row 6. The symbol starts empty, which would open on the
        // middle dot, so "é" can only come from this cell.
        const QPoint cell = dialog.grid()->cellRect(0xE9).center();
        DialogDriver::doubleClick(dialog.grid(), cell);
    });
    EXPECT_EQ(dialog.getSymbol(font, symbol), 1);
    EXPECT_EQ(symbol, QStringLiteral("é"));
}

// ---- where the dialogs open

// Each dialog the editor's commands open stands over the editor's window: placed
// before it had its size, the table dialog went to the screen's lower right corner.
TEST(EditorDialogs, OpenOverTheirWindow)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* control = new TxTextControl(&window);
    layout->addWidget(control);
    // The window is larger than the dialogs and away from the screen's corner, so a dialog placed
    // relative to the screen's origin or its far corner would stick out.
    window.setGeometry(60, 40, 1000, 700);
    window.show();
    // Lets the window be shown and laid out first, since the dialogs are placed by its actual
    // geometry.
    QApplication::processEvents();
    const TxTextSource source = [control] { return control; };

    // Each run builds a command, and exe returns once its dialog is closed. The inserter reaches
    // the control through the source function, while the formatter gets it as a QObject pointer
    // among its arguments.
    struct Case { const char* what; std::function<void()> run; };
    const Case cases[] = {
        {"table", [&] { CTextInserter c(source); c.Create(QVariantList{CTextInserter::Table, 1}); c.exe(); }},
        {"date", [&] { CTextInserter c(source); c.Create(QVariantList{CTextInserter::Date, 1}); c.exe(); }},
        {"symbol", [&] { CTextInserter c(source); c.Create(QVariantList{CTextInserter::Symbol, 1}); c.exe(); }},
        {"font colour", [&] { CTextFormatter c; c.Create(QVariantList{QVariant::fromValue<QObject*>(control), CTextFormatter::TextColor}); c.exe(); }},
        {"highlight", [&] { CTextFormatter c; c.Create(QVariantList{QVariant::fromValue<QObject*>(control), CTextFormatter::Highlight}); c.exe(); }},
    };
    for (const Case& c : cases) {
        QRect opened;
        DialogDriver::whenShown([&] {
            // The dialogs are created inside the commands, so the active modal widget is the only
            // handle on them here.
            QWidget* dialog = QApplication::activeModalWidget();
            opened = dialog->frameGeometry();
            DialogDriver::key(dialog, Qt::Key_Escape);
        });
        c.run();
        // A rectangle that is still null means no dialog was seen, which is reported apart from a
        // dialog in the wrong place.
        ASSERT_FALSE(opened.isNull()) << c.what;
        EXPECT_TRUE(window.frameGeometry().contains(opened))
            << c.what << ": " << opened.x() << "," << opened.y() << " " << opened.width() << "x" << opened.height();
    }
}
