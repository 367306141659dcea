#include "services/GFixedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

// A window that asks for a fixed size keeps the size it opens at (no resize
// strip from the window manager), grows when what it shows needs more, and a
// window that does not ask stays resizable.
TEST(FixedDialogs, KeepTheSizeTheyOpenAtAndGrowWithWhatTheyShow)
{
    GFixedDialogs::keepThemFixed();
    QDialog fixedOne(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(&fixedOne);
    auto* text = new QLabel(QStringLiteral("Una línea"), &fixedOne);
    layout->addWidget(text);
    layout->addWidget(new QPushButton(QStringLiteral("Aceptar"), &fixedOne));
    fixedOne.resize(300, 120);
    fixedOne.show();
    settle();
    EXPECT_EQ(fixedOne.minimumSize(), fixedOne.maximumSize());
    EXPECT_EQ(fixedOne.size(), QSize(300, 120));

    text->setText(QStringLiteral("Una\nlínea\ntras\notra\nhasta\nque\nel\ntexto\nno\ncabe\nen\nla\nventana"));
    settle();
    EXPECT_GE(fixedOne.height(), layout->totalMinimumSize().height());
    EXPECT_EQ(fixedOne.minimumSize(), fixedOne.maximumSize());

    QDialog free;
    free.resize(300, 120);
    free.show();
    settle();
    EXPECT_NE(free.minimumSize(), free.maximumSize());
}
