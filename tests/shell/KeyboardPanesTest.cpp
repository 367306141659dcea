#include "SpanishMainWindow.h"

#include "controls/CWindowTree.h"
#include "editions/CVersionTolvanterLiteES.h"
#include "controls/CPaneCycler.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/CRibbonAppPresenter.h"
#include "shell/CRibbonAppView.h"
#include "shell/IPanel.h"
#include "shell/UResumeViewer.h"
#include "shell/UResumesPanel.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "shell/UTaskBarPresenter.h"
#include "shell/UCareerLogPanel.h"
#include "shell/UGreetingsPreferencesView.h"
#include "shell/UTabbedOptionsPanel.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "widgets/html/HtmlView.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CWizard.h"
#include <QTextBrowser>
#include "widgets/commandbars/RibbonBar.h"
#include "widgets/commandbars/TaskPanel.h"
#include "wizard/CFocusFrame.h"
#include "wizard/GFocusFrames.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <QKeyEvent>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A window of the program's own, as its dialogs are.
class COwnDialog : public QDialog {
public:
    COwnDialog()
    {
        box = new QLineEdit(this);
        box->move(10, 10);
        button = new QPushButton(QStringLiteral("Aceptar"), this);
        button->move(10, 50);
        button->setDefault(true);
    }
    QLineEdit* box;
    QPushButton* button;
};

using RibbonMainWindow = EditionMainWindow<CVersionTolvanterLiteES, CRibbonAppPresenter, CRibbonAppView>;

void showActiveWindow(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// A key as a person presses it on the control with the focus.
void pressOnFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    if (QWidget* now = QApplication::focusWidget())
        QApplication::sendEvent(now, &up);
    QApplication::processEvents();
}

// F6 and Shift+F6 as the window's shortcuts take them.
void pressPaneKey(QWidget* window, bool shift)
{
    const QKeySequence wanted = shift ? QKeySequence(Qt::SHIFT | Qt::Key_F6) : QKeySequence(Qt::Key_F6);
    for (QShortcut* shortcut : window->findChildren<QShortcut*>())
        if (shortcut->key() == wanted && shortcut->isEnabled()) {
            emit shortcut->activated();
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no shortcut " << wanted.toString().toStdString();
}

QString widgetName(const QWidget* w) { return w ? w->objectName() : QStringLiteral("<none>"); }

// The frame shows over the control that has the focus.
void expectFocusFramed(QWidget* window)
{
    auto* frame = window->findChild<CFocusFrame*>();
    ASSERT_TRUE(frame);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_EQ(frame->target(), focused) << widgetName(focused).toStdString();
    EXPECT_TRUE(frame->isVisible()) << widgetName(focused).toStdString();
    EXPECT_EQ(frame->geometry(), focused->geometry()) << widgetName(focused).toStdString();
}

struct PaneWalk {
    QWidget* window;
    QList<QWidget*> panes; // in reading order
};

// F6 visits every pane in reading order and goes round; Shift+F6 goes back; each pane is
// entered at its first stop, framed, and again where it was left.
void walkPanes(const PaneWalk& walk)
{
    showActiveWindow(walk.window);
    QList<QWidget*> visited;
    for (int i = 0; i < walk.panes.size() + 1; ++i) {
        pressPaneKey(walk.window, false);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused) << "F6 number " << i + 1;
        QWidget* pane = nullptr;
        for (QWidget* p : walk.panes)
            if (p->isAncestorOf(focused))
                pane = p;
        ASSERT_TRUE(pane) << widgetName(focused).toStdString() << " is in no pane";
        visited << pane;
        if (i < walk.panes.size())
            EXPECT_EQ(focused, CPaneCycler::tabStop(pane)) << widgetName(pane).toStdString();
        expectFocusFramed(walk.window);
    }
    QList<QWidget*> expected = walk.panes;
    expected << walk.panes.first();
    EXPECT_EQ(visited, expected);

    // Left at its second stop, a pane is entered there again.
    pressOnFocus(Qt::Key_Tab);
    QWidget* left = QApplication::focusWidget();
    ASSERT_TRUE(walk.panes.first()->isAncestorOf(left));
    EXPECT_NE(left, CPaneCycler::tabStop(walk.panes.first()));
    for (int i = 0; i < walk.panes.size() - 1; ++i) {
        pressPaneKey(walk.window, true);
        EXPECT_TRUE(walk.panes.at(walk.panes.size() - 1 - i)->isAncestorOf(QApplication::focusWidget()));
    }
    pressPaneKey(walk.window, true);
    EXPECT_EQ(QApplication::focusWidget(), left);
}

} // namespace

TEST(MainWindowKeyboard, F6AndShiftF6ReachEveryPaneOfTheClassicWindow)
{
    SpanishMainWindow w;
    auto* taskPanel = w.view->findChild<QWidget*>(QStringLiteral("controlPanelContainer"));
    auto* panels = w.view->findChild<QWidget*>(QStringLiteral("panelsContainer"));
    ASSERT_TRUE(taskPanel && panels);
    // The task panel is entered at its first link.
    auto* first = qobject_cast<TaskPanelItem*>(CPaneCycler::tabStop(taskPanel));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id(), 8410);
    walkPanes({w.view, {taskPanel, panels}});
}

TEST(MainWindowKeyboard, F6AndShiftF6ReachEveryPaneOfTheRibbonWindow)
{
    RibbonMainWindow w;
    auto* ribbon = w.view->findChild<QWidget*>(QStringLiteral("toolbarsContainer"));
    auto* panels = w.view->findChild<QWidget*>(QStringLiteral("panelsContainer"));
    ASSERT_TRUE(ribbon && panels);
    walkPanes({w.view, {ribbon, panels}});
}

// Tab runs down the task panel's links in their order, each framed, then on to the panel;
// Return, Enter and Space run a link's command; a disabled link is no stop.
TEST(MainWindowKeyboard, TabReachesEveryTaskLinkAndEnterOrSpaceRunsItsCommand)
{
    SpanishMainWindow w;
    showActiveWindow(w.view);
    TaskPanel* tasks = w.presenter->TaskPanel()->tasks();
    QList<qint32> expected;
    for (TaskPanelGroup* group : tasks->groups())
        for (TaskPanelItem* item : group->items())
            if (item->isVisible() && item->isEnabled() && item->kind() != TaskPanelItem::Text)
                expected << item->id();
    ASSERT_GT(expected.size(), 5);

    // Tab goes down the links, Shift+Tab back up, each stop framed; past the ends the
    // focus goes on to the panel.
    auto* panels = w.view->findChild<QWidget*>(QStringLiteral("panelsContainer"));
    const auto walk = [&](int key, Qt::KeyboardModifiers modifiers) {
        QList<qint32> reached;
        for (int guard = 0; guard < 40 && tasks->isAncestorOf(QApplication::focusWidget()); ++guard) {
            expectFocusFramed(w.view);
            TaskPanelItem* item = nullptr;
            for (QWidget* up = QApplication::focusWidget(); up && !item; up = up->parentWidget())
                item = qobject_cast<TaskPanelItem*>(up);
            if (!item)
                break;
            reached << item->id();
            pressOnFocus(key, modifiers);
        }
        EXPECT_TRUE(panels->isAncestorOf(QApplication::focusWidget()));
        return reached;
    };
    pressPaneKey(w.view, false);
    EXPECT_EQ(walk(Qt::Key_Tab, Qt::NoModifier), expected);
    CPaneCycler::tabStop(tasks, false)->setFocus(Qt::BacktabFocusReason);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(walk(Qt::Key_Backtab, Qt::ShiftModifier), expected);

    QList<qint32> clicked;
    QObject::connect(tasks, &TaskPanel::itemClick, tasks, [&](TaskPanelItem* item) { clicked << item->id(); });
    struct KeyCase {
        qint32 group, id;
        int key;
        Qt::KeyboardModifiers modifiers;
        qint32 state; // the panel the command shows
    };
    const KeyCase cases[] = {
        {8400, 8414, Qt::Key_Return, Qt::NoModifier, 27},
        {8400, 8411, Qt::Key_Space, Qt::NoModifier, 7},
        {8400, 8410, Qt::Key_Enter, Qt::KeypadModifier, 6},
    };
    for (const KeyCase& c : cases) {
        TaskPanelItem* item = tasks->findGroup(c.group)->findItem(c.id);
        ASSERT_TRUE(item) << c.id;
        item->setFocus(Qt::TabFocusReason);
        pressOnFocus(c.key, c.modifiers);
        ASSERT_FALSE(clicked.isEmpty()) << c.id;
        EXPECT_EQ(clicked.takeLast(), c.id);
        EXPECT_EQ(w.presenter->State(), c.state) << c.id;
    }
    // A modified key is no click.
    tasks->findGroup(8400)->findItem(8411)->setFocus(Qt::TabFocusReason);
    pressOnFocus(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(clicked.isEmpty());
}

// Return and Space press the ribbon's focused button and open the application menu.
TEST(MainWindowKeyboard, ReturnOrSpacePressesTheRibbonsButtons)
{
    RibbonMainWindow w;
    showActiveWindow(w.view);
    QList<int> executed;
    QObject::connect(w.view->ribbon(), &RibbonBar::Execute, w.view, [&](int id) { executed << id; });
    auto* options = qobject_cast<QToolButton*>(w.view->ribbon()->control(8414));
    ASSERT_TRUE(options);
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
        options->setFocus(Qt::TabFocusReason);
        pressOnFocus(key);
        EXPECT_EQ(executed, QList<int>{8414}) << key;
        executed.clear();
    }
    EXPECT_EQ(w.presenter->State(), 27);
}

// The editor's panel is entered at its document; after a wizard the keyboard goes where
// the wizard's work shows (a new document), else back where it was.
TEST(MainWindowKeyboard, TheEditorIsEnteredAtItsDocumentAlsoAfterAWizard)
{
    SpanishMainWindow w;
    showActiveWindow(w.view);
    TaskPanelItem* create = w.presenter->TaskPanel()->tasks()->findGroup(8402)->findItem(8434);
    ASSERT_TRUE(create);
    CWindowTree tree;

    // A wizard that leaves the same panel in front: back to the task link.
    create->setFocus(Qt::TabFocusReason);
    w.view->deactivateYourself(tree);
    w.view->activateYourself(tree);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), create);

    // One that ends in the editor: its document.
    create->setFocus(Qt::TabFocusReason);
    w.view->deactivateYourself(tree);
    w.presenter->setState(24);
    w.view->activateYourself(tree);
    QApplication::processEvents();
    QWidget* document = w.view->Panel(QStringLiteral("EditorPanel"))->TxText();
    ASSERT_TRUE(document);
    EXPECT_EQ(QApplication::focusWidget(), document);

    // F6 from the task panel comes back to it.
    pressPaneKey(w.view, false);
    EXPECT_TRUE(w.presenter->TaskPanel()->tasks()->isAncestorOf(QApplication::focusWidget()));
    pressPaneKey(w.view, false);
    EXPECT_EQ(QApplication::focusWidget(), document);
}

// Every window of the program's own frames the control with the focus (a default button
// looks the same with and without it); Qt's standard dialogs keep their look.
TEST(MainWindowKeyboard, EveryOwnWindowFramesTheFocus)
{
    GFocusFrames::frameEveryWindow();
    COwnDialog own;
    showActiveWindow(&own);
    own.button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    auto* frame = own.findChild<CFocusFrame*>();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->target(), own.button);
    EXPECT_TRUE(frame->isVisible());
    own.box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(frame->target(), own.box);
    EXPECT_EQ(own.findChildren<CFocusFrame*>().size(), 1) << "one frame a window";

    QMessageBox standard(QMessageBox::Information, QStringLiteral("Brandelmosquin"), QStringLiteral("Hecho"));
    showActiveWindow(&standard);
    ASSERT_TRUE(standard.defaultButton() || !standard.buttons().isEmpty());
    standard.buttons().first()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(standard.findChild<CFocusFrame*>(), nullptr);
}

// In the list of résumés Return opens the one under the keyboard, as a double click does.
TEST(MainWindowKeyboard, ReturnOpensTheResumeUnderTheKeyboard)
{
    SpanishMainWindow w;
    CDispatchesModel& dispatches = *w.model->Dispatches();
    for (const QString name : {QStringLiteral("Uno"), QStringLiteral("Dos")})
        dispatches.newTolvanterDispatch(QStringLiteral("{\\rtf1\\ansi Curr\\'edculum de ") + name + QStringLiteral("}"),
                                        name);
    ASSERT_EQ(dispatches.Active()->Name(), QStringLiteral("Dos"));
    w.presenter->setState(18);
    auto* panel = dynamic_cast<UResumesPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(18).get());
    ASSERT_TRUE(panel);
    panel->setCurrentTab(0);
    auto* list = panel->ManageTab()->ResumeViewer()->findChild<QTreeWidget*>();
    ASSERT_TRUE(list);
    const auto found = list->findItems(QStringLiteral("Uno"), Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    QApplication::processEvents();
    EXPECT_EQ(dispatches.Active()->Name(), QStringLiteral("Uno"));
    EXPECT_EQ(w.presenter->State(), 24);
}

// Tab goes through each ribbon page left to right, the list of résumés (made with the
// window, before the ribbon's buttons) after the buttons before it.
TEST(MainWindowKeyboard, TabGoesThroughEachRibbonPageAsItReads)
{
    RibbonMainWindow w;
    showActiveWindow(w.view);
    RibbonBar* ribbon = w.view->ribbon();
    for (int tab = 0; tab < ribbon->tabCount(); ++tab) {
        SCOPED_TRACE(tab);
        ribbon->selectTab(tab);
        QApplication::processEvents();
        auto* tabs = ribbon->findChild<QTabBar*>();
        ASSERT_TRUE(tabs);
        tabs->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        for (int guard = 0; guard < 30; ++guard) {
            pressOnFocus(Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            if (!ribbon->isAncestorOf(focused) || stops.contains(focused))
                break;
            stops << focused;
        }
        ASSERT_GE(stops.size(), 2);
        for (int i = 1; i < stops.size(); ++i)
            EXPECT_GT(stops[i]->mapTo(ribbon, QPoint()).x(), stops[i - 1]->mapTo(ribbon, QPoint()).x())
                << widgetName(stops[i]).toStdString() << " after " << widgetName(stops[i - 1]).toStdString();
        if (tab == 1)
            EXPECT_EQ(stops.last(), w.view->ResumeCombo());
    }
}

// A résumé made from the ribbon is typed in at once: its document takes the keyboard.
TEST(MainWindowKeyboard, ANewResumeTakesTheKeyboardInTheRibbonWindow)
{
    RibbonMainWindow w;
    showActiveWindow(w.view);
    auto* button = qobject_cast<QToolButton*>(w.view->ribbon()->control(8414));
    ASSERT_TRUE(button);
    button->setFocus(Qt::TabFocusReason);
    w.model->Dispatches()->newTolvanterDispatch(QStringLiteral("{\\rtf1\\ansi Nuevo}"), QStringLiteral("Nuevo"));
    w.presenter->setState(24);
    QApplication::processEvents();
    QWidget* document = w.view->Panel(QStringLiteral("EditorPanel"))->TxText();
    ASSERT_TRUE(document);
    EXPECT_EQ(QApplication::focusWidget(), document);
    // Only a new one: showing the editor again leaves the keyboard where it is.
    button->setFocus(Qt::TabFocusReason);
    w.presenter->setState(7);
    w.presenter->setState(24);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), button);
}

// From the options' tabs Tab goes into the page in front: the tabs' scroll arrows, which the
// arrow keys stand for, are no stops where typing would go nowhere.
TEST(MainWindowKeyboard, FromTheOptionsTabsTabGoesIntoThePage)
{
    SpanishMainWindow w;
    showActiveWindow(w.view);
    w.presenter->setState(27);
    QApplication::processEvents();
    auto* options = w.view->findChild<QTabWidget*>(QStringLiteral("Options"));
    ASSERT_TRUE(options);
    options->setCurrentIndex(0);
    options->tabBar()->setFocus(Qt::TabFocusReason);
    pressOnFocus(Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(options->currentWidget()->isAncestorOf(focused)) << widgetName(focused).toStdString();
    for (QToolButton* scroll : options->tabBar()->findChildren<QToolButton*>())
        EXPECT_FALSE(scroll->focusPolicy() & Qt::TabFocus);
}

namespace {

// The link the keyboard is on in a page: the href of its selected anchor.
QString linkUnderKeyboard(QTextBrowser* page)
{
    const QTextCursor selected = page->textCursor();
    if (!selected.hasSelection())
        return {};
    QTextCursor probe(page->document());
    probe.setPosition(selected.selectionStart() + 1);
    return probe.charFormat().anchorHref();
}

} // namespace

// Closing the edit wizard opened from "Ver mi Bitácora" gives the keyboard back to the
// "Editar »" link that opened it; F6 round the panes comes back to that link and,
// in the task panel, to the task left there.
TEST(MainWindowKeyboard, TheFocusComesBackToTheLinkThatOpenedTheWizard)
{
    SpanishMainWindow w;
    showActiveWindow(w.view);
    auto* db = w.model->careerLog()->getActive()->DB().get();
    db->setField(QStringLiteral("^nAna María^aRuiz Gómez"), 10, 0);
    db->setField(QStringLiteral("^nIngeniera industrial con seis años de experiencia."), 50, 0);
    db->setField(QStringLiteral("^bIngeniería Industrial^cUniversidad Politécnica de Madrid"), 40, 0);
    auto* panel = dynamic_cast<UCareerLogPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(17).get());
    ASSERT_NE(panel, nullptr);
    panel->Changed();
    w.presenter->setState(17);
    QApplication::processEvents();
    QTextBrowser* page = panel->browser()->textBrowser();
    page->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i)
        pressOnFocus(Qt::Key_Tab);
    const QString link = linkUnderKeyboard(page);
    ASSERT_TRUE(link.startsWith(QStringLiteral("code:"))) << link.toStdString();

    pressOnFocus(Qt::Key_Return);
    const auto controller = w.model->careerLog()->getActive()->WizardController();
    ASSERT_TRUE(controller);
    auto* wizard = std::dynamic_pointer_cast<CPersonalInfoController>(controller)->WizardContainer()->form();
    ASSERT_TRUE(wizard && wizard->isVisible());
    showActiveWindow(wizard);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : wizard, &esc);
    QApplication::processEvents();
    showActiveWindow(w.view);
    EXPECT_EQ(QApplication::focusWidget(), page) << widgetName(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(linkUnderKeyboard(page), link);

    // Round the panes with F6: back on the same link.
    const int panes = int(w.view->findChild<CPaneCycler*>()->reachablePanes().size());
    for (int i = 0; i < panes; ++i)
        pressPaneKey(w.view, false);
    EXPECT_EQ(QApplication::focusWidget(), page) << widgetName(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(linkUnderKeyboard(page), link);

    // The task panel: left on its second task, entered there again.
    while (!w.presenter->TaskPanel()->tasks()->isAncestorOf(QApplication::focusWidget()))
        pressPaneKey(w.view, false);
    pressOnFocus(Qt::Key_Tab);
    QWidget* task = QApplication::focusWidget();
    ASSERT_TRUE(w.presenter->TaskPanel()->tasks()->isAncestorOf(task));
    for (int i = 0; i < panes; ++i)
        pressPaneKey(w.view, false);
    EXPECT_EQ(QApplication::focusWidget(), task) << widgetName(QApplication::focusWidget()).toStdString();
}

// The letter heading's page reads as it is laid out: the three salutations, then
// "Usar lo recomendado" and "Guardar" on their row, then out of the page.
TEST(MainWindowKeyboard, TheLetterHeadingPageIsTabbedAsItReads)
{
    SpanishMainWindow w;
    showActiveWindow(w.view);
    w.presenter->setState(27);
    auto* options = w.view->findChild<QTabWidget*>(QStringLiteral("Options"));
    ASSERT_TRUE(options);
    UTabbedOptionsPanel::showTab(3);
    QApplication::processEvents();
    auto* page = w.view->findChild<UGreetingsPreferencesView*>();
    ASSERT_TRUE(page);
    QList<QLineEdit*> boxes = page->findChildren<QLineEdit*>();
    ASSERT_EQ(boxes.size(), 3);
    std::sort(boxes.begin(), boxes.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    boxes.first()->setFocus(Qt::TabFocusReason);
    QStringList walked;
    for (int i = 0; i < 5; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!page->isAncestorOf(focused))
            break;
        if (auto* button = qobject_cast<QPushButton*>(focused))
            walked << button->text();
        else
            walked << QString::number(boxes.indexOf(focused));
        pressOnFocus(Qt::Key_Tab);
    }
    EXPECT_EQ(walked, QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("Usar lo recomendado"), QStringLiteral("Guardar")}));
    EXPECT_FALSE(page->isAncestorOf(QApplication::focusWidget()));
}
