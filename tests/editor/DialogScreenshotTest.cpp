// Pictures of the editor's dialogs for a person to look at; written only when
// BM_SCREENSHOT_DIR names a folder.
#include "editor/CColorPicker.h"
#include "editor/CDatePicker.h"
#include "editor/CFindReplace.h"
#include "editor/CSpellChecker.h"
#include "editor/CSymbol.h"
#include "editor/CTable.h"
#include "wordproc/TxTextControl.h"

#include "DialogDriver.h"
#include "OwnDataFolder.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Grabs the dialog once it is on screen, then closes it.
void shoot(QDialog* dialog, const QString& file, std::function<void()> prepare = {})
{
    // The steps have to be queued before the caller makes the dialog's blocking call, so shoot()
    // returns first and the lambda takes copies of the file name and the preparation. The dialog
    // is held as a plain pointer and must live until that call ends.
    DialogDriver::whenShown([dialog, file, prepare] {
        if (prepare)
            prepare();
        // Filling boxes in the preparation posts layout and paint events; a few rounds let them
        // take effect before the picture is taken.
        for (int k = 0; k < 5; ++k)
            QApplication::processEvents();
        EXPECT_TRUE(dialog->grab().save(file)) << file.toStdString();
        // Ends the modal call the test is waiting in; without it the test would stay there.
        dialog->reject();
    });
}

} // namespace

TEST(DialogScreenshots, EachDialog)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    const QDir dir(folder);
    OwnDataFolder data;
    TestSupport::installModalRecorder();
    TxTextControl document;
    // The misspelt word is the one the find and replace window searches for further down.
    document.setPlainText(QStringLiteral("Tengo esperiencia en atención al cliente y gestión de equipos."));

    {
        CColorPicker picker;
        picker.Create(255, QStringLiteral("Color de fuente"));
        qint32 value = 0;
        shoot(&picker, dir.filePath(QStringLiteral("color.png")));
        picker.getColor(value);
    }
    {
        CColorPicker picker;
        picker.Create(255, QStringLiteral("Color de fuente"));
        qint32 value = 0;
        // The drop-down list is a window of its own, so a grab of the picker would not include it.
        // Capturing by reference works because getColor() below keeps this block alive until the
        // steps have run.
        DialogDriver::whenShown([&] {
            picker.colorList()->showPopup();
            for (int k = 0; k < 5; ++k)
                QApplication::processEvents();
            QWidget* popup = QApplication::activePopupWidget();
            // If no popup came up, no picture is written and the test still passes.
            if (popup)
                popup->grab().save(dir.filePath(QStringLiteral("color-list.png")));
            picker.colorList()->hidePopup();
            picker.reject();
        });
        picker.getColor(value);
    }
    {
        CTable table;
        table.Create(&document);
        qint16 rows = 0, columns = 0;
        shoot(&table, dir.filePath(QStringLiteral("table.png")), [&] {
            table.rowsBox()->setText(QStringLiteral("3"));
            table.columnsBox()->setText(QStringLiteral("4"));
        });
        table.insertTable(rows, columns);
    }
    {
        CDatePicker picker;
        QString date;
        shoot(&picker, dir.filePath(QStringLiteral("date.png")));
        picker.getDate(date);
    }
    {
        CSymbol symbol;
        symbol.Create(QStringLiteral("Fuente:"), QStringLiteral("Insertar"), QStringLiteral("Cancelar"),
                      QStringLiteral("Código ASCII:"), QStringLiteral("Insertar símbolo"));
        QString font = QStringLiteral("DejaVu Sans");
        QString character = QStringLiteral("©");
        shoot(&symbol, dir.filePath(QStringLiteral("symbol.png")));
        symbol.getSymbol(font, character);
    }
    {
        // This window does not block its caller, so it is filled and grabbed directly; whenShown()
        // would wait for a modal dialog. It is hidden, not deleted, since open() gave a pointer
        // the test does not own.
        CFindReplace* find = CFindReplace::open(&document, true);
        find->findBox()->setText(QStringLiteral("esperiencia"));
        find->replaceBox()->setText(QStringLiteral("experiencia"));
        for (int k = 0; k < 5; ++k)
            QApplication::processEvents();
        EXPECT_TRUE(find->grab().save(dir.filePath(QStringLiteral("find-replace.png"))));
        find->hide();
    }
    {
        CSpellChecker speller;
        speller.Create(&document);
        speller.Start();
        shoot(&speller, dir.filePath(QStringLiteral("spelling.png")));
        speller.exec();
    }
}
