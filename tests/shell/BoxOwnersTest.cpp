#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "dialogs/GMessageBox.h"
#include "dispatch/CDispatchesModel.h"
#include "editor/CPageSetupDisplayer.h"
#include "editor/EditorTab.h"
#include "mail/CAttachments.h"
#include "mail/CEmailView.h"
#include "mail/EEmailFormat.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GModelHost.h"
#include "services/GHyperMessageBox.h"
#include "services/GModalHook.h"
#include "services/GPlainBox.h"
#include "shell/CGreetingsConfView.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/CPersonalInfoEditor.h"
#include "shell/UEditorPanel.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CWizard.h"
#include "wordproc/TxTextControl.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What a box showed of itself while it was open.
struct SeenBox {
    QString route;
    QString kind;
    QString title;
    QString parents;
    bool aboveOwner = false;  // the window system keeps it above the owner
    bool modal = false;
    bool windowModal = false; // modal to its owner alone
    bool activeModal = false;
    bool active = false;
};

// Lets every box of the program show for real; once one is open it notes who
// owns it and whether it is modal, in front and active, then closes it as Esc does.
class RealBoxes {
public:
    RealBoxes()
    {
        GModalHook::install([this](const GModalHook::Request& r) {
            m_kind = r.kind;
            return GModalHook::kShowBox;
        });
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(5);
    }
    ~RealBoxes() { TestSupport::installModalRecorder(); }

    // The route that opens the next boxes and the window they belong to.
    void expect(const QString& route, QWidget* owner)
    {
        m_route = route;
        m_owner = owner;
        m_kind.clear();
    }

    std::vector<SeenBox> seen;

private:
    void poll()
    {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            m_waited = 0;
            return;
        }
        // The activation comes from the window system, a moment after the box shows.
        if (QApplication::activeWindow() != box && ++m_waited < 200)
            return;
        m_waited = 0;
        SeenBox s{m_route, m_kind, box->windowTitle()};
        for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
            s.parents += QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
        const QWindow* ownerWindow = m_owner ? m_owner->window()->windowHandle() : nullptr;
        for (const QWindow* w = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr; w;
             w = w->transientParent())
            s.aboveOwner = s.aboveOwner || (ownerWindow && w == ownerWindow);
        s.modal = box->isModal() || box->windowModality() != Qt::NonModal;
        s.windowModal = box->windowModality() == Qt::WindowModal;
        s.activeModal = QApplication::activeModalWidget() == box;
        s.active = QApplication::activeWindow() == box;
        seen.push_back(s);
        box->reject();
    }

    QTimer m_timer;
    QString m_route;
    QString m_kind;
    QPointer<QWidget> m_owner;
    int m_waited = 0;
};

void activate(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

// Runs the step from the event loop, as a timer or a late signal opens a box:
// the box then finds its owner by itself.
void fromTimer(const std::function<void()>& step)
{
    bool done = false;
    QTimer::singleShot(0, [&] {
        step();
        done = true;
    });
    for (int i = 0; i < 2000 && !done; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void typeKey(QWidget* box, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

} // namespace

// Every message, question and dialog opens above the window it belongs to,
// modal to it and active: from the start-up, the career-log wizard, the options, the
// editor, its page set-up and the mail window, called from the window's own
// controls or from a timer.
TEST(BoxOwners, EveryBoxOpensAboveItsWindowModalAndActive)
{
    SpanishMainWindow w;
    RealBoxes boxes;
    activate(w.view);
    struct Route {
        QString name;
        std::function<QWidget*()> open; // shows the owner, active; none: the route cannot run here
        std::function<void()> ask;
        bool parented = true; // false: a dialog whose maker names no owner, kept above it all the same
    };
    QPointer<QWidget> wizardForm;
    std::shared_ptr<CPersonalInfoController> wizard;
    QPointer<CEmailView> mail;
    TxTextControl* resume = nullptr;
    const auto careerLogWizard = [&]() -> QWidget* {
        CPersonalInfoEditor::run(*w.model->careerLog(), 50); // the profile
        wizard = std::dynamic_pointer_cast<CPersonalInfoController>(
            w.model->careerLog()->getActive()->WizardController());
        wizardForm = wizard ? wizard->WizardContainer()->form() : nullptr;
        if (wizardForm)
            activate(wizardForm);
        return wizardForm;
    };
    const auto mainWindow = [&]() -> QWidget* {
        activate(w.view);
        return w.view;
    };
    const auto editor = [&]() -> QWidget* {
        w.model->Dispatches()->newTolvanterDispatch(QStringLiteral("{\\rtf1\\ansi Curr\\'edculum\\par}"),
                                                    QStringLiteral("Oferta Vigo"));
        w.presenter->setState(24);
        auto* panel = dynamic_cast<UEditorPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(24).get());
        if (!panel)
            return nullptr;
        resume = panel->findChild<EditorTab*>(QStringLiteral("resumeEditorTab"))->TxText();
        return mainWindow();
    };
    const auto mailWindow = [&]() -> QWidget* {
        mail = new CEmailView;
        CEmailBody body;
        body.ContentType = 1;
        body.AsciiBody = QStringLiteral("Adjunto mi currículo.");
        mail->Display(std::make_shared<CAttachments>(), QString(), QStringLiteral("ana@example.com"),
                      QStringLiteral("Candidatura"), body, QStringLiteral("Enviar"), QString());
        activate(mail);
        return mail;
    };
    const Route routes[] = {
        {QStringLiteral("start-up: a message of the career log"), mainWindow,
         [] { GModelHost::tellUser(QStringLiteral("Bitácora"), QStringLiteral("Se ha restaurado la copia.")); }},
        {QStringLiteral("start-up: a question of the career log"), mainWindow,
         [] { GModelHost::askUser(QStringLiteral("Bitácora"), QStringLiteral("¿Empezar una nueva?")); }},
        {QStringLiteral("wizard: typing past the profile's limit"), careerLogWizard,
         [&] {
             auto* profile = wizardForm->findChild<QPlainTextEdit*>(QStringLiteral("txtProfile"));
             ASSERT_NE(profile, nullptr);
             profile->setFocus();
             profile->setPlainText(QString(1900, QLatin1Char('a')));
             profile->moveCursor(QTextCursor::End);
             typeKey(profile, Qt::Key_B, QStringLiteral("b"));
         }},
        {QStringLiteral("wizard: a rich message from a timer"), careerLogWizard,
         [] { GHyperMessageBox::ShowMsg(QStringLiteral("Aviso"), QStringLiteral("Texto")); }},
        {QStringLiteral("wizard: a rich question from a timer"), careerLogWizard,
         [] { GHyperMessageBox::getYesOrNo(QStringLiteral("Pregunta"), QStringLiteral("¿Seguir?")); }},
        {QStringLiteral("wizard: the growing message"), careerLogWizard,
         [] { GMessageBox::ShowMessage(QStringLiteral("Texto")); }},
        {QStringLiteral("options: the letter heading's notice"), mainWindow,
         [&] {
             CGreetingsConfView notice(w.view);
             notice.queryModifyAddressingOptions();
         }},
        {QStringLiteral("editor: quitting with a changed document"), editor,
         [&] {
             resume->setFocus();
             typeKey(resume, Qt::Key_X, QStringLiteral("x"));
             w.view->close();
         }},
        {QStringLiteral("printing: the page set-up"), mainWindow,
         [&] {
             CPageSetupDisplayer setup;
             setup.exe();
         }},
        {QStringLiteral("mail: a message without a recipient"), mailWindow, [&] { mail->sendByUser(); }},
        {QStringLiteral("wizard: a dialog that names no owner"), careerLogWizard,
         [] {
             QDialog dialog;
             dialog.exec();
         },
         false},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name.toStdString());
        const size_t before = boxes.seen.size();
        QWidget* owner = route.open();
        ASSERT_NE(owner, nullptr);
        boxes.expect(route.name, owner);
        fromTimer(route.ask);
        ASSERT_GT(boxes.seen.size(), before) << "no box showed";
        for (size_t i = before; i < boxes.seen.size(); ++i) {
            const SeenBox& s = boxes.seen[i];
            SCOPED_TRACE((s.kind + QLatin1Char(' ') + s.title + QStringLiteral(", in") + s.parents).toStdString());
            EXPECT_EQ(s.windowModal, route.parented);
            EXPECT_TRUE(s.aboveOwner);
            EXPECT_TRUE(s.modal);
            EXPECT_TRUE(s.activeModal);
            EXPECT_TRUE(s.active);
        }
        if (wizard) // the next route opens it afresh
            wizard->silentClose();
        wizard.reset();
        QCoreApplication::processEvents();
    }
    delete mail.data();
}

namespace {

// Runs an event loop, as the program does, until the condition holds or the time
// is up (milliseconds).
void waitFor(const std::function<bool()>& done, int limit)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= limit)
            loop.quit();
    });
    poll.start(5);
    loop.exec();
}

// Every box shows for real while it lives.
struct RealBoxesOnly {
    RealBoxesOnly()
    {
        GModalHook::install([](const GModalHook::Request&) { return GModalHook::kShowBox; });
    }
    ~RealBoxesOnly() { TestSupport::installModalRecorder(); }
};

// The box that opens next, as it is when it shows, then closed as Esc does.
struct ShownBox {
    bool shown = false;
    QPointer<QDialog> box;
    QRect geometry;
    const QWindow* transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* activeWindow = nullptr;
    QWidget* parent = nullptr;
};

ShownBox nextBox(const std::function<void()>& ask, const std::function<void(QDialog*)>& whileOpen = {})
{
    ShownBox seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || seen.box)
            return;
        seen.shown = true;
        seen.box = box;
        seen.geometry = box->frameGeometry();
        seen.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        seen.modality = box->windowModality();
        seen.activeWindow = QApplication::activeWindow();
        seen.parent = box->parentWidget();
        if (whileOpen)
            whileOpen(box);
        if (seen.box)
            seen.box->reject();
    });
    poll.start(5);
    fromTimer(ask);
    return seen;
}

} // namespace

// With the compose window and the main window open, a box raised by one of them
// stands over that window alone, the other one active or not; neither becomes its parent.
TEST(BoxOwners, ABoxBelongsToTheWindowThatRaisedItNotTheActiveOne)
{
    SpanishMainWindow w;
    RealBoxesOnly boxes;
    auto* mail = new CEmailView;
    CEmailBody body;
    body.ContentType = 1;
    body.AsciiBody = QStringLiteral("Adjunto mi currículo.");
    mail->Display(std::make_shared<CAttachments>(), QString(), QString(), QStringLiteral("Candidatura"), body,
                  QStringLiteral("Enviar"), QString());
    activate(mail);
    activate(w.view);
    ASSERT_EQ(QApplication::activeWindow(), w.view);
    const ShownBox fromMail = nextBox([&] { mail->sendByUser(); }); // no recipient
    ASSERT_TRUE(fromMail.shown);
    EXPECT_EQ(fromMail.transientParent, mail->windowHandle());
    EXPECT_EQ(fromMail.modality, Qt::WindowModal);
    EXPECT_EQ(fromMail.parent, nullptr);

    activate(mail);
    ASSERT_EQ(QApplication::activeWindow(), mail);
    const ShownBox fromMain = nextBox([&] {
        CGreetingsConfView notice(w.view);
        notice.queryModifyAddressingOptions();
    });
    ASSERT_TRUE(fromMain.shown);
    EXPECT_EQ(fromMain.transientParent, w.view->windowHandle());
    EXPECT_EQ(fromMain.modality, Qt::WindowModal);
    delete mail;
}

// A box a finished job raises while the person types in another window waits
// until typing pauses, and then leaves the keyboard where it is.
TEST(BoxOwners, ABoxNobodyAskedForWaitsForTypingToPauseAndLeavesTheKeyboard)
{
    SpanishMainWindow w;
    RealBoxesOnly boxes;
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Correo"));
    activate(&owner);
    QLineEdit typed;
    activate(&typed);
    typed.setFocus();
    ASSERT_EQ(QApplication::activeWindow(), &typed);
    // A few keys, the last one the moment the job ends.
    int keysLeft = 6;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (keysLeft-- <= 0)
            return keys.stop();
        typeKey(&typed, Qt::Key_A, QStringLiteral("a"));
    });
    keys.start(100);
    bool typingWhenShown = true;
    QWidget* focusWhenShown = nullptr;
    QTimer::singleShot(250, [&] {
        const ShownBox seen = nextBox(
            [&] { GPlainBox::show(QStringLiteral("job"), GPlainBox::Icon::Information, QStringLiteral("Correo"),
                                  QStringLiteral("Enviado."), &owner); },
            [&](QDialog*) {
                typingWhenShown = keysLeft > 0;
                // The window system's answer to a new window comes a moment later.
                waitFor([] { return false; }, 100);
                focusWhenShown = QApplication::focusWidget();
                EXPECT_EQ(QApplication::activeWindow(), &typed);
            });
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.transientParent, owner.windowHandle());
    });
    waitFor([&] { return keysLeft <= 0 && focusWhenShown; }, 6000);
    EXPECT_FALSE(typingWhenShown);
    EXPECT_EQ(focusWhenShown, &typed);
    EXPECT_EQ(typed.text(), QStringLiteral("aaaaaa"));
}

// A box the stack owns keeps no parent: the window it stands over may go while it
// runs, and nothing is deleted twice.
TEST(BoxOwners, AStackBoxOutlivesTheWindowItStoodOver)
{
    RealBoxesOnly boxes;
    auto* owner = new QWidget;
    activate(owner);
    QPointer<QWidget> gone(owner);
    const ShownBox seen = nextBox(
        [&] { GPlainBox::show(QStringLiteral("job"), GPlainBox::Icon::Information, QStringLiteral("Aviso"),
                              QStringLiteral("Texto"), owner); },
        [&](QDialog* box) {
            EXPECT_EQ(box->parentWidget(), nullptr);
            delete gone.data();
            QCoreApplication::processEvents();
        });
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.box == nullptr); // closed and gone with its stack frame
    EXPECT_TRUE(gone.isNull());
}

// The wizard's questions open centred on the wizard wherever it stands, not on the screen.
TEST(BoxOwners, TheWizardsQuestionsOpenCentredOnTheWizard)
{
    SpanishMainWindow w;
    RealBoxesOnly boxes;
    CPersonalInfoEditor::run(*w.model->careerLog(), 50);
    auto wizard = std::dynamic_pointer_cast<CPersonalInfoController>(
        w.model->careerLog()->getActive()->WizardController());
    ASSERT_TRUE(wizard);
    QWidget* form = wizard->WizardContainer()->form();
    activate(form);
    form->move(0, 0);
    QCoreApplication::processEvents();
    const QPoint centre = form->frameGeometry().center();
    struct Question {
        const char* name;
        std::function<void()> ask;
    };
    const Question questions[] = {
        {"Borrar", [&] { GHyperMessageBox::getYesOrNo(QStringLiteral("Borrar"), QStringLiteral("¿Borrar?"),
                                                      EDefaultAnswer::No, form); }},
        {"Comprobar dirección",
         [&] { GHyperMessageBox::ShowMsg(QStringLiteral("ana@"), QStringLiteral("No es válida."), form); }},
        {"a plain question", [&] { GPlainBox::askYesNo(QStringLiteral("q"), GPlainBox::Icon::Question,
                                                      QStringLiteral("Pregunta"), QStringLiteral("¿Seguir?"), form); }},
    };
    for (const Question& q : questions) {
        const ShownBox seen = nextBox(q.ask);
        ASSERT_TRUE(seen.shown) << q.name;
        EXPECT_LE((seen.geometry.center() - centre).manhattanLength(), 30) << q.name;
    }
    wizard->silentClose();
}
