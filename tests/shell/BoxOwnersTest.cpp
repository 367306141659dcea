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
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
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
    bool reachesOwner = false; // the owner is among its parents
    bool aboveOwner = false;   // the window system keeps it above the owner
    bool modal = false;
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
        for (QWidget* w = box->parentWidget(); w; w = w->parentWidget()) {
            s.reachesOwner = s.reachesOwner || w == m_owner;
            s.parents += QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
        }
        const QWindow* ownerWindow = m_owner ? m_owner->window()->windowHandle() : nullptr;
        for (const QWindow* w = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr; w;
             w = w->transientParent())
            s.aboveOwner = s.aboveOwner || (ownerWindow && w == ownerWindow);
        s.modal = box->isModal() || box->windowModality() != Qt::NonModal;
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
// modal and active: from the start-up, the career-log wizard, the options, the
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
            EXPECT_EQ(s.reachesOwner, route.parented);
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
