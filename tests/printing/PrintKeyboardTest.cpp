// The print dialog and the preview windows without a mouse.
#include "FocusWalk.h"
#include "TestSupport.h"
#include "WhenModalShows.h"

#include "core/GString.h"
#include "model/wordproc/ETextFormat.h"
#include "printing/CPreview.h"
#include "printing/CPrintInfo.h"
#include "printing/CPrintPreview.h"
#include "printing/CPrintProgress.h"
#include "services/GModalHook.h"
#include "wordproc/CTxText.h"
#include "wordproc/TxTextControl.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kTwoLetterPages = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                         "Primera hoja\\par\\page Segunda hoja\\par}");

void pressKey(QWidget* widget, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

// The windows are shown for real while it lives, instead of being answered by the recorder.
struct ShownForReal {
    ShownForReal() { GModalHook::install(nullptr); }
    ~ShownForReal() { TestSupport::installModalRecorder(); }
};

// The toolbar's commands are Tab stops.
void expectToolbarStops(QToolBar* toolbar)
{
    int buttons = 0;
    for (QAction* action : toolbar->actions())
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action))) {
            EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << action->text().toStdString();
            ++buttons;
        }
    EXPECT_GE(buttons, 5);
}

} // namespace

// Up and Down in the copies box step the number; its arrow buttons, for the mouse, are no stops.
TEST(PrintKeyboard, TheCopiesBoxTakesUpAndDown)
{
    CPrintInfo dialog(2);
    auto* copies = dialog.findChild<QLineEdit*>(QStringLiteral("txtNumCopies"));
    ASSERT_TRUE(copies);
    EXPECT_EQ(copies->text(), QStringLiteral("1"));
    for (const auto& [key, expected] : {std::pair{Qt::Key_Up, "2"}, std::pair{Qt::Key_Up, "3"},
                                        std::pair{Qt::Key_Down, "2"}, std::pair{Qt::Key_Down, "1"},
                                        std::pair{Qt::Key_Down, "1"}}) {
        pressKey(copies, key);
        EXPECT_EQ(copies->text(), QString::fromLatin1(expected));
    }
    for (const char* arrow : {"UpdNumCopiesUp", "UpdNumCopiesDown"}) {
        auto* button = dialog.findChild<QToolButton*>(QString::fromLatin1(arrow));
        ASSERT_TRUE(button) << arrow;
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << arrow;
    }
}

// Tab goes through the print dialog in reading order ("Copias" beside "Currículo", before
// "Etiqueta"); the dialog opens over the window it is opened from, at a size of its own.
TEST(PrintKeyboard, TheDialogReadsInOrderAndOpensOverItsWindow)
{
    QWidget main;
    main.setGeometry(300, 200, 700, 500);
    main.show();
    CPrintInfo dialog(0, QStringLiteral("Oferta Acme"), &main);
    FocusWalk::activate(&dialog);
    dialog.findChild<QWidget*>(QStringLiteral("cboPrinter"))->setFocus();
    const auto chain = FocusWalk::tabChain(&dialog);
    EXPECT_EQ(FocusWalk::readingOrderFaults(chain), QStringList()) << qPrintable(FocusWalk::describe(chain));
    QStringList names;
    for (const auto& stop : chain)
        if (stop.widget)
            names << stop.widget->objectName();
    const qsizetype copies = names.indexOf(QStringLiteral("txtNumCopies"));
    ASSERT_GE(copies, 0) << qPrintable(names.join(QLatin1Char(' ')));
    EXPECT_EQ(names.indexOf(QStringLiteral("chkResume")), copies - 1) << qPrintable(names.join(QLatin1Char(' ')));
    EXPECT_LT(copies, names.indexOf(QStringLiteral("chkCover")));
    EXPECT_LT(copies, names.indexOf(QStringLiteral("chkLabel")));

    // Its size is its own (no resize strip from the window manager under the buttons).
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.size(), dialog.minimumSize());

    const QPoint middle = dialog.frameGeometry().center();
    EXPECT_LE(std::abs(middle.x() - main.geometry().center().x()), 20) << middle.x();
    EXPECT_LE(std::abs(middle.y() - main.geometry().center().y()), 40) << middle.y();
}

// Both previews' commands are reached with Tab and pressed with Return: the exit answers 7.
TEST(PrintKeyboard, ThePreviewsCommandsAreStopsThatReturnPresses)
{
    ShownForReal real;
    CTxText host;
    host.TextControl()->load(kTwoLetterPages, ETextFormat::Rtf, false);
    {
        CPreview window;
        window.Create(0, false, GString::rcString(8600), QIcon(), host.TextControl(), nullptr,
                      GString::rcString(8602), GString::rcString(8603), GString::rcString(8604),
                      GString::rcString(8605), GString::rcString(8601), GString::rcString(2002),
                      GString::rcString(8606), GString::rcString(8607), false, QString());
        auto* toolbar = window.findChild<QToolBar*>();
        ASSERT_TRUE(toolbar);
        expectToolbarStops(toolbar);
        TestSupport::whenModalShows(
            [&](QDialog*) { pressKey(toolbar->widgetForAction(window.Command(7)), Qt::Key_Return); });
        EXPECT_EQ(window.printPreview(), 7);
    }
    {
        CPrintPreview window;
        window.initGUI(kTwoLetterPages, kTwoLetterPages, true);
        auto* toolbar = window.findChild<QToolBar*>();
        ASSERT_TRUE(toolbar);
        expectToolbarStops(toolbar);
        TestSupport::whenModalShows([&](QDialog*) {
            pressKey(toolbar->widgetForAction(window.command(CPrintPreview::Exit)), Qt::Key_Return);
        });
        EXPECT_EQ(window.printPreview(), 7);
    }
}

// The window printed from is disabled while printing: afterwards the keyboard is back where it
// was, so what is typed next is not lost.
TEST(PrintKeyboard, AfterPrintingTheKeyboardIsBackWhereItWas)
{
    QWidget form;
    new QLineEdit(&form); // the window's first box
    auto* box = new QLineEdit(&form);
    box->move(0, 40);
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);
    {
        CPrintProgress progress;
        progress.Create(&form);
        EXPECT_FALSE(form.isEnabled());
        progress.StartPrintingNewTarget(QStringLiteral("Currículo"));
        progress.FinishedPrinting();
    }
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), box);
}
