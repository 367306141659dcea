// The command table's items run their commands on the document in front.
#include "EditorFixture.h"
#include "TestFiles.h"

#include "../shell/SpanishMainWindow.h"

#include "editor/CEditorPanelToolbarPresenter.h"
#include "editor/CPageSetupDisplayer.h"
#include "editor/CPendingEditorCommand.h"
#include "editor/CToolbarAction.h"
#include "editor/CTxTextFormat.h"
#include "editor/GEditorCommandClasses.h"
#include "editor/GEditorCommands.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UEditorPanel.h"

#include "services/GApp.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabWidget>

namespace {

// The program's command classes, registered before the window builds its bars
// (another test may have put stand-ins in their place).
struct CommandClasses {
    CommandClasses() { GEditorCommandClasses::install(); }
};

struct EditorWindow : CommandClasses, SpanishMainWindow {
    EditorWindow()
    {
        writeDispatch(QStringLiteral("Ventas"), QStringLiteral("{\\rtf1\\ansi CV de Ana}"),
                      QStringLiteral("{\\rtf1\\ansi Carta de Ana}"));
        model->Dispatches()->setActive(QStringLiteral("Ventas"));
    }
    UEditorPanel* panel() const
    {
        return dynamic_cast<UEditorPanel*>(presenter->PanelsPresenter()->Panels()->Panel(24).get());
    }
    void showTab(int index) { panel()->findChild<QTabWidget*>()->setCurrentIndex(index); }
    // Runs the item as a pick of the menu bar of the given tab would.
    void run(EditorTab* tab, qint32 id)
    {
        const auto entry = tab->presenter()->entry(CEditorPanelToolbarPresenter::MenuBar, id);
        ASSERT_TRUE(entry) << id;
        entry->Command()->exe();
    }
};

// Classes that other parts of the program bring (printing, mail, full screen).
const char* const NotOurs[] = {"CPageSetupDisplayer", "CPrintPreviewer", "CDispatchPrinter", "CDispatchEmailer",
                               "CFullScreenToggler"};

} // namespace

TEST(EditorCommandWiring, EveryEditingCommandOfTheTableIsBuilt)
{
    EditorWindow w;
    EditorTab* tab = w.panel()->resumeEditor();
    for (const EditorCommand& row : GEditorCommands::commandTable()) {
        if (row.command.isEmpty() || row.command == QLatin1String("-") || !row.maps.contains(QLatin1Char('M')))
            continue;
        bool ours = true;
        for (const char* other : NotOurs)
            ours = ours && row.command != QLatin1String(other);
        if (!ours)
            continue;
        const auto entry = tab->presenter()->entry(CEditorPanelToolbarPresenter::MenuBar, row.id);
        ASSERT_TRUE(entry) << row.id;
        EXPECT_FALSE(GEditorCommands::isPending(entry->Command())) << row.id << " " << row.command.toStdString();
    }
}

TEST(EditorCommandWiring, CommandsWorkOnTheTabInFront)
{
    EditorWindow w;
    EditorTab* resume = w.panel()->resumeEditor();
    EditorTab* cover = w.panel()->coverLetterEditor();
    w.showTab(1);
    // The editing commands act on the document in front whichever bar holds
    // them; the formatting commands on their own tab's document.
    w.run(resume, 1206);   // select all
    w.run(resume, 1808);   // upper case
    EXPECT_EQ(resume->TxText()->wholeText().trimmed(), QStringLiteral("CV de Ana"));
    w.run(cover, 1808);
    EXPECT_EQ(cover->TxText()->wholeText().trimmed(), QStringLiteral("CARTA DE ANA"));
    EXPECT_EQ(resume->TxText()->wholeText().trimmed(), QStringLiteral("CV de Ana"));
    w.run(cover, 1201);    // undo
    EXPECT_EQ(cover->TxText()->wholeText().trimmed(), QStringLiteral("Carta de Ana"));

    w.run(cover, 1301);
    EXPECT_EQ(cover->TxText()->viewMode(), 0);
    w.run(cover, 1302);
    EXPECT_EQ(cover->TxText()->viewMode(), 2);
}

TEST(EditorCommandWiring, CopyFormatPaintsOnReleaseAndEscapeDropsIt)
{
    EditorWindow w;
    EditorTab* tab = w.panel()->resumeEditor();
    TxTextControl* text = tab->TxText();
    text->setSelStart(0);
    text->setSelLength(2);
    text->setFontBold(true);          // "CV" bold
    text->setSelStart(6);
    text->setSelLength(3);            // "Ana"
    EXPECT_FALSE(text->fontBold());
    text->setSelStart(0);
    text->setSelLength(2);
    w.run(tab, 1995);
    const auto painter = std::dynamic_pointer_cast<CTxTextFormat>(w.panel()->TxTextFormat());
    ASSERT_TRUE(painter);
    EXPECT_TRUE(painter->isPending());
    EXPECT_EQ(tab->MousePointer(), 99);

    text->setSelStart(6);
    text->setSelLength(3);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(text->viewport(), &release);
    text->setSelStart(6);
    text->setSelLength(3);
    EXPECT_TRUE(text->fontBold());
    EXPECT_FALSE(painter->isPending());
    EXPECT_EQ(tab->MousePointer(), 0);

    // Escape: nothing waits, a later click changes nothing.
    text->setSelStart(0);
    text->setSelLength(2);
    w.run(tab, 1995);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(text, &escape);
    EXPECT_FALSE(painter->isPending());
    text->setSelStart(3);
    text->setSelLength(2);   // "de"
    QApplication::sendEvent(text->viewport(), &release);
    text->setSelStart(3);
    text->setSelLength(2);
    EXPECT_FALSE(text->fontBold());
}

TEST(EditorCommandWiring, OneFullScreenItemAtATimeLeadsInAndOut)
{
    EditorWindow w;
    w.view->show();
    w.presenter->setState(24);
    auto* p = w.panel()->resumeEditor()->presenter();
    using Bar = CEditorPanelToolbarPresenter::Bar;
    // What the user sees when the toolbar refreshes and the View menu opens.
    const auto refresh = [&] {
        p->updateBar(Bar::Toolbar);
        QAction* view = p->control(Bar::MenuBar, 1300);
        ASSERT_TRUE(view && view->menu());
        emit view->menu()->aboutToShow();
    };
    const auto shown = [&](Bar bar) {
        QStringList ids;
        for (qint32 id : {1306, 1307})
            if (QAction* a = p->control(bar, id); a && a->isVisible() && a->isEnabled())
                ids << QString::number(id);
        return ids.join(QLatin1Char(' '));
    };
    const struct Step {
        const char* name;
        Bar pickIn;
        qint32 pick;
        bool fullScreen;
        const char* offered;
    } steps[] = {
        {"in from the toolbar", Bar::Toolbar, 1306, true, "1307"},
        {"out from the View menu", Bar::MenuBar, 1307, false, "1306"},
        {"in from the View menu", Bar::MenuBar, 1306, true, "1307"},
        {"out from the toolbar", Bar::Toolbar, 1307, false, "1306"},
    };
    refresh();
    EXPECT_EQ(shown(Bar::Toolbar), QStringLiteral("1306"));
    EXPECT_EQ(shown(Bar::MenuBar), QStringLiteral("1306"));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        QAction* control = p->control(s.pickIn, s.pick);
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->isVisible() && control->isEnabled());
        control->trigger();
        EXPECT_EQ(w.presenter->FullScreenMode(), s.fullScreen);
        refresh();
        EXPECT_EQ(shown(Bar::Toolbar), QString::fromLatin1(s.offered));
        EXPECT_EQ(shown(Bar::MenuBar), QString::fromLatin1(s.offered));
    }
}

TEST(EditorCommandWiring, PageSetUpGoesWithPrintAndPreviewAndReachesBothDocuments)
{
    EditorWindow w;
    auto* p = w.panel()->resumeEditor()->presenter();
    p->updateBar(CEditorPanelToolbarPresenter::MenuBar);
    // One rule for the three: with or without a printer they are usable alike.
    for (qint32 id : {1015, 1009, 1008}) {
        QAction* item = p->control(CEditorPanelToolbarPresenter::MenuBar, id);
        ASSERT_TRUE(item) << id;
        EXPECT_TRUE(item->isEnabled()) << id;
    }
    // The set-up runs whether or not a printer is installed (the jobs then go to a PDF file).
    CPageSetupDisplayer setUp([](CPageSetupDisplayer::Page& page, QWidget*) {
        page.left = page.right = 1134;
        page.top = 851;
        return true;
    });
    setUp.exe();
    for (EditorTab* tab : {w.panel()->resumeEditor(), w.panel()->coverLetterEditor()}) {
        EXPECT_EQ(tab->TxText()->page().left, 1134);
        EXPECT_EQ(tab->TxText()->page().right, 1134);
        EXPECT_EQ(tab->TxText()->page().top, 851);
    }
}

// A picture of the editor after a few commands, for a person to look at;
// written only when BM_SCREENSHOT_DIR names a folder.
TEST(EditorCommandWiring, PictureAfterCommands)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    EditorWindow w;
    w.view->resize(1100, 760);
    w.view->show();
    w.presenter->setState(24);
    EditorTab* tab = w.panel()->resumeEditor();
    TxTextControl* text = tab->TxText();
    text->setSelStart(0);
    text->setSelLength(2);
    text->setForeColor(16711680);
    text->setTextBackgroundColor(65535);
    text->setSelStart(text->wholeText().size());
    text->setSelLength(0);
    text->setSelText(QStringLiteral("\nVentas y atención al cliente"));
    w.run(tab, 1890);
    text->setSelStart(text->wholeText().size());
    text->setSelLength(0);
    text->setSelText(QStringLiteral("\n"));
    text->tableInsert(3, 4, -1);
    text->setTableGridLines(true);
    for (int k = 0; k < 10; ++k)
        QApplication::processEvents();
    EXPECT_TRUE(w.view->grab().save(QDir(folder).filePath(QStringLiteral("editor-after-commands.png"))));
}

namespace {

// What a person can see change after a command: the document, the selection,
// the view, the clipboard, the copy-format pointer, the window's full-screen
// mode, the files of the data folder.
struct EditorState {
    QString rtf;
    int selStart = 0, selLength = 0, viewMode = 0;
    bool controlChars = false, gridLines = false, fullScreen = false;
    QString clipboard;
    int pointer = 0;
    QMap<QString, QByteArray> files;
    bool operator==(const EditorState&) const = default;
};

// Every command control of a bar, drop-down and sub-menu items included.
void commandsOf(const QList<QAction*>& actions, QList<QAction*>& out)
{
    for (QAction* a : actions) {
        if (a->isSeparator() || CEditorPanelToolbarPresenter::controlId(a) == 0)
            continue;
        if (a->menu())
            commandsOf(a->menu()->actions(), out);
        else
            out << a;
    }
}

} // namespace

// Every enabled item of the editor's menu bar, toolbar and pop-up menu changes
// something a person sees or opens a window or message; none does nothing.
TEST(EditorCommandWiring, EveryEnabledCommandShowsWhatItDid)
{
    TestSupport::installModalRecorder();
    TestSupport::setModalAnswer(2);
    TestSupport::installUrlRecorder();
    EditorWindow w;
    // The outside editor is one of the person's choice, which cannot start.
    GApp::setUserDefinedExternalEditor(QStringLiteral("/no/such/editor %1"));
    GApp::commitToRegistry();
    GApp::loadFromRegistry();
    w.view->resize(1024, 768);
    w.view->show();
    w.presenter->setState(24);
    EditorTab* tab = w.panel()->resumeEditor();
    TxTextControl* text = tab->TxText();
    auto* p = tab->presenter();
    using Bar = CEditorPanelToolbarPresenter::Bar;

    const auto state = [&] {
        EditorState s;
        s.rtf = text->saveText(ETextFormat::Rtf);
        s.selStart = text->selStart();
        s.selLength = text->selLength();
        s.viewMode = text->viewMode();
        s.controlChars = text->controlChars();
        s.gridLines = text->tableGridLines();
        s.fullScreen = w.presenter->FullScreenMode();
        s.clipboard = QApplication::clipboard()->text();
        s.pointer = tab->MousePointer();
        s.files = TestFiles::under(qEnvironmentVariable("XDG_DATA_HOME"));
        return s;
    };
    // Windows the command opened: modal ones are closed as they show.
    QStringList windows;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            windows << QString::fromLatin1(modal->metaObject()->className());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });

    QStringList disabled;
    QStringList silent;
    int round = 0;
    const char* barNames[] = {"menu", "toolbar", "pop-up"};
    for (Bar bar : {Bar::MenuBar, Bar::Toolbar, Bar::PopUp}) {
        QList<QAction*> controls;
        commandsOf(bar == Bar::MenuBar ? p->menuBar()->actions()
                       : bar == Bar::Toolbar ? p->toolbar()->actions()
                                             : p->popUpBar()->actions(),
                   controls);
        for (QAction* control : controls) {
            const qint32 id = CEditorPanelToolbarPresenter::controlId(control);
            const QString name = QStringLiteral("%1 %2").arg(QString::fromLatin1(barNames[bar])).arg(id);
            // The same start for each: "Hola Mundo" with "Mundo" selected, in page view.
            if (w.presenter->FullScreenMode())
                w.presenter->setFullScreenMode(false);
            // A text of its own each time, for "Guardar" to have something to keep.
            text->load(QStringLiteral("{\\rtf1\\ansi Hola Mundo %1\\par}").arg(++round), ETextFormat::Rtf, false);
            text->setViewMode(TxTextControl::PageView);
            text->setControlChars(false);
            text->setTableGridLines(false);
            text->setSelStart(5);
            text->setSelLength(5);
            QApplication::clipboard()->setText(QStringLiteral("portapapeles"));
            tab->setMousePointer(0);
            p->updateBar(bar);
            for (QObject* parent = control->parent(); parent; parent = parent->parent())
                if (auto* menu = qobject_cast<QMenu*>(parent))
                    emit menu->aboutToShow();
            if (!control->isEnabled() || !control->isVisible()) {
                disabled << name;
                // A greyed command that could act elsewhere says why it cannot here.
                if (id == 1519 || id == 1520 || id == 1521)
                    EXPECT_TRUE(control->toolTip().startsWith(QStringLiteral("No hay"))) << name.toStdString();
                continue;
            }
            // The ticked view is the one shown: picking it again keeps it.
            if (control->isCheckable() && control->isChecked() && (id == 1301 || id == 1302))
                continue;
            const EditorState before = state();
            const size_t asked = TestSupport::modalRequests().size();
            const size_t opened = TestSupport::openedUrls().size();
            const QWidgetList shownBefore = QApplication::topLevelWidgets();
            windows.clear();
            closer.start();
            control->trigger();
            for (int k = 0; k < 5; ++k)
                QApplication::processEvents();
            closer.stop();
            QStringList newWindows = windows;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && !shownBefore.contains(top) && !qobject_cast<QMenu*>(top)) {
                    newWindows << QString::fromLatin1(top->metaObject()->className());
                    top->close();
                }
            for (QWidget* top : shownBefore)
                if (top != w.view && top->isVisible() && top->isWindow() && !qobject_cast<QMenu*>(top)
                    && top->windowModality() == Qt::NonModal && top->inherits("CFindReplace")) {
                    newWindows << QStringLiteral("CFindReplace");
                    top->close();
                }
            const bool told = TestSupport::modalRequests().size() > asked || TestSupport::openedUrls().size() > opened;
            if (newWindows.isEmpty() && !told && state() == before)
                silent << name;
        }
    }
    EXPECT_EQ(silent, QStringList()) << "commands that did nothing";
    // Undo and redo wait for a change, the way out of full screen for full
    // screen, the table's attributes for a table, the outside word processor
    // for one registered for RTF (an editor of the person's own choice stands
    // in for it here), going back to the version before the outside editor
    // for its edit.
    EXPECT_EQ(disabled, (QStringList{QStringLiteral("menu 1201"), QStringLiteral("menu 1209"), QStringLiteral("menu 1307"),
                                     QStringLiteral("menu 1806"), QStringLiteral("menu 1519"), QStringLiteral("menu 1520"), QStringLiteral("menu 1521"),
                                     QStringLiteral("toolbar 1201"), QStringLiteral("toolbar 1209"),
                                     QStringLiteral("toolbar 1307"), QStringLiteral("pop-up 1201"),
                                     QStringLiteral("pop-up 1209"), QStringLiteral("pop-up 1806")}))
        << "disabled commands";
}

// The window names the dispatch while its documents show, and only then.
TEST(EditorCommandWiring, TheWindowNamesTheDispatchWhileItsDocumentsShow)
{
    EditorWindow w;
    w.presenter->setState(24);
    EXPECT_EQ(w.view->windowTitle(), QStringLiteral("Brandelmosquin - Ventas"));
    for (qint32 other : {6, 17, 7}) {
        w.presenter->setState(other);
        EXPECT_EQ(w.view->windowTitle(), QStringLiteral("Brandelmosquin")) << other;
    }
    w.presenter->setState(24);
    EXPECT_EQ(w.view->windowTitle(), QStringLiteral("Brandelmosquin - Ventas"));
}
