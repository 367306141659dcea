/*
 * Installs the Spanish texts for Qt's own dialogs and checks them on a live file dialog and by
 * direct lookups. Some sentences are replaced by the program's wording, while the rest keep Qt's
 * translation. The translators hang on the application object, which other tests share, so they
 * are taken out at the end.
 */
#include "services/GQtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(QtTranslations, TheStandardFileDialogSpeaksSpanish)
{
    ASSERT_TRUE(GQtTranslations::install());
    EXPECT_TRUE(GQtTranslations::install()) << "a second call keeps the one translator";
    EXPECT_EQ(qApp->findChildren<QTranslator*>(QStringLiteral("qtTranslations_es")).size(), 1);
    {
        QFileDialog dialog;
        // The native dialog is drawn by the platform and has no Qt child widgets to look up.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Guardar como"));
        const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        ASSERT_NE(lookIn, nullptr);
        EXPECT_EQ(lookIn->text(), QStringLiteral("Ver en:"));
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    }
    // Qt's Spanish says "fichero" and speaks as "usted"; the file dialogs speak as the
    // program does, whatever Qt's own translation says.
    struct Row {
        const char* context;
        const char* source;
        const char* shown;
    };
    // The source has to match Qt's text to the letter, line breaks included: translate() gives the
    // source back when it finds no entry, and the row then fails with English text.
    const Row rows[] = {
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
         "El archivo Ventas.pdf ya existe.\n¿Quieres reemplazarlo?"},
        {"QFileDialog", "Are you sure you want to delete '%1'?", "¿Seguro que quieres borrar «Ventas.pdf»?"},
        {"QFileDialog", "All Files (*)", "Todos los archivos (*)"},
        {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
         "Ventas.pdf\nNo se ha encontrado el archivo.\nComprueba que el nombre del archivo es correcto."},
        {"QFileSystemModel", "Invalid filename", "Nombre de archivo no válido"},
    };
    // The lookarounds match whole words, so "desea" is caught but "deseas" is not. With Unicode
    // properties accented letters count as part of a word too.
    const QRegularExpression formal(QStringLiteral("(?<!\\w)(fichero|ficheros|desea|usted|verifique|elija)(?!\\w)"),
                                    QRegularExpression::CaseInsensitiveOption
                                        | QRegularExpression::UseUnicodePropertiesOption);
    for (const Row& r : rows) {
        const QString shown = QCoreApplication::translate(r.context, r.source).arg(QStringLiteral("Ventas.pdf"));
        EXPECT_EQ(shown, QString::fromUtf8(r.shown)) << r.source;
        EXPECT_FALSE(formal.match(shown).hasMatch()) << shown.toStdString();
    }
    // Qt's other texts are still Qt's translation.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Ver en:"));
    // The other tests see Qt's own texts again.
    for (const QString& name : {QStringLiteral("qtTranslations_es"), QStringLiteral("qtProgramWords_es")}) {
        // findChildren returns a list of its own, so deleting the translators does not disturb the
        // loop.
        for (QTranslator* t : qApp->findChildren<QTranslator*>(name)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
}
