#include "services/GQtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(QtTranslations, TheStandardFileDialogSpeaksSpanish)
{
    ASSERT_TRUE(GQtTranslations::install());
    EXPECT_TRUE(GQtTranslations::install()) << "a second call keeps the one translator";
    EXPECT_EQ(qApp->findChildren<QTranslator*>(QStringLiteral("qtTranslations_es")).size(), 1);
    {
        QFileDialog dialog;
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
    // The other tests see Qt's own texts again.
    for (QTranslator* t : qApp->findChildren<QTranslator*>(QStringLiteral("qtTranslations_es"))) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
