/*
 * Builds the three command bars of an editor tab and connects their controls to commands and
 * rules. displayThis creates the bars, fills them according to the edition's switches, and then
 * makes one map per bar from the command table. Each control carries its id and kind, and these
 * two values, not the control's own identity, link a pick or a refresh to the maps. Picks go
 * through execute and resolve; refreshes go through update, started by an opening menu or by a
 * timer for the toolbar. Create has to supply the tab before displayThis, since the tab provides
 * the container for the bars.
 */
#include "editor/CEditorPanelToolbarPresenter.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CDispatchesModel.h"
#include "editor/CToolbarAction.h"
#include "editor/EditorTab.h"
#include "editor/GEditorCommands.h"
#include "editor/GToolbarActions.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Dynamic property in which tag stores the control's kind; the id goes into the action's data.
const char* kTypeProperty = "controlType";
// How often the bars refresh the controls on screen (ms).
const int kUpdatePeriod = 200;

QString caption(qint32 id) { return GString::rcString(id); }

// Removes menu mnemonics for use in a tooltip. Only an ampersand not followed by another is
// dropped, so "&Save" becomes "Save" and "A && B" becomes "A & B".
QString plainCaption(qint32 id)
{
    QString text = caption(id);
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.trimmed();
}

// A bar that was not built or is already destroyed counts as an empty one, so searches and
// refreshes simply find nothing.
QList<QAction*> actionsOf(const QWidget* bar)
{
    return bar ? bar->actions() : QList<QAction*>();
}

// Depth first, sub-menus included.
QAction* findIn(const QList<QAction*>& actions, int type, qint32 id, bool visibleOnly)
{
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        // Type 0 accepts every kind. The visibility test covers the candidate alone: the search
        // still descends into the sub-menu of a hidden action. The first match wins, so an id used
        // twice in a bar yields the earlier control.
        if ((!visibleOnly || a->isVisible()) && CEditorPanelToolbarPresenter::controlId(a) == id
            && (type == 0 || CEditorPanelToolbarPresenter::controlType(a) == type))
            return a;
        if (a->menu())
            if (QAction* found = findIn(a->menu()->actions(), type, id, visibleOnly))
                return found;
    }
    return nullptr;
}

// Lists each control before the contents of its sub-menu and leaves separators out.
void collect(const QList<QAction*>& actions, QList<QAction*>& out)
{
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        out << a;
        if (a->menu())
            collect(a->menu()->actions(), out);
    }
}

// The standard keys of a word processor's commands, shown in the menu beside
// them. The key named first is the one word processors use; the platform's
// own keys for the command follow (redo is Ctrl+Shift+Z on Linux desktops).
struct MenuKey {
    qint32 id;
    QKeySequence::StandardKey standard;
    QKeyCombination usual;
};

// The ids must match those used in makeMenuBar; a row whose id has no menu item there gives no
// shortcut.
const MenuKey kMenuKeys[] = {
    {1003, QKeySequence::Save, Qt::CTRL | Qt::Key_S},
    {1008, QKeySequence::Print, Qt::CTRL | Qt::Key_P},
    {1201, QKeySequence::Undo, Qt::CTRL | Qt::Key_Z},
    {1209, QKeySequence::Redo, Qt::CTRL | Qt::Key_Y},
    {1202, QKeySequence::Cut, Qt::CTRL | Qt::Key_X},
    {1203, QKeySequence::Copy, Qt::CTRL | Qt::Key_C},
    {1204, QKeySequence::Paste, Qt::CTRL | Qt::Key_V},
    {1206, QKeySequence::SelectAll, Qt::CTRL | Qt::Key_A},
    {1207, QKeySequence::Find, Qt::CTRL | Qt::Key_F},
    {1208, QKeySequence::Replace, Qt::CTRL | Qt::Key_H},
};

QList<QKeySequence> menuKeys(qint32 id)
{
    for (const MenuKey& k : kMenuKeys) {
        if (k.id != id)
            continue;
        // The usual key goes first because Qt shows the first shortcut beside the menu item. The
        // platform's bindings follow without repeats: for 1209 the list starts with Ctrl+Y, and
        // Ctrl+Shift+Z is added where the platform defines it.
        QList<QKeySequence> keys{QKeySequence(k.usual)};
        for (const QKeySequence& own : QKeySequence::keyBindings(k.standard))
            if (!keys.contains(own))
                keys << own;
        return keys;
    }
    // An id without a row gets an empty list, which leaves the item without a shortcut.
    return {};
}

// Every switch starts off, so without a current version the optional items are all left out.
struct Switches {
    bool word = false, pdf = false, rtf = false, html = false, ascii = false, email = false;
    bool fullScreen = false, externalEditor = false;
};

Switches readSwitches()
{
    Switches s;
    if (const auto v = GVersion::Current()) {
        s.word = v->CanSaveAsWord();
        s.pdf = v->CanSaveAsPDF();
        s.rtf = v->CanSaveAsRTF();
        s.html = v->CanSaveAsHtml();
        s.ascii = v->CanSaveAsAscii();
        s.email = v->CanSendEmail();
        s.fullScreen = v->HasFullScreenMode();
        s.externalEditor = v->CanCallExternalWordProcessor();
    }
    return s;
}

} // namespace

CEditorPanelToolbarPresenter::CEditorPanelToolbarPresenter(QObject* parent) : QObject(parent) {}

CEditorPanelToolbarPresenter::~CEditorPanelToolbarPresenter()
{
    // The destructor only has to stop the timer: the timer is a child of this object, and the bars
    // belong to the tab's container.
    guardedRelease("CEditorPanelToolbarPresenter", "Class_Terminate", [&] {
        if (m_updateTimer)
            m_updateTimer->stop();
    });
}

QMenuBar* CEditorPanelToolbarPresenter::menuBar() const { return m_menuBar; }
QToolBar* CEditorPanelToolbarPresenter::toolbar() const { return m_toolbar; }
QMenu* CEditorPanelToolbarPresenter::popUpBar() const { return m_popup; }

// A missing control, or one that was never tagged, reads as id 0. The toolbar's spacer is such a
// control.
qint32 CEditorPanelToolbarPresenter::controlId(const QAction* control)
{
    return control ? control->data().toInt() : 0;
}

int CEditorPanelToolbarPresenter::controlType(const QAction* control)
{
    return control ? control->property(kTypeProperty).toInt() : 0;
}

void CEditorPanelToolbarPresenter::Create(EditorTab* tab)
{
    guarded("CEditorPanelToolbarPresenter.cls", "IValuePresenter_create", [&] {
        // m_tab is a guarded pointer, so it turns null if the tab is destroyed first; later uses
        // test it for that reason.
        m_tab = tab;
        if (!tab)
            raiseError(91, QStringLiteral("CEditorPanelToolbarPresenter"), QStringLiteral("No tab"));
        tab->Create();
    });
}

void CEditorPanelToolbarPresenter::displayThis(CDispatchesModel* model)
{
    guarded("CEditorPanelToolbarPresenter.cls", "IValuePresenter_displayThis", [&] {
        m_model = model;
        initCommandBars();
        makeMenuBar();
        makeToolbar();
        makePopUpToolbar();
        // The maps come after the bars: every factory looks its control up by id.
        makeActionMaps();
        // A first refresh brings the controls to their proper state before the user opens a menu
        // or the timer fires.
        updateBar(MenuBar);
        updateBar(Toolbar);
        updateBar(PopUp);
    });
}

void CEditorPanelToolbarPresenter::initCommandBars()
{
    guarded("CEditorPanelToolbarPresenter", "initCommandBars", [&] {
        QWidget* container = m_tab ? m_tab->Toolbars() : nullptr;
        if (!container)
            raiseError(91, QStringLiteral("CEditorPanelToolbarPresenter"), QStringLiteral("No command bars"));
        m_menuBar = new QMenuBar(container);
        m_menuBar->setObjectName(QStringLiteral("menubar"));
        // Keeps the menu bar inside the tab's container on platforms that would otherwise move it
        // to a global menu bar.
        m_menuBar->setNativeMenuBar(false);
        m_toolbar = new QToolBar(QStringLiteral("toolbar"), container);
        m_toolbar->setObjectName(QStringLiteral("toolbar"));
        m_toolbar->setIconSize(QSize(16, 16));
        m_toolbar->setMovable(false);
        m_toolbar->setFloatable(false);
        m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_popup = new QMenu(container);
        m_popup->setObjectName(QStringLiteral("popup"));
        // The pop-up menu itself has to be watched here; addToMenu does this only for the
        // sub-menus it creates.
        watchMenu(m_popup);
        if (QLayout* layout = container->layout()) {
            layout->addWidget(m_menuBar);
            layout->addWidget(m_toolbar);
        }
        m_updateTimer = new QTimer(this);
        m_updateTimer->setInterval(kUpdatePeriod);
        // isVisible is false while the toolbar or one of its parents is hidden, so a tab in the
        // background does no refresh work. The null test covers a container destroyed before this
        // object.
        connect(m_updateTimer, &QTimer::timeout, this, [this] {
            if (m_toolbar && m_toolbar->isVisible())
                updateBar(Toolbar);
        });
        m_updateTimer->start();
    });
}

// Gives a control the id and kind by which every later lookup finds it. An action without this
// data could not be matched to a map entry. A SubMenu control only opens its menu, so its trigger
// is not connected to execute.
void CEditorPanelToolbarPresenter::tag(QAction* control, qint32 id, int type)
{
    control->setData(id);
    control->setProperty(kTypeProperty, type);
    const QIcon icon = GEditorCommands::icon(id);
    // Setting a null icon would wipe one already present, so it is skipped.
    if (!icon.isNull())
        control->setIcon(icon);
    if (type != SubMenu)
        connect(control, &QAction::triggered, this, [this, control] { execute(control); });
}

void CEditorPanelToolbarPresenter::watchMenu(QMenu* menu)
{
    // A greyed item says why in its tip.
    menu->setToolTipsVisible(true);
    // Only the menu's direct items are refreshed, just before it appears. Nested menus are watched
    // themselves and refresh their own items when they open.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                update(a);
    });
}

// Adds a top-level menu and returns its menu action, the handle that makeMenuItem takes as parent.
QAction* CEditorPanelToolbarPresenter::makeMenu(qint32 id)
{
    return guarded("CEditorPanelToolbarPresenter.cls", "makeMenu", static_cast<QAction*>(nullptr), [&] {
        QMenu* menu = m_menuBar->addMenu(caption(id));
        watchMenu(menu);
        tag(menu->menuAction(), id, SubMenu);
        return menu->menuAction();
    });
}

QAction* CEditorPanelToolbarPresenter::makeMenuItem(QAction* parent, qint32 id, bool group, int type)
{
    return guarded("CEditorPanelToolbarPresenter.cls", "makeMenuItem", static_cast<QAction*>(nullptr), [&] {
        QMenu* menu = parent ? parent->menu() : nullptr;
        // A parent without a menu, such as a plain command or the null returned by a failed
        // makeMenu, is reported as an error instead of being dereferenced.
        if (!menu)
            raiseError(91, QStringLiteral("CEditorPanelToolbarPresenter"), QStringLiteral("No menu"));
        QAction* control = addToMenu(menu, id, group, type);
        // Only the menu bar's items carry the keys: the same key on the toolbar or
        // the pop-up menu would make it ambiguous. They work while the tab shows.
        control->setShortcuts(menuKeys(id));
        // A shortcut bypasses aboutToShow, so opening the menu is not what keeps such an item
        // current. For ids that are also on the toolbar with the same kind, the timer's refresh
        // runs the menu map's rule as well.
        control->setShortcutContext(Qt::WindowShortcut);
        return control;
    });
}

QAction* CEditorPanelToolbarPresenter::addToMenu(QMenu* menu, qint32 id, bool group, int type)
{
    // A group at the start of a menu gets no separator, so callers may ask for one without knowing
    // whether optional items came before.
    if (group && !menu->actions().isEmpty())
        menu->addSeparator();
    QAction* control = nullptr;
    if (type == Command) {
        control = menu->addAction(caption(id));
    } else {
        // SubMenu and DropDown are built alike inside a menu; the difference survives only in the
        // kind that tag records.
        QMenu* sub = menu->addMenu(caption(id));
        watchMenu(sub);
        control = sub->menuAction();
    }
    tag(control, id, type);
    return control;
}

QAction* CEditorPanelToolbarPresenter::makeButton(qint32 id, bool group, int type)
{
    return guarded("CEditorPanelToolbarPresenter.cls", "makeButton", static_cast<QAction*>(nullptr), [&] {
        if (group && !m_toolbar->actions().isEmpty())
            m_toolbar->addSeparator();
        auto* control = new QAction(caption(id), m_toolbar);
        control->setToolTip(plainCaption(id));
        if (type == DropDown) {
            // QAction::setMenu does not take ownership, so the toolbar is made the menu's parent
            // to have it deleted in time.
            auto* menu = new QMenu(m_toolbar);
            watchMenu(menu);
            control->setMenu(menu);
        }
        m_toolbar->addAction(control);
        // The toolbar creates the button for an action when the action is added, so this has to
        // come after addAction. InstantPopup makes a click on the button open the menu at once.
        if (type == DropDown)
            if (auto* button = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(control)))
                button->setPopupMode(QToolButton::InstantPopup);
        tag(control, id, type);
        return control;
    });
}

// A null parent stands for the pop-up menu itself. No shortcuts are set here, unlike in
// makeMenuItem.
QAction* CEditorPanelToolbarPresenter::makePopupItem(QAction* parent, qint32 id, bool group, int type)
{
    return addToMenu(parent ? parent->menu() : m_popup.data(), id, group, type);
}

void CEditorPanelToolbarPresenter::makeMenuBar()
{
    guarded("CEditorPanelToolbarPresenter.cls", "makeMenuBar", [&] {
        const Switches s = readSwitches();
        QAction* file = makeMenu(1000);
        makeMenuItem(file, 1003, true);
        bool firstSaveAs = true;
        // With Word on, 1090 starts a group and the items after it join that group. With Word off
        // and PDF on, 1091 is the first item but gets no separator, so it follows 1003 directly.
        const auto saveAs = [&](bool on, qint32 id) {
            if (!on)
                return;
            // Only the first save-as item present starts a group, and only when it is Word's.
            makeMenuItem(file, id, firstSaveAs && id == 1090);
            firstSaveAs = false;
        };
        saveAs(s.word, 1090);
        saveAs(s.pdf, 1091);
        saveAs(s.rtf, 1007);
        saveAs(s.html, 1099);
        saveAs(s.ascii, 1098);
        makeMenuItem(file, 1015, true);
        makeMenuItem(file, 1009, false);
        makeMenuItem(file, 1008, false);
        if (s.email)
            makeMenuItem(file, 1018, true);

        QAction* edit = makeMenu(1200);
        makeMenuItem(edit, 1201, false);
        makeMenuItem(edit, 1209, false);
        makeMenuItem(edit, 1202, true);
        makeMenuItem(edit, 1203, false);
        makeMenuItem(edit, 1204, false);
        makeMenuItem(edit, 1995, false);
        makeMenuItem(edit, 1205, true);
        makeMenuItem(edit, 1206, false);
        // The returned handle serves as parent for the items below it. Here 1212 is a SubMenu,
        // while the toolbar builds the same id as a DropDown, and resolve tells the two apart by
        // that kind.
        QAction* size = makeMenuItem(edit, 1212, true, SubMenu);
        makeMenuItem(size, 1210, false);
        makeMenuItem(size, 1211, false);
        makeMenuItem(edit, 1207, true);
        makeMenuItem(edit, 1208, false);

        QAction* view = makeMenu(1300);
        makeMenuItem(view, 1301, false);
        makeMenuItem(view, 1302, false);
        if (s.fullScreen) {
            makeMenuItem(view, 1306, true);
            makeMenuItem(view, 1307, false);
        }
        makeMenuItem(view, 1304, true);
        makeMenuItem(view, 1305, false);

        QAction* insert = makeMenu(1700);
        makeMenuItem(insert, 1704, false);
        QAction* bullets = makeMenuItem(insert, 1705, false, SubMenu);
        // Six consecutive ids, 1890 to 1895, fill this sub-menu.
        for (qint32 id = 1890; id <= 1895; ++id)
            makeMenuItem(bullets, id, false);
        makeMenuItem(insert, 1707, true);
        makeMenuItem(insert, 1706, false);
        makeMenuItem(insert, 1701, true);
        // Another program's objects cannot be embedded here: no "Objeto..." item.
        makeMenuItem(insert, 1702, false);

        QAction* format = makeMenu(1800);
        makeMenuItem(format, 1801, false);
        makeMenuItem(format, 1802, true);
        makeMenuItem(format, 1808, false);
        makeMenuItem(format, 1809, false);
        makeMenuItem(format, 1807, true);
        makeMenuItem(format, 1805, false);
        makeMenuItem(format, 1806, true);
        if (s.externalEditor) {
            QAction* outside = makeMenuItem(format, 1518, true, SubMenu);
            makeMenuItem(outside, 1519, false);
            makeMenuItem(outside, 1520, true);
            makeMenuItem(outside, 1521, false);
        }

        QAction* tools = makeMenu(1500);
        makeMenuItem(tools, 1501, false);
    });
}

void CEditorPanelToolbarPresenter::makeToolbar()
{
    guarded("CEditorPanelToolbarPresenter.cls", "makeToolbar", [&] {
        // The switches are read again here, separately from makeMenuBar, and decide which optional
        // buttons appear.
        const Switches s = readSwitches();
        makeButton(1003, false);
        if (s.word)
            makeButton(1090, false);
        if (s.pdf)
            makeButton(1091, false);
        if (s.email)
            makeButton(1018, false);
        makeButton(1008, true);
        makeButton(1009, false);
        makeButton(1501, true);
        makeButton(1202, true);
        makeButton(1203, false);
        makeButton(1204, false);
        makeButton(1995, false);
        QAction* size = makeButton(1212, false, DropDown);
        // makeButton would append to the toolbar itself, so the items of the drop-down are added
        // to its menu by hand and then tagged as plain commands to make them work.
        for (qint32 id : {1210, 1211}) {
            QAction* item = size->menu()->addAction(caption(id));
            item->setToolTip(plainCaption(id));
            tag(item, id, Command);
        }
        makeButton(1201, true);
        makeButton(1209, false);
        makeButton(1805, true);
        makeButton(1807, false);
        if (s.fullScreen) {
            // The pair stands at the right end: the full-screen notice sends the user there.
            auto* spacer = new QWidget(m_toolbar);
            // The expanding spacer takes up the free width and pushes what follows to the far end.
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            m_toolbar->addWidget(spacer);
            makeButton(1306, true);
            makeButton(1307, false);
        }
    });
}

void CEditorPanelToolbarPresenter::makePopUpToolbar()
{
    guarded("CEditorPanelToolbarPresenter", "makePopUpToolbar", [&] {
        makePopupItem(nullptr, 1201, false);
        makePopupItem(nullptr, 1209, false);
        makePopupItem(nullptr, 1202, true);
        makePopupItem(nullptr, 1203, false);
        makePopupItem(nullptr, 1204, false);
        // These two are DropDown, whereas the menu bar's 1700 and 1800 are SubMenu. The kinds
        // differ, so resolve does not take the menu bar's entries for them.
        QAction* insert = makePopupItem(nullptr, 1700, true, DropDown);
        for (qint32 id : {1704, 1707, 1706, 1701, 1702})
            makePopupItem(insert, id, false);
        QAction* format = makePopupItem(nullptr, 1800, true, DropDown);
        makePopupItem(format, 1801, false);
        makePopupItem(format, 1802, false);
        makePopupItem(format, 1808, true);
        makePopupItem(format, 1809, false);
        makePopupItem(format, 1807, true);
        makePopupItem(format, 1805, false);
        makePopupItem(format, 1806, false);
    });
}

void CEditorPanelToolbarPresenter::makeActionMaps()
{
    guarded("CEditorPanelToolbarPresenter", "makeActionMaps", [&] {
        makeActionMap(MenuBar, QLatin1Char('M'));
        makeActionMap(Toolbar, QLatin1Char('T'));
        makeActionMap(PopUp, QLatin1Char('P'));
    });
}

// Creates an entry for each table row whose maps text contains the letter. This happens even if
// the bar lacks the control because a switch is off; the entry then holds a null control. If two
// rows of one bar share an id, the later one replaces the earlier.
void CEditorPanelToolbarPresenter::makeActionMap(Bar bar, QChar letter)
{
    Map& map = mapOf(bar);
    for (const EditorCommand& row : GEditorCommands::commandTable()) {
        if (!row.maps.contains(letter))
            continue;
        Entry entry;
        entry.control = control(bar, row.id);
        // A row without a command still gets an action object, so execute finds something to run
        // and raises no error.
        if (row.command.isEmpty()) {
            entry.action = GToolbarActions::NullToolbarAction();
        } else {
            EditorActionContext context;
            context.txText = m_tab ? m_tab->TxText() : nullptr;
            context.control = entry.control;
            context.dispatches = m_model;
            context.values = row.commandValues;
            const auto command = GEditorCommands::makeCommand(row.command, context);
            // The same context serves both factories, so the command must be made before its
            // values are replaced by those of the rule.
            context.values = row.ruleValues;
            const auto rule = GEditorCommands::makeRule(row.rule, context);
            entry.action = GToolbarActions::makeToolbarAction(command, rule);
            entry.pending = GEditorCommands::isPending(command);
        }
        map[row.id] = entry;
    }
}

QWidget* CEditorPanelToolbarPresenter::barOf(Bar bar) const
{
    switch (bar) {
    case MenuBar:
        return m_menuBar;
    case Toolbar:
        return m_toolbar;
    default:
        return m_popup;
    }
}

CEditorPanelToolbarPresenter::Map& CEditorPanelToolbarPresenter::mapOf(Bar bar)
{
    return bar == MenuBar ? m_menuMap : bar == Toolbar ? m_toolbarMap : m_popupMap;
}

const CEditorPanelToolbarPresenter::Map& CEditorPanelToolbarPresenter::mapOf(Bar bar) const
{
    return bar == MenuBar ? m_menuMap : bar == Toolbar ? m_toolbarMap : m_popupMap;
}

// Matches by id alone, whatever the kind and even when hidden, so that an entry can be tied to a
// control that is not visible at the time.
QAction* CEditorPanelToolbarPresenter::control(Bar bar, qint32 id) const
{
    return findIn(actionsOf(barOf(bar)), 0, id, false);
}

std::shared_ptr<CToolbarAction> CEditorPanelToolbarPresenter::entry(Bar bar, qint32 id) const
{
    const Map& map = mapOf(bar);
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.action;
}

QAction* CEditorPanelToolbarPresenter::findVisible(Bar bar, int type, qint32 id) const
{
    return findIn(actionsOf(barOf(bar)), type, id, true);
}

// The bars are tried in a fixed order, and both the map entry and a visible control of the same
// kind and id are required. A pick of toolbar button 1003 therefore runs the menu bar's entry
// while that item is visible. For the toolbar's 1212, a DropDown, the menu bar has only a SubMenu,
// so the search goes on to the toolbar. The pointer returned refers into a map, so it must not
// outlive that entry.
const CEditorPanelToolbarPresenter::Entry* CEditorPanelToolbarPresenter::resolve(QAction* control) const
{
    const int type = controlType(control);
    const qint32 id = controlId(control);
    for (Bar bar : {MenuBar, Toolbar, PopUp}) {
        const Map& map = mapOf(bar);
        const auto it = map.find(id);
        if (it != map.end() && findVisible(bar, type, id))
            return &it->second;
    }
    return nullptr;
}

void CEditorPanelToolbarPresenter::execute(QAction* control)
{
    guarded("CEditorPanelToolbarPresenter.cls", "m_rCommandBars_Execute", [&] {
        const Entry* found = resolve(control);
        // A pick that resolves to no entry is ignored, while an entry without an action is treated
        // as an error.
        if (!found)
            return;
        if (!found->action)
            raiseError(91, QStringLiteral("CEditorPanelToolbarPresenter"),
                       QStringLiteral("No command for ") + QString::number(controlId(control)));
        found->action->exe();
    });
}

void CEditorPanelToolbarPresenter::update(QAction* control)
{
    // Refreshing never fails loudly: each step goes on.
    try {
        const int type = controlType(control);
        const qint32 id = controlId(control);
        // Unlike resolve, this does not stop at the first match: every bar with a control of this
        // kind and id has its rule run, so copies of a command in different bars are refreshed
        // together.
        for (Bar bar : {MenuBar, Toolbar, PopUp}) {
            const Map& map = mapOf(bar);
            const auto it = map.find(id);
            // A rule may hide its own control (the full-screen pair): hidden controls are
            // refreshed too, or they could never be shown again.
            if (it == map.end() || !findIn(actionsOf(barOf(bar)), type, id, false) || !it->second.action)
                continue;
            it->second.action->update();
            // This follows the rule's update on purpose, so that a rule that enables the control
            // cannot override the pending state.
            if (it->second.pending && it->second.control)
                it->second.control->setEnabled(false);
        }
        // A control whose pick would run a command not built yet stays disabled.
        if (const Entry* found = resolve(control); found && found->pending)
            control->setEnabled(false);
    } catch (...) {
    }
}

// Collects the whole list before the first update, so rules run after the walk through the menus
// has finished. Exceptions are caught inside update, so a failing control does not keep the
// remaining ones from being refreshed.
void CEditorPanelToolbarPresenter::updateBar(Bar bar)
{
    QList<QAction*> all;
    collect(actionsOf(barOf(bar)), all);
    for (QAction* a : all)
        update(a);
}

void CEditorPanelToolbarPresenter::showPopUpBar()
{
    guarded("CEditorPanelToolbarPresenter", "showPopUpBar", [&] {
        // popup returns at once instead of waiting for a choice. The menu's aboutToShow signal
        // refreshes its items before they appear, so no explicit updateBar is needed.
        if (m_popup)
            m_popup->popup(QCursor::pos());
    });
}
