// The compose window and the choice of how to send, without a mouse.
#include "MailUiFixture.h"

#include "mail/CEmailType.h"
#include "mail/CEmailView.h"
#include "mail/UEmailField.h"
#include "wordproc/TxTextControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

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
    EXPECT_EQ(QApplication::focusWidget(), view->sendButton()) << "the toolbar comes first";
    pressPaneKey(view, true);
    EXPECT_EQ(QApplication::focusWidget(), view->txView());
    pressPaneKey(view, true);
    pressPaneKey(view, true);
    EXPECT_EQ(QApplication::focusWidget(), view->txtFrom()) << "the address boxes, from their first";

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
