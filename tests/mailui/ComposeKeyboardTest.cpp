// The compose window and the choice of how to send, without a mouse.
#include "FocusWalk.h"
#include "MailUiFixture.h"

#include "mail/CEmailType.h"
#include "mail/CEmailView.h"
#include "services/GModalHook.h"
#include "WhenModalShows.h"
#include "mail/UEmailField.h"
#include "wordproc/TxTextControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<CEmailView> composeWindowTo(const QString& to)
{
    auto* view = new CEmailView;
    CEmailBody body;
    body.ContentType = 3;
    body.HtmlBody = QStringLiteral("<p>Estimados señores:</p>");
    view->Display(std::make_shared<CAttachments>(), to, QStringLiteral("ana@example.com"),
                  QStringLiteral("Candidatura"), body, QStringLiteral("Enviar"), QString());
    QApplication::setActiveWindow(view);
    QApplication::processEvents();
    return view;
}

void pressPaneKey(QWidget* window, bool shift)
{
    const QKeySequence wanted = shift ? QKeySequence(Qt::SHIFT | Qt::Key_F6) : QKeySequence(Qt::Key_F6);
    for (QShortcut* shortcut : window->findChildren<QShortcut*>())
        if (shortcut->key() == wanted) {
            emit shortcut->activated();
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no shortcut " << wanted.toString().toStdString();
}

// The recipient's box inside the address field.
QWidget* recipientBox(CEmailView* view)
{
    for (QWidget* w = view->efTo()->nextInFocusChain(); w && view->efTo()->isAncestorOf(w); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->focusProxy())
            return w;
    return nullptr;
}

} // namespace

using ComposeKeyboard = MailUiTest;

// The window opens where the person types first: the recipient while there is none, else
// the message. In the message Tab is typed; F6 goes out to the buttons and Shift+F6 back.
TEST_F(ComposeKeyboard, TheKeyboardStartsWhereToTypeAndF6LeavesTheMessage)
{
    QPointer<CEmailView> empty = composeWindowTo(QString());
    ASSERT_TRUE(empty);
    QWidget* focused = empty->focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(empty->efTo()->isAncestorOf(focused)) << focused->metaObject()->className();
    delete empty.data();

    QPointer<CEmailView> view = composeWindowTo(QStringLiteral("empresa@example.org"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->focusWidget(), view->txView());
    view->txView()->setFocus();
    pressPaneKey(view, false);
    EXPECT_EQ(QApplication::focusWidget(), view->sendButton()) << "the buttons follow the message";
    pressPaneKey(view, true);
    EXPECT_EQ(QApplication::focusWidget(), view->txView());
    pressPaneKey(view, true);
    EXPECT_EQ(QApplication::focusWidget(), view->txtFrom())
        << "the address boxes, from their first: " << FocusWalk::describe(QApplication::focusWidget()).toStdString();
    // From "Para" F6 goes to the message, then to the buttons.
    QWidget* to = recipientBox(view);
    ASSERT_TRUE(to);
    to->setFocus();
    pressPaneKey(view, false);
    EXPECT_EQ(QApplication::focusWidget(), view->txView());
    pressPaneKey(view, false);
    EXPECT_EQ(QApplication::focusWidget(), view->sendButton());

    // Return presses the focused button, as Space does: "Cerrar" closes the window.
    auto* close = view->findChild<QToolButton*>(QStringLiteral("cancel"));
    ASSERT_TRUE(close);
    close->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(close, &enter);
    QApplication::processEvents();
    EXPECT_TRUE(!view || !view->isVisible());
    delete view.data();
}

// The choice of how to send opens on the way chosen, the one Return takes.
TEST_F(ComposeKeyboard, TheSendingWayOpensOnTheChosenOne)
{
    CEmailType dialog;
    EXPECT_EQ(dialog.focusWidget(), dialog.option(dialog.chosenFormat()));
    EXPECT_TRUE(dialog.option(dialog.chosenFormat())->isChecked());
}

// Whatever closes the window ("Cerrar", Esc, the close box or Alt+F4), what was typed is
// dropped only after a question whose Enter keeps writing; with nothing typed it closes at once.
TEST_F(ComposeKeyboard, ClosingAfterTypingAsksFirstAndEnterKeepsWriting)
{
    struct Typing {
        const char* what;
        std::function<void(CEmailView*)> type;
    };
    const Typing typings[] = {
        {"nothing", [](CEmailView*) {}},
        {"address", [](CEmailView* v) { QTest::keyClicks(v->txtFrom(), QStringLiteral("x")); }},
        {"recipient", [](CEmailView* v) { QTest::keyClicks(recipientBox(v), QStringLiteral("rrhh@acme.es")); }},
        {"subject", [](CEmailView* v) { QTest::keyClicks(v->txtSubject(), QStringLiteral(" urgente")); }},
        {"message", [](CEmailView* v) { QTest::keyClicks(v->txView(), QStringLiteral("Un saludo.")); }},
    };
    struct Way {
        const char* name;
        std::function<void(CEmailView*)> close;
    };
    const Way ways[] = {
        {"Cerrar", [](CEmailView* v) {
             auto* button = v->findChild<QToolButton*>(QStringLiteral("cancel"));
             button->setFocus();
             QTest::keyClick(button, Qt::Key_Return);
         }},
        {"Esc", [](CEmailView* v) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", [](CEmailView* v) { v->close(); }},
    };
    for (const Typing& typing : typings)
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(typing.what) + " / " + way.name);
            const bool typed = std::string(typing.what) != "nothing";
            for (const int answer : {7, 6}) {
                QPointer<CEmailView> view = composeWindowTo(QStringLiteral("empresa@example.org"));
                ASSERT_TRUE(view);
                typing.type(view);
                EXPECT_EQ(view->HasTypedChanges(), typed);
                const QString typedText = view->txView()->toPlainText();
                requests.clear();
                answers[QStringLiteral("CEmailView.dropTyped")] = answer;
                way.close(view);
                QApplication::processEvents();
                if (!typed) {
                    EXPECT_TRUE(requests.empty());
                    EXPECT_FALSE(view && view->isVisible());
                    delete view.data();
                    break;
                }
                ASSERT_EQ(requestsOf(QStringLiteral("CEmailView.dropTyped")), 1);
                EXPECT_EQ(requests.back().defaultAnswer, 7) << "Enter keeps writing";
                EXPECT_TRUE(requests.back().text.contains(QStringLiteral("seguir escribiendo")));
                ASSERT_TRUE(view);
                EXPECT_EQ(view->isVisible(), answer == 7) << answer;
                if (answer == 7)
                    EXPECT_EQ(view->txView()->toPlainText(), typedText);
                delete view.data();
            }
        }
}

// "Cancelar" in the choice of how to send cancels the whole send.
TEST_F(ComposeKeyboard, TheSendingWayHasACancelThatCancelsTheSend)
{
    GModalHook::install(nullptr);
    CEmailType dialog;
    ASSERT_TRUE(dialog.cancelButton());
    TestSupport::whenModalShows([&](QDialog*) {
        dialog.cancelButton()->setFocus();
        QTest::keyClick(dialog.cancelButton(), Qt::Key_Space);
    });
    EXPECT_EQ(dialog.getEmailType(), emailFormatNone);
}
