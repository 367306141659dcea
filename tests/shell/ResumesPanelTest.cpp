/*
 * Drives the résumés panel inside a whole main window: its two tabs, the résumé list with its
 * preview, and the questions asked before a résumé is closed or deleted. Most tests make dispatch
 * folders on disk, bring the panel up with state 18, act on the list or the model, and then check
 * the folders, the open dispatch and the questions. Modal questions go through one global hook,
 * which Answers takes over for its lifetime and then gives back to the common recorder. A few
 * tests need no main window and check a calculation or the viewer alone.
 */
#include "FocusWalk.h"
#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "controls/HyperLabel.h"
#include "core/GVariant.h"
#include "shell/CResumeManager.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "NullNewDispatchRun.h"
#include "dispatch/INewDispatchController.h"
#include "controls/CWindowTree.h"
#include "controls/IWindowLeaf.h"
#include "widgets/html/HtmlView.h"
#include "services/CRegistry.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UResumeViewer.h"
#include "shell/UResumesPanel.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

// Answers each kind of question as the test says (no by default) and records them in order.
struct Answers {
    // Keyed by the request's kind. It is looked up at the moment of asking, so a test can change
    // an answer between two steps.
    std::map<QString, int> byKind;
    // Grows until the test clears it; tests clear it just before the step whose questions they
    // want to compare.
    QStringList asked;
    QStringList texts;
    std::map<QString, int> defaults; // the answer Enter gives, by kind
    Answers()
    {
        // The hook holds this object's address, so the destructor must replace it before the
        // object goes.
        GModalHook::install([this](const GModalHook::Request& r) {
            asked << r.kind;
            texts << r.text;
            defaults[r.kind] = r.defaultAnswer;
            const auto it = byKind.find(r.kind);
            // 7 is No and 6 is Yes, so a question the test did not foresee is refused.
            return it == byKind.end() ? 7 : it->second;
        });
    }
    ~Answers() { TestSupport::installModalRecorder(); }
};

// A main window with short ways to the parts these tests use. The methods look the parts up on
// each call and keep nothing.
struct ResumesWindow : SpanishMainWindow {
    UResumesPanel* panel() const
    {
        // Panel 18 is the résumés panel. The cast gives null if another kind of panel stands
        // there.
        return dynamic_cast<UResumesPanel*>(presenter->PanelsPresenter()->Panels()->Panel(18).get());
    }
    CDispatchesModel& dispatches() const { return *model->Dispatches(); }
    UResumeViewer* viewer() const { return panel()->ManageTab()->ResumeViewer(); }
    // A dispatch folder made the way the program makes one, left open.
    void make(const QString& name) const
    {
        // The name goes into the RTF text as it is, so it should hold no backslash or brace; it is
        // also the name of the dispatch and of its folder. As each new dispatch is left open, the
        // last one made is the active one.
        dispatches().newTolvanterDispatch(QStringLiteral("{\\rtf1\\ansi Curr\\'edculum de ") + name + QStringLiteral("}"),
                                          name);
    }
};

// Every file and folder under the folder, for comparing before and after.
QStringList tree(const QString& folder)
{
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    // QDirIterator promises no order, so the paths are sorted to make two lists comparable.
    all.sort();
    return all;
}

// Reads from the disk, not from the model, so it shows what was really saved. The folder and the
// file share the name, as in Uno/Uno.ini. A file that cannot be opened gives an empty text.
QString iniOf(const QString& name)
{
    QFile file(GApp::DispatchPath() + name + QLatin1Char('/') + name + QStringLiteral(".ini"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// A modeless window of a wizard run; it leaves the tree when unloaded.
class Leaf : public IWindowLeaf {
public:
    // Set when the leaf is added and dropped in unload(), so the leaf keeps its tree alive for as
    // long as it belongs to it.
    std::shared_ptr<CWindowTree> tree;
    QWidget window{nullptr, Qt::Window};
    // Counts the times the tree has shown the window, which tells a second showing from the first.
    int shown = 0;
    void addedToTree(const std::shared_ptr<CWindowTree>& Sender) override { tree = Sender; }
    void beforeShow(CWindowTree&) override {}
    void afterShow(CWindowTree&) override { ++shown; }
    void removedFromTree(CWindowTree&) override {}
    QWidget* LeafWindow() override { return &window; }
    void unload()
    {
        window.hide();
        // The local copy keeps the tree alive through removeLeaf(), whatever happens to the member
        // meanwhile.
        if (auto t = tree)
            t->removeLeaf(this);
        tree.reset();
    }
};

// A new-dispatch run that only has its two windows.
class WindowsOnlyRun : public NullNewDispatchRun {
public:
    // The test holds these leaves through the run, so they survive being unloaded and can be added
    // to the tree again.
    std::shared_ptr<Leaf> wizard = std::make_shared<Leaf>();
    std::shared_ptr<Leaf> help = std::make_shared<Leaf>();
    std::shared_ptr<IWindowLeaf> WizardLeaf() const override { return wizard; }
    std::shared_ptr<IWindowLeaf> HelpLeaf() const override { return help; }
    bool IsRunning() const override { return true; }
};

} // namespace

TEST(ResumesPanel, TheNewDispatchWizardsWindowsKeepTheMainWindowWaiting)
{
    ResumesWindow w;
    WindowsOnlyRun run;
    // The model's signal is sent by hand, so the panel's answer to it is tested without a real
    // wizard.
    emit w.dispatches().beforeRunningWizard(&w.dispatches(), &run);
    EXPECT_EQ(run.wizard->shown, 1);
    EXPECT_EQ(run.help->shown, 1);
    EXPECT_TRUE(w.view->Deactivated());
    // Help shown again after the user closed it goes back into the tree.
    run.help->unload();
    EXPECT_TRUE(w.view->Deactivated()) << "the step window still shows";
    // Only the help leaf was unloaded, so only its count goes on, from 1 to 2.
    emit w.dispatches().beforeRedisplayingHelpWindow(&w.dispatches(), &run);
    EXPECT_EQ(run.help->shown, 2);
    run.help->unload();
    run.wizard->unload();
    // The main window comes back only when the last of the two windows has left the tree.
    EXPECT_FALSE(w.view->Deactivated());
}

TEST(ResumesPanel, PreviewZoomFollowsTheScreenWidth)
{
    // Each limit belongs to the lower step: 640 still gives 35 and 641 gives 45; likewise at 800
    // and 1024. Above 1024 the zoom stays at 75.
    const std::pair<int, int> cases[] = {{640, 35}, {641, 45}, {800, 45}, {801, 60}, {1024, 60}, {1025, 75}, {1920, 75}};
    for (const auto& [width, zoom] : cases)
        EXPECT_EQ(CManageResumesTab::getResumePreviewZoom(width), zoom) << width;
}

TEST(ResumesPanel, AsksWhetherToSaveTheOpenResumeBeforeItIsClosed)
{
    ResumesWindow w;
    ASSERT_NE(w.panel(), nullptr);
    struct Case {
        int answer;
        bool saved;
    };
    // 7 answers No and 6 Yes. Either way the dispatch ends up closed; only the saved file differs.
    for (const Case c : {Case{7, false}, Case{6, true}}) {
        Answers answers;
        answers.byKind[QStringLiteral("UResumesPanel.saveBeforeClose")] = c.answer;
        w.make(QStringLiteral("Uno"));
        // This is the unsaved change that brings up the question, and its date is what the ini
        // file is searched for afterwards.
        w.dispatches().Active()->setPrintDate(QStringLiteral("20240202"));
        // Questions asked while the dispatch was being made do not count.
        answers.asked.clear();
        w.dispatches().closeIfOpenDispatch();
        EXPECT_EQ(answers.asked, QStringList{QStringLiteral("UResumesPanel.saveBeforeClose")}) << c.answer;
        EXPECT_EQ(iniOf(QStringLiteral("Uno")).contains(QStringLiteral("printed=20240202")), c.saved) << c.answer;
        EXPECT_EQ(w.dispatches().Active()->DispatchType(), dtNone) << c.answer;
        // Both passes use the name "Uno", so the folder must go before the next one makes it
        // again.
        QDir(GApp::DispatchPath() + QStringLiteral("Uno")).removeRecursively();
    }

    // Closing the main window asks too, naming the résumé (a label sheet was picked).
    TestSupport::installModalRecorder();
    TestSupport::modalRequests().clear();
    w.make(QStringLiteral("Dos"));
    // One more than the present id, so the value is sure to differ and the résumé counts as
    // changed.
    w.dispatches().Active()->setLabelId(w.dispatches().Active()->LabelId() + 1);
    w.view->close();
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests().front().text,
              QStringLiteral("¿Quieres guardar los cambios en el currículo Dos antes de cerrarlo?"));
}

TEST(ResumesPanel, TheListLoadsOnlyWhenItsTabIsShown)
{
    ResumesWindow w;
    w.make(QStringLiteral("Uno"));
    // State 18 attaches the résumés panel; the list's tab is 0 and the create tab is 1.
    w.presenter->setState(18);
    EXPECT_EQ(w.panel()->CurrentTab(), 1) << "opens on the create tab";
    EXPECT_TRUE(w.viewer()->resumeNames().isEmpty()) << "attached on the create tab: not loaded";
    EXPECT_TRUE(w.panel()->CreateTab()->browser()->plainText().contains(QStringLiteral("currículo")));
    w.panel()->setCurrentTab(0);
    EXPECT_EQ(w.viewer()->resumeNames(), QStringList{QStringLiteral("Uno")});
    w.make(QStringLiteral("Dos"));
    // Leaving for another state and coming back attaches the panel anew, this time with the list's
    // tab already chosen.
    w.presenter->setState(6);
    w.presenter->setState(18);
    EXPECT_EQ(w.viewer()->resumeNames().size(), 2) << "attached on the manage tab: loaded again";
}

TEST(ResumesPanel, TheCommandsChooseTheTabThroughItsProperty)
{
    ResumesWindow w;
    w.presenter->setState(18);
    for (const int tab : {0, 1, 0}) {
        // As the résumés commands set it, by the property's name.
        ASSERT_TRUE(w.panel()->setProperty("CurrentTab", tab));
        EXPECT_EQ(w.panel()->CurrentTab(), tab);
    }
}

TEST(ResumesPanel, OpeningAResumeSavesTheOpenOneAndShowsTheEditor)
{
    ResumesWindow w;
    w.make(QStringLiteral("Uno"));
    // Made last, "Dos" is the open one, and it gets the unsaved change below.
    w.make(QStringLiteral("Dos"));
    w.dispatches().Active()->setPrintDate(QStringLiteral("20240303"));
    Answers answers;
    w.presenter->setState(18);
    w.panel()->setCurrentTab(0);
    w.viewer()->editResume(QStringLiteral("Uno"));
    EXPECT_TRUE(answers.asked.isEmpty()) << "saved without a question";
    // The date reaching the disk shows that "Dos" was saved before "Uno" took its place.
    EXPECT_TRUE(iniOf(QStringLiteral("Dos")).contains(QStringLiteral("printed=20240303")));
    EXPECT_EQ(w.dispatches().Active()->Name(), QStringLiteral("Uno"));
    // State 24 is the editor's.
    EXPECT_EQ(w.presenter->State(), 24);

    // With nothing open, nothing is saved first.
    w.dispatches().Active()->CloseDispatch();
    w.presenter->setState(18);
    // The double click is sent as the viewer's own signal, so the way from there to the opened
    // dispatch is covered without a mouse.
    emit w.viewer()->OnResumeDblClick(QStringLiteral("Dos"), QString());
    EXPECT_EQ(w.dispatches().Active()->Name(), QStringLiteral("Dos"));
}

TEST(ResumesPanel, DeletionIsConfirmedAndGoesOnlyThroughTheNameCheck)
{
    ResumesWindow w;
    w.make(QStringLiteral("Dos"));
    w.make(QStringLiteral("Uno"));
    // A folder beside the dispatch folder, where the name "../fuera" would lead if it were simply
    // appended to the path.
    QDir().mkpath(GApp::DispatchPath() + QStringLiteral("../fuera"));
    w.presenter->setState(18);
    w.panel()->setCurrentTab(0);
    int externalChanges = 0;
    QObject::connect(&w.dispatches(), &CDispatchesModel::ExternalChange, [&] { ++externalChanges; });
    Answers answers;
    // The viewer's question is answered Yes, so a refused name is refused by the check and not by
    // the user's answer.
    answers.byKind[QStringLiteral("UResumeViewer.delete")] = 6;

    // Names that are no plain folder names remove nothing anywhere.
    const QString root = QDir(GApp::DispatchPath() + QStringLiteral("..")).absolutePath();
    // Taken from the parent folder, so a loss outside the dispatch folder would show as well.
    const QStringList before = tree(root);
    // The parent, no name at all, a nested path and a folder next door. With an empty name the
    // path would be the dispatch folder itself.
    for (const QString& bad : {QStringLiteral(".."), QString(), QStringLiteral("a/b"), QStringLiteral("../fuera")}) {
        EXPECT_FALSE(w.viewer()->deleteResume(bad)) << qPrintable(bad);
        EXPECT_EQ(tree(root), before) << qPrintable(bad);
    }
    EXPECT_EQ(externalChanges, 0);

    // Another résumé: only the viewer's question, then it is gone and the model told.
    answers.asked.clear();
    EXPECT_TRUE(w.viewer()->deleteResume(QStringLiteral("Dos")));
    EXPECT_EQ(answers.asked, QStringList{QStringLiteral("UResumeViewer.delete")});
    // The question names the résumé it will delete.
    ASSERT_FALSE(answers.texts.isEmpty());
    EXPECT_TRUE(answers.texts.last().contains(QStringLiteral("«Dos»"))) << qPrintable(answers.texts.last());
    EXPECT_FALSE(QDir(GApp::DispatchPath() + QStringLiteral("Dos")).exists());
    // Counted once for each deletion that went through; the refused names above left it at 0.
    EXPECT_EQ(externalChanges, 1);
    EXPECT_EQ(w.viewer()->resumeNames(), QStringList{QStringLiteral("Uno")});

    // The open résumé: asked first; No keeps it.
    answers.asked.clear();
    EXPECT_FALSE(w.viewer()->deleteResume(QStringLiteral("Uno")));
    // The order matters: first the general question, then the one for the open résumé. The second
    // has no answer set, so it gets No.
    EXPECT_EQ(answers.asked, (QStringList{QStringLiteral("UResumeViewer.delete"), QStringLiteral("UResumesPanel.deleteOpen")}));
    // Enter deletes nothing.
    EXPECT_EQ(answers.defaults[QStringLiteral("UResumeViewer.delete")], 7);
    EXPECT_EQ(answers.defaults[QStringLiteral("UResumesPanel.deleteOpen")], 7);
    EXPECT_TRUE(QDir(GApp::DispatchPath() + QStringLiteral("Uno")).exists());
    EXPECT_EQ(w.dispatches().Active()->Name(), QStringLiteral("Uno"));

    // Yes saves and closes it before its folder goes.
    answers.byKind[QStringLiteral("UResumesPanel.deleteOpen")] = 6;
    // Two things must both hold: the folder is gone and the model has no dispatch open that would
    // still point to it.
    EXPECT_TRUE(w.viewer()->deleteResume(QStringLiteral("Uno")));
    EXPECT_FALSE(QDir(GApp::DispatchPath() + QStringLiteral("Uno")).exists());
    EXPECT_EQ(w.dispatches().Active()->DispatchType(), dtNone);
    EXPECT_EQ(externalChanges, 2);
    EXPECT_TRUE(QDir(GApp::DispatchPath() + QStringLiteral("../fuera")).exists());
}

// The list by keys alone: Down moves the selection and the focus stays in the list; Supr
// asks as "Borrar" does, and after either answer the keyboard is in the list on a
// résumé; with nothing chosen "Borrar" cannot be pressed and Supr asks nothing.
TEST(ResumesPanel, TheListKeepsTheFocusAndSuprDeletesAsBorrar)
{
    ResumesWindow w;
    for (const char* name : {"Uno", "Dos", "Tres"})
        w.make(QString::fromLatin1(name));
    // With no résumé open, deleting asks the viewer's question alone, which the steps below count
    // on.
    w.dispatches().Active()->CloseDispatch();
    w.presenter->setState(18);
    w.panel()->setCurrentTab(0);
    FocusWalk::activate(w.view);
    auto* list = w.viewer()->findChild<QTreeWidget*>();
    ASSERT_TRUE(list);
    auto* erase = w.viewer()->findChild<QToolButton*>(QStringLiteral("cmdDelete"));
    ASSERT_TRUE(erase);
    // The focused widget is looked up again for the release, since the press may have moved the
    // focus. The events are then processed so that delayed selection and focus changes are done
    // before the checks.
    const auto press = [&](int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &up);
        QApplication::processEvents();
    };
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The keys go to whatever has the focus, so the rest means nothing unless the list has it.
    ASSERT_EQ(QApplication::focusWidget(), list);
    Answers answers;
    // Nothing chosen yet (the keyboard is on the week's heading): nothing to delete.
    EXPECT_TRUE(w.viewer()->selectedName().isEmpty());
    EXPECT_FALSE(erase->isEnabled());
    press(Qt::Key_Delete);
    EXPECT_TRUE(answers.asked.isEmpty()) << qPrintable(answers.texts.join(QLatin1Char('|')));

    const QStringList names = w.viewer()->resumeNames();
    ASSERT_EQ(names.size(), 3);
    // The first Down goes from the heading to names.at(0), the second to names.at(1).
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), list) << "a moved selection keeps the focus";
    EXPECT_EQ(w.viewer()->selectedName(), names.at(1));
    EXPECT_TRUE(erase->isEnabled());

    struct Step {
        int answer;
        QString deleted;
        QString after;  // the résumé the keyboard is on afterwards
    };
    // With the names A, B and C and the keyboard on B: No leaves it on B; Yes deletes B and moves
    // to C; Yes deletes C, the last row, and falls back to A.
    const Step steps[] = {{7, QString(), names.at(1)}, {6, names.at(1), names.at(2)}, {6, names.at(2), names.at(0)}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.answer);
        answers.byKind[QStringLiteral("UResumeViewer.delete")] = step.answer;
        answers.asked.clear();
        press(Qt::Key_Delete);
        EXPECT_EQ(answers.asked, QStringList{QStringLiteral("UResumeViewer.delete")});
        // In the No step the deleted name is empty, which no résumé has, so the check holds there
        // without a special case.
        EXPECT_EQ(w.viewer()->resumeNames().contains(step.deleted), false);
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(w.viewer()->selectedName(), step.after);
    }

    // The last one gone: an empty list, "Borrar" off, Supr silent.
    answers.asked.clear();
    // The Yes of the last step still stands, so this press deletes the one résumé left.
    press(Qt::Key_Delete);
    ASSERT_TRUE(w.viewer()->resumeNames().isEmpty());
    EXPECT_FALSE(erase->isEnabled());
    answers.asked.clear();
    press(Qt::Key_Delete);
    // click() does nothing on a disabled button, so neither way of deleting may ask.
    erase->click();
    EXPECT_TRUE(answers.asked.isEmpty());
}

TEST(ResumesPanel, TheFoldedInstructionsStayFoldedInTheNextRun)
{
    SpanishMainWindow w;
    {
        // This tab is destroyed at the end of the block, before the next one is made, so the
        // folded state can reach the second tab only through what was stored.
        CManageResumesTab tab;
        tab.loadTab();
        // 1 means the instructions are shown and 2 that they are folded. The caption offers the
        // opposite: "Ocultar" while shown, "Ver" while folded.
        EXPECT_EQ(tab.InstructionsState(), 1);
        EXPECT_TRUE(tab.hlbToggle()->Caption().contains(QStringLiteral("Ocultar instrucciones")));
        tab.toggleInstructions();
        EXPECT_EQ(tab.InstructionsState(), 2);
        EXPECT_TRUE(tab.hlbInstructions()->Collapsed());
    }
    CManageResumesTab next;
    next.loadTab();
    EXPECT_EQ(next.InstructionsState(), 2);
    EXPECT_TRUE(next.hlbToggle()->Caption().contains(QStringLiteral("Ver instrucciones")));
    EXPECT_TRUE(next.hlbInstructions()->Collapsed());

    // Instructions set by a command unfold them; the toggle keeps its caption until clicked.
    next.setInstructions(QStringLiteral("Imprimir"), QStringLiteral("Elige el currículo que quieres imprimir."));
    EXPECT_FALSE(next.hlbInstructions()->Collapsed());
    EXPECT_EQ(next.hlbInstructions()->HeaderCaption(), QStringLiteral("Imprimir"));
    EXPECT_EQ(next.InstructionsState(), 2);
    EXPECT_TRUE(next.hlbToggle()->Caption().contains(QStringLiteral("Ver instrucciones")));
}

// The commands that open, print or e-mail a résumé from the list say on the
// list what to do, each with its own header.
TEST(ResumesPanel, TheOpenPrintAndMailCommandsShowTheirInstructions)
{
    ResumesWindow w;
    w.make(QStringLiteral("Uno"));
    for (const char* header : {"Abrir", "Imprimir", "Emiliar"}) {
        SCOPED_TRACE(header);
        CResumeManager command;
        // The command takes its header first and its text second, and exe() brings both to the
        // manage tab. The panel is not opened by the test beforehand.
        command.Create(GVariant::array({QLatin1String(header), QStringLiteral("Elige un currículo de la lista.")}));
        command.exe();
        EXPECT_EQ(w.panel()->ManageTab()->hlbInstructions()->HeaderCaption(), QLatin1String(header));
        EXPECT_FALSE(w.panel()->ManageTab()->hlbInstructions()->Collapsed());
    }
}

TEST(ResumesPanel, AgeGroupsCountFromTheStartOfTheWeek)
{
    // 16 December 2026 is a Wednesday, so its week starts on Monday the 14th. The 14th is in group
    // 0, Sunday the 13th in 1, Monday the 7th still in 1, and the 6th and anything older in 2.
    const QDateTime wednesday(QDate(2026, 12, 16), QTime(12, 0));
    const std::pair<QDate, int> cases[] = {{QDate(2026, 12, 16), 0}, {QDate(2026, 12, 14), 0}, {QDate(2026, 12, 13), 1},
                                           {QDate(2026, 12, 7), 1},  {QDate(2026, 12, 6), 2},  {QDate(2025, 1, 1), 2}};
    for (const auto& [day, group] : cases)
        EXPECT_EQ(UResumeViewer::ageGroup(QDateTime(day, QTime(9, 0)), wednesday), group) << qPrintable(day.toString());
}

TEST(ResumesPanel, Screenshot)
{
    // Makes a picture for people to look at; without a folder to put it in the test is skipped.
    const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    ResumesWindow w;
    w.view->show();
    w.view->resize(1100, 720);
    // Letters outside ASCII are written as RTF hex escapes, such as \'ed for í, so the text does
    // not depend on the encoding of the source.
    const QString resume = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20"
        "{\\fs36\\b Ana Mar\\'eda Ruiz G\\'f3mez\\par}"
        "Calle Mayor, 12, 28013 Madrid \\'b7 600 123 456 \\'b7 ana.ruiz@example.com\\par\\par"
        "{\\fs26\\b Perfil\\par}"
        "Ingeniera industrial con seis a\\'f1os de experiencia en mejora de procesos y calidad.\\par\\par"
        "{\\fs26\\b Experiencia profesional\\par}"
        "{\\b 2019\\'962025  Responsable de calidad, Acme Industrial}\\par "
        "Redujo un 20 % los defectos de la l\\'ednea de montaje.\\par\\par"
        "{\\fs26\\b Formaci\\'f3n\\par}"
        "Grado en Ingenier\\'eda Industrial, Universidad Polit\\'e9cnica de Madrid\\par}");
    for (const char* name : {"Administrativo Madrid", "Contable Acme", "Jefa de proyecto"})
        w.dispatches().newTolvanterDispatch(resume, QString::fromUtf8(name));
    // Closed first, so the list is shown with no résumé open.
    w.dispatches().Active()->CloseDispatch();
    w.presenter->setState(18);
    w.panel()->setCurrentTab(0);
    // One round of events can post others, for layout and painting, so several rounds run before
    // the picture is taken.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    w.view->resize(1100, 720);
    w.viewer()->select(QStringLiteral("Contable Acme"));
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(w.view->grab().save(QDir(dir).filePath(QStringLiteral("issue-29-resumes.png"))));
}

// The list gives the names the room they need, up to half the viewer; the rest is the preview's.
TEST(ResumeViewerList, NamesGetTheWidthTheyNeedUpToHalfTheViewer)
{
    QTemporaryDir folder;
    // Empty folders are enough: the list takes its names from the folders. The second name is
    // long, so that it needs more room than a narrow viewer can give.
    for (const char* name : {"Oferta Moncayo Bosque", "Candidatura espontánea Talleres Moncayo"})
        QDir(folder.path()).mkdir(QString::fromUtf8(name));
    UResumeViewer viewer;
    UResumeViewer::Texts texts;
    texts.lastModified = QStringLiteral("Modificado por última vez");
    texts.thisWeek = QStringLiteral("Esta semana");
    viewer.setTexts(texts);
    viewer.setLook(true, 1, 200, 10);
    viewer.load(folder.path());
    auto* list = viewer.findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    // Half the viewer is 650, 500 and 210 pixels. In the first two the names must fit whole; in
    // the last only the limit is checked.
    struct Case { int viewerWidth; bool namesFit; };
    for (const Case c : {Case{1300, true}, Case{1000, true}, Case{420, false}}) {
        SCOPED_TRACE(c.viewerWidth);
        viewer.resize(c.viewerWidth, 600);
        viewer.show();
        QApplication::processEvents();
        EXPECT_LE(list->width(), c.viewerWidth / 2);
        // The cast is needed because QTreeView makes sizeHintForColumn() protected while its base
        // class has it public. The call is virtual, so the tree's own measure is still used.
        if (c.namesFit)
            EXPECT_GE(list->columnWidth(0), static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(0));
    }
}

// Esc on the quit question (a résumé with changes open) cancels the quit and
// changes nothing: the résumé chosen in "Gestionar Currículos" stays chosen, its
// commands on and its preview shown.
TEST(ResumesPanel, EscOnTheQuitQuestionKeepsTheChosenResume)
{
    ResumesWindow w;
    w.make(QStringLiteral("Uno"));
    w.make(QStringLiteral("Dos"));
    w.dispatches().Active()->setPrintDate(QStringLiteral("20240202")); // "Dos" open, changed
    w.presenter->setState(18);
    w.panel()->setCurrentTab(0);
    FocusWalk::activate(w.view);
    auto* list = w.viewer()->findChild<QTreeWidget*>();
    auto* edit = w.viewer()->findChild<QToolButton*>(QStringLiteral("cmdEdit"));
    auto* erase = w.viewer()->findChild<QToolButton*>(QStringLiteral("cmdDelete"));
    ASSERT_TRUE(list && edit && erase);
    w.viewer()->select(QStringLiteral("Uno"));
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(w.viewer()->selectedName(), QStringLiteral("Uno"));
    ASSERT_TRUE(edit->isEnabled() && erase->isEnabled());
    auto* preview = w.viewer()->findChild<QScrollArea*>()->widget();
    // Kept as an image, so that afterwards the preview can be compared pixel by pixel.
    const QImage before = preview->grab().toImage();
    ASSERT_FALSE(before.isNull());

    // The real question, closed with Esc as a person does.
    QStringList asked;
    // kShowBox lets the real box open in place of a ready answer, so that Esc goes through the
    // dialog itself. The hook writes to a local list and must be replaced before the test ends.
    GModalHook::install([&](const GModalHook::Request& r) {
        asked << r.kind;
        return GModalHook::kShowBox;
    });
    QTimer esc;
    // close() does not return while the question is open, so the key has to come from a timer that
    // fires inside the box's own event loop.
    QObject::connect(&esc, &QTimer::timeout, [] {
        QWidget* box = QApplication::activeModalWidget();
        // The timer also fires before the box is up; those ticks do nothing and the next one tries
        // again.
        if (!box || !box->isVisible())
            return;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : box, &up);
    });
    esc.start(5);
    // False means that the window refused to close, which is the cancelled quit.
    EXPECT_FALSE(w.view->close());
    esc.stop();
    TestSupport::installModalRecorder();
    // Refreshes still waiting from the cancelled close run now, so a selection or preview lost
    // late would be seen below.
    QApplication::processEvents();
    EXPECT_EQ(asked, QStringList{QStringLiteral("UResumesPanel.saveBeforeClose")});
    EXPECT_EQ(w.viewer()->selectedName(), QStringLiteral("Uno"));
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(erase->isEnabled());
    EXPECT_EQ(preview->grab().toImage(), before) << "the preview changed";
}
