/*
 * Tests the message and question boxes in two ways. With the modal recorder in place a box is not
 * run: the call returns the preset answer and leaves a record of kind, caption, text and default
 * answer. RealModal takes the recorder away for its lifetime, so the box really opens and a queued
 * action presses its keys or buttons. That action has to end the box, or the modal loop keeps the
 * test waiting. The answers are plain numbers: 1 for OK, 6 for yes and 7 for no.
 */
#include "FocusWalk.h"
#include "TestSupport.h"
#include "controls/HyperLabel.h"
#include "core/GString.h"
#include "dialogs/CHyperMessageBox.h"
#include "dialogs/CHyperYesNoBox.h"
#include "dialogs/CMessageBox.h"
#include "dialogs/GMessageBox.h"
#include "services/GHyperMessageBox.h"
#include "services/GModalHook.h"
#include "services/GPlainBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shows the box for real and lets the action run inside its modal loop.
class RealModal {
public:
    // Has to be created before the box opens: the empty hook lets the box run for real, and the
    // zero timer waits until the box's own event loop picks it up. The destructor puts the
    // recorder back for the code that follows.
    explicit RealModal(std::function<void()> action)
    {
        GModalHook::install({});
        QTimer::singleShot(0, qApp, std::move(action));
    }
    ~RealModal() { TestSupport::installModalRecorder(); }
};

// sendEvent delivers straight to the target before it returns, so the result does not hang on
// which window the desktop holds active. The target gets the release too, so it must still exist
// after a press that closes the box.
void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// The number of lines sets the height the text needs, which lets a test ask for a taller box or
// for the same height again. The bold tags and the "[]" between the parts are markup for the
// label.
QString longText(int lines)
{
    QStringList parts;
    for (int i = 0; i < lines; ++i)
        parts << QStringLiteral("[b]Línea %1[/b] de un mensaje que ocupa su sitio.").arg(i + 1);
    return parts.join(QStringLiteral("[]"));
}

} // namespace

TEST(CHyperYesNoBox, OnlyTheYesButtonAnswersYes)
{
    struct Case {
        const char* what;
        std::function<void(CHyperYesNoBox&)> act;
        qint32 answer;
    };
    const Case cases[] = {
        {"yes button", [](CHyperYesNoBox& b) { b.cmdYes()->click(); }, 6},
        {"Enter on yes", [](CHyperYesNoBox& b) { pressKey(b.focusWidget() ? b.focusWidget() : &b, Qt::Key_Return); }, 6},
        {"no button", [](CHyperYesNoBox& b) { b.cmdNo()->click(); }, 7},
        {"Esc", [](CHyperYesNoBox& b) { pressKey(&b, Qt::Key_Escape); }, 7},
        {"close box", [](CHyperYesNoBox& b) { b.close(); }, 7},
    };
    for (const auto& c : cases) {
        // A fresh box for each case, so that no answer or focus is left over from the one before.
        CHyperYesNoBox box;
        RealModal modal([&] { c.act(box); });
        EXPECT_EQ(box.getAnswer(QStringLiteral("Pregunta"), QStringLiteral("¿Seguro?")), c.answer) << c.what;
        EXPECT_FALSE(box.isVisible()) << c.what;
    }
}

// Enter presses the default button: yes unless the question asks for no (one
// whose yes discards or replaces data). Each box tells the modal hook the answer
// Enter gives, so that the callers' own tests can check their questions.
TEST(YesNoQuestions, EnterGivesTheDefaultAnswer)
{
    using GPlainBox::Icon;
    const QString k = QStringLiteral("Prueba"), c = QStringLiteral("Título"), t = QStringLiteral("¿Seguro?");
    struct Case {
        const char* what;
        std::function<int()> ask;
        int enter;
    };
    const Case cases[] = {
        {"yes or no", [&] { return GPlainBox::askYesNo(k, Icon::Question, c, t); }, 6},
        {"yes or no, yes by default", [&] { return GPlainBox::askYesNo(k, Icon::Question, c, t, EDefaultAnswer::Yes); }, 6},
        {"yes or no, no by default", [&] { return GPlainBox::askYesNo(k, Icon::Warning, c, t, EDefaultAnswer::No); }, 7},
        {"yes, no or cancel", [&] { return GPlainBox::askYesNoCancel(k, Icon::Question, c, t); }, 6},
        {"OK or cancel", [&] { return GPlainBox::askOkCancel(k, Icon::Information, c, t); }, 1},
        {"rich yes or no", [&] { return int(GHyperMessageBox::getYesOrNo(c, t)); }, 6},
        {"rich yes or no, no by default", [&] { return int(GHyperMessageBox::getYesOrNo(c, t, EDefaultAnswer::No)); }, 7},
    };
    for (const auto& q : cases) {
        // Cleared for each question, so that entry 0 below belongs to this one.
        TestSupport::modalRequests().clear();
        // This first call runs under the recorder and returns without showing a box; its answer
        // does not matter here, just the default it announces. The second call below opens the box
        // and checks that Enter really gives that same number.
        q.ask();
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u) << q.what;
        EXPECT_EQ(TestSupport::modalRequests()[0].defaultAnswer, q.enter) << q.what;

        // Made after the recorded call, since it takes the recorder away. It goes out of scope at
        // the end of the round, so the next question is recorded again.
        RealModal modal([] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            pressKey(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        EXPECT_EQ(q.ask(), q.enter) << q.what;
    }
}

TEST(CHyperYesNoBox, CaptionsComeFromTheStringTable)
{
    TestSupport::modalRequests().clear();
    CHyperYesNoBox box;
    TestSupport::setModalAnswer(6);
    EXPECT_EQ(box.getAnswer(QStringLiteral("Borrar"), QStringLiteral("[b]¿Borro el envío?[/b]")), 6);
    // A preset 0 is neither yes nor no, and getAnswer turns it into 7: a question that got no yes
    // counts as a no.
    TestSupport::setModalAnswer(0);
    EXPECT_EQ(box.getAnswer(QStringLiteral("Borrar"), QStringLiteral("¿Borro?")), 7);
    EXPECT_EQ(box.windowTitle(), GString::rcString(8700));
    EXPECT_EQ(box.cmdYes()->text(), QStringLiteral("Sí"));
    EXPECT_EQ(box.cmdNo()->text(), QStringLiteral("No"));
    // The caption passed by the caller goes into the label's header, while the window title stays
    // string 8700. The box was used twice, so these lines see the second texts.
    EXPECT_EQ(box.hblMessage()->HeaderCaption(), QStringLiteral("Borrar"));
    EXPECT_EQ(box.hblMessage()->Caption(), QStringLiteral("¿Borro?"));
    ASSERT_EQ(TestSupport::modalRequests().size(), 2u);
    EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("CHyperYesNoBox"));
    EXPECT_EQ(TestSupport::modalRequests()[0].caption, QStringLiteral("Borrar"));
}

TEST(GHyperMessageBox, ShowMsgWaitsForOk)
{
    TestSupport::modalRequests().clear();
    GHyperMessageBox::ShowMsg(QStringLiteral("Aviso"), QStringLiteral("[list][*]uno[*]dos[/list]"));
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("CHyperMessageBox"));
    TestSupport::setModalAnswer(7);
    EXPECT_EQ(GHyperMessageBox::getYesOrNo(QStringLiteral("Aviso"), QStringLiteral("¿Sí?")), 7);
    // Back to 0, because the preset answer is shared and would otherwise reach later tests.
    TestSupport::setModalAnswer(0);

    CHyperMessageBox box;
    RealModal modal([&] { box.cmdOK()->click(); });
    box.ShowMessage(QStringLiteral("Aviso"), QStringLiteral("Hecho."));
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.cmdOK()->text(), GString::rcString(5005));
}

TEST(GMessageBox, OneSharedBoxCaptionedWithTheTitleOrTheProduct)
{
    TestSupport::modalRequests().clear();
    // An empty title falls back to string 8700, the same text the yes/no box has as its window
    // title.
    GMessageBox::ShowMessage(QStringLiteral("Uno"), QString());
    CMessageBox* first = GMessageBoxTesting::sharedBox();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), GString::rcString(8700));
    GMessageBox::ShowMessage(QStringLiteral("Dos"), QStringLiteral("Envíos"));
    // The same pointer means that the second message reused the box, so its title had to be
    // replaced as well.
    EXPECT_EQ(GMessageBoxTesting::sharedBox(), first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Envíos"));
    ASSERT_EQ(TestSupport::modalRequests().size(), 2u);
    EXPECT_EQ(TestSupport::modalRequests()[1].kind, QStringLiteral("CMessageBox"));
    EXPECT_EQ(TestSupport::modalRequests()[1].caption, QStringLiteral("Envíos"));
    EXPECT_EQ(TestSupport::modalRequests()[1].text, QStringLiteral("Dos"));
}

TEST(CMessageBox, GrowsForANewHeightOnly)
{
    CMessageBox box;
    // The recorder is still in place, so ShowMessage lays out the box and returns without waiting
    // for OK. This allows several messages in a row with a look at the geometry after each.
    box.ShowMessage(QStringLiteral("Corto."), QString());
    const QRect shortGeometry = box.geometry();

    box.ShowMessage(longText(12), QString());
    const QRect tall = box.geometry();
    EXPECT_GT(tall.height(), shortGeometry.height());
    // Everything stays inside the window, the button below the label.
    EXPECT_LE(box.hblMessage()->geometry().bottom(), box.cmdOK()->geometry().top());
    EXPECT_LE(box.cmdOK()->geometry().bottom(), box.height());
    EXPECT_TRUE(box.hblMessage()->allTextDisplayed());

    // The same height again: the window is neither moved nor resized.
    box.move(tall.topLeft() + QPoint(7, 5));
    const QRect moved = box.geometry();
    // The new title shows that this call did update the box, yet the shift by (7, 5) survives: an
    // equal height leaves a window where the user put it.
    box.ShowMessage(longText(12), QStringLiteral("Otra vez"));
    EXPECT_EQ(box.geometry(), moved);

    // A longer text grows it again and centres it anew.
    box.ShowMessage(longText(20), QString());
    EXPECT_GT(box.height(), moved.height());
    EXPECT_NE(box.geometry().topLeft(), moved.topLeft());

    // Created last, since the calls above rely on the recorder to return at once.
    RealModal modal([&] { box.cmdOK()->click(); });
    box.ShowMessage(QStringLiteral("Cierra"), QString());
    EXPECT_FALSE(box.isVisible());
}

// One yes/no box everywhere: every question shows "Sí" and "No" in the same order,
// left to right and in Tab order, whole, with the default the question asks for.
TEST(YesNoQuestions, EveryBoxShowsSiAndNoInOneOrder)
{
    using GPlainBox::Icon;
    const QString k = QStringLiteral("Prueba"), c = QStringLiteral("Borrar entrada"), t = QStringLiteral("¿Seguro?");
    struct Case {
        const char* what;
        std::function<int()> ask;
        const char* byDefault;
    };
    const Case cases[] = {
        {"plain, yes by default", [&] { return GPlainBox::askYesNo(k, Icon::Question, c, t); }, "Sí"},
        {"plain, no by default", [&] { return GPlainBox::askYesNo(k, Icon::Warning, c, t, EDefaultAnswer::No); }, "No"},
        {"plain with cancel", [&] { return GPlainBox::askYesNoCancel(k, Icon::Question, c, t); }, "Sí"},
        {"rich, yes by default", [&] { return int(GHyperMessageBox::getYesOrNo(c, t)); }, "Sí"},
        {"rich, no by default", [&] { return int(GHyperMessageBox::getYesOrNo(c, t, EDefaultAnswer::No)); }, "No"},
    };
    // The first box sets the order and the others are compared with it, so the test asks for one
    // common order without saying which.
    QString firstOrder;
    for (const auto& q : cases) {
        SCOPED_TRACE(q.what);
        RealModal modal([&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            // QApplication::focusWidget() follows the active window, so the Tab check below needs
            // the box to be active.
            QApplication::setActiveWindow(box);
            QPushButton* yes = nullptr;
            QPushButton* no = nullptr;
            for (QPushButton* b : box->findChildren<QPushButton*>()) {
                // The ampersand marks a shortcut letter and is not shown, so it is taken out
                // before comparing.
                const QString text = b->text().remove(QLatin1Char('&'));
                if (text == QStringLiteral("Sí"))
                    yes = b;
                else if (text == QStringLiteral("No"))
                    no = b;
            }
            ASSERT_TRUE(yes && no);
            // Mapped to the box, because x() alone is relative to the button's parent and the two
            // parents may differ.
            const int yesLeft = yes->mapTo(box, QPoint()).x();
            const int noLeft = no->mapTo(box, QPoint()).x();
            const QString order = yesLeft < noLeft ? QStringLiteral("Sí No") : QStringLiteral("No Sí");
            if (firstOrder.isEmpty())
                firstOrder = order;
            EXPECT_EQ(order, firstOrder);
            QPushButton* expected = QString::fromUtf8(q.byDefault) == QStringLiteral("Sí") ? yes : no;
            EXPECT_TRUE(expected->isDefault());
            // Tab goes the way the buttons read.
            QPushButton* left = yesLeft < noLeft ? yes : no;
            QPushButton* right = left == yes ? no : yes;
            left->setFocus(Qt::TabFocusReason);
            pressKey(left, Qt::Key_Tab);
            // With a cancel button present this also shows that it does not come between yes and
            // no in the Tab order.
            EXPECT_EQ(QApplication::focusWidget(), right);
            for (QPushButton* b : {yes, no})
                EXPECT_GE(b->contentsRect().width(), b->fontMetrics().horizontalAdvance(b->text()) + 8);
            // Pictures are saved just when the variable names a folder; the case "plain with
            // cancel" becomes yesno-plain-with-cancel.png.
            if (const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR"); !dir.isEmpty())
                box->grab().save(dir + QStringLiteral("/yesno-%1.png").arg(QString::fromLatin1(q.what).replace(' ', '-')));
            // Ends the modal loop, so that q.ask() below can return.
            box->close();
        });
        q.ask();
    }
}

// Return on either button of a question presses that button, whichever is the default.
TEST(YesNoQuestions, ReturnOnAButtonPressesThatButton)
{
    for (const EDefaultAnswer byDefault : {EDefaultAnswer::Yes, EDefaultAnswer::No}) {
        // Opens one new question and hands its Tab chain to the visitor while the box is up. The
        // walk gets this function rather than a box, because a Return that works closes the box it
        // was pressed in.
        const auto open = [byDefault](const FocusWalk::Visit& visit) {
            RealModal modal([&] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_TRUE(box);
                FocusWalk::activate(box);
                visit(FocusWalk::tabChain(box));
                // A visit that did not close the box would leave getYesOrNo waiting, so it is
                // closed here.
                if (box->isVisible())
                    box->close();
            });
            GHyperMessageBox::getYesOrNo(QStringLiteral("Borrar entrada"), QStringLiteral("¿Seguro?"), byDefault);
        };
        // An empty list means no fault; the number printed on failure tells which default was in
        // use.
        EXPECT_EQ(FocusWalk::returnPressFaults(open), QStringList()) << int(byDefault);
    }
}
