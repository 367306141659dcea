/*
 * Checks the editor's three command bars (menu bar, toolbar and pop-up): which command and rule
 * stands behind each control id, which controls exist, their keys and letters, and what a pick
 * runs. A test makes one or more tabs through the fixture and reads their presenters, turning
 * menus into strings of ids and actions into class names so that whole bars compare as text. To
 * see what a pick runs, record() swaps some command classes for ones that append a line to the
 * fixture's log. That registry of classes is shared beyond one test, as is the current edition, so
 * TearDown puts both back.
 */
#include "EditorFixture.h"

#include "controls/IAction.h"
#include "editor/CEditorPanelToolbarPresenter.h"
#include "editor/CPendingEditorCommand.h"
#include "editor/CToolbarAction.h"
#include "editor/GEditorCommandClasses.h"
#include "editor/GEditorCommands.h"
#include "editor/EditorTab.h"
#include "wordproc/TxTextControl.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidgetAction>
#include <cxxabi.h>
#include <cstdlib>
#include <functional>

namespace {

using Bar = CEditorPanelToolbarPresenter::Bar;

QString className(const IAction* action)
{
    if (!action)
        return QStringLiteral("<none>");
    // A pending command is asked first: its own type name would be CPendingEditorCommand for each
    // such entry, and the table could not tell one from another.
    if (const auto* pending = dynamic_cast<const CPendingEditorCommand*>(action))
        return pending->ClassName();
    int status = 0;
    // Called with null buffers, the demangler allocates the name and the caller has to free it. On
    // failure it returns null; the raw type name is used then, and freeing null does nothing.
    char* name = abi::__cxa_demangle(typeid(*action).name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(name ? name : typeid(*action).name());
    std::free(name);
    return result;
}

// Values joined by commas without spaces, so a list of 3 and 1 gives "3,1" and an empty list gives
// the empty string that rows without values expect.
QString valuesText(const QVariantList& values)
{
    QStringList parts;
    for (const QVariant& v : values)
        parts << v.toString();
    return parts.join(QLatin1Char(','));
}

// The ids of a bar's (or menu's) controls in order, "|" before a group.
QString layout(const QList<QAction*>& actions)
{
    QStringList out;
    // A separator is remembered until the next control is written. Several in a row therefore give
    // one "|", and one at the end of a menu gives none.
    bool group = false;
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            group = true;
            continue;
        }
        // A spacer is no control.
        if (CEditorPanelToolbarPresenter::controlId(a) == 0 && qobject_cast<QWidgetAction*>(a))
            continue;
        // The bar is glued to the id that follows it: 1003, a separator, 1015 and 1009 come out as
        // "1003 |1015 1009".
        out << (group ? QStringLiteral("|") : QString()) + QString::number(CEditorPanelToolbarPresenter::controlId(a));
        group = false;
    }
    return out.join(QLatin1Char(' '));
}

// The menu that drops from a menu bar control, or null when the id has no control there or the
// control has no menu.
QMenu* menuOf(CEditorPanelToolbarPresenter* p, qint32 id)
{
    QAction* head = p->control(CEditorPanelToolbarPresenter::MenuBar, id);
    return head ? head->menu() : nullptr;
}

// A command that writes what ran into the log: its class, values and the bar of its control.
class RecordingCommand : public IAction {
public:
    // The text is fixed when the command is made, not when it runs. The log is borrowed and must
    // outlive the command.
    RecordingCommand(QStringList* log, QString text) : m_log(log), m_text(std::move(text)) {}
    void Create(const QVariant&) override {}
    void exe() override { *m_log << m_text; }

private:
    QStringList* m_log;
    QString m_text;
};

// Both record() and TearDown walk this list, so a class added here is recorded and also released
// afterwards.
const char* kRecorded[] = {"CTextEditor", "CSpellCheckerAction", "CTextFormatter", "CTextSaver", "CDocumentSaver"};

} // namespace

// Owns the tabs, the edition and the log that the tests share. A test sets the edition's switches,
// and calls record() if it needs it, before making the tab it looks at.
class EditorCommandBars : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The edition is shared with the program's version lookup, so a test changes what the
        // program sees simply by setting fields of its own pointer.
        GVersionTesting::setCurrent(edition);
    }
    void TearDown() override
    {
        // The factories made by record() capture this fixture, so they must leave the registry
        // before it is destroyed. Registering an empty function takes a class's command away.
        for (const char* c : kRecorded)
            GEditorCommands::registerCommand(QString::fromLatin1(c), {});
        // The program's own classes back in place for the tests that follow.
        GEditorCommandClasses::install();
        // The tabs go first, while the log their commands may point to, the edition and the base
        // fixture's model they display are still there.
        tabs.clear();
        GVersionTesting::setCurrent(nullptr);
        EditorTest::TearDown();
    }

    // Makes a tab showing the fixture's model. The fixture keeps ownership, so the returned
    // pointer is good until TearDown. The doc name has no effect on the tab's work; it is a label
    // that recorded commands read back to tell which tab they belong to.
    EditorTab* makeTab(qint32 docType, const QString& doc = QString())
    {
        auto tab = std::make_unique<EditorTab>();
        tab->setProperty("doc", doc);
        tab->setDocType(docType);
        tab->displayThis(model.get());
        tabs.push_back(std::move(tab));
        return tabs.back().get();
    }

    // Commands of these classes write into the log instead of running.
    void record()
    {
        for (const char* c : kRecorded) {
            const QString name = QString::fromLatin1(c);
            // The name is captured by value because the factory runs long after the loop variable
            // is gone.
            GEditorCommands::registerCommand(name, [this, name](const EditorActionContext& context) {
                QString where = QStringLiteral("?");
                // Climbs from the control's parent to the first object with a name, which gives
                // "menubar" or "toolbar" in the expected texts. Without a control or a named
                // ancestor the place stays "?".
                for (QObject* o = context.control ? context.control->parent() : nullptr; o; o = o->parent())
                    if (!o->objectName().isEmpty()) {
                        where = o->objectName();
                        break;
                    }
                // The tab carrying the label is two levels above its text control. Each level is
                // tested before use, and a missing one or an unlabelled tab gives an empty name.
                const QString doc = context.txText && context.txText->parentWidget()
                                            && context.txText->parentWidget()->parentWidget()
                                        ? context.txText->parentWidget()->parentWidget()->property("doc").toString()
                                        : QString();
                // One line holds class, values, bar and, for a labelled tab, its document:
                // "CTextFormatter:2@menubar/cv". Without a label the slash is left out too, so
                // tests with unnamed tabs expect just "CTextEditor:2@menubar".
                return std::make_shared<RecordingCommand>(
                    &log, name + QLatin1Char(':') + valuesText(context.values) + QLatin1Char('@') + where
                              + (doc.isEmpty() ? QString() : QLatin1Char('/') + doc));
            });
        }
    }

    // The user picks the control (the rules may have disabled it meanwhile).
    static void pick(QAction* control)
    {
        // QAction::trigger does nothing on a disabled action, so without this the log would stay
        // empty for a reason the test is not about.
        control->setEnabled(true);
        control->trigger();
    }

    std::shared_ptr<SwitchedVersion> edition = std::make_shared<SwitchedVersion>();
    std::vector<std::unique_ptr<EditorTab>> tabs;
    QStringList log;
};

// The rows list an id once for each bar checked, since each bar has a map of its own: 1201 is
// looked up in all three. Values are written the way valuesText joins them.
TEST_F(EditorCommandBars, EveryMapHoldsTheCommandAndRuleOfTheTable)
{
    struct Row {
        qint32 id;
        Bar bar;
        const char* command;
        const char* values;
        const char* rule;
    };
    const Bar M = CEditorPanelToolbarPresenter::MenuBar, T = CEditorPanelToolbarPresenter::Toolbar,
              P = CEditorPanelToolbarPresenter::PopUp;
    const Row rows[] = {
        {1000, M, "CNullAction", "", "CNullAction"},
        {1003, M, "CDocumentSaver", "", "CNullAction"},
        {1090, M, "CTextSaver", "9", "CNullAction"},
        {1091, M, "CTextSaver", "12", "CNullAction"},
        {1007, M, "CTextSaver", "5", "CNullAction"},
        {1099, M, "CTextSaver", "4", "CNullAction"},
        {1098, M, "CTextSaver", "1", "CNullAction"},
        {1015, M, "CPageSetupDisplayer", "", "CUpdatePrint"},
        {1009, M, "CPrintPreviewer", "", "CUpdatePrint"},
        {1008, M, "CDispatchPrinter", "", "CUpdatePrint"},
        {1018, M, "CDispatchEmailer", "", "CNullAction"},
        {1201, M, "CTextEditor", "0", "CUpdateUndoRedo"},
        {1201, T, "CTextEditor", "0", "CUpdateUndoRedo"},
        {1201, P, "CTextEditor", "0", "CUpdateUndoRedo"},
        {1209, P, "CTextEditor", "1", "CUpdateUndoRedo"},
        {1202, T, "CTextEditor", "2", "CUpdateCopyPaste"},
        {1203, P, "CTextEditor", "3", "CUpdateCopyPaste"},
        {1204, M, "CTextEditor", "4", "CUpdateCopyPaste"},
        {1995, T, "CTextEditor", "7", "CUpdateCopyPaste"},
        {1205, M, "CTextEditor", "5", "CUpdateCopyPaste"},
        {1206, M, "CTextEditor", "6", "CNullAction"},
        {1210, M, "CTextEditor", "8", "CNullAction"},
        {1211, M, "CTextEditor", "9", "CNullAction"},
        {1207, M, "CTextEditor", "10", "CNullAction"},
        {1208, M, "CTextEditor", "11", "CNullAction"},
        {1301, M, "CTextViewer", "0", "CUpdateTextView"},
        {1302, M, "CTextViewer", "2", "CUpdateTextView"},
        {1306, T, "CFullScreenToggler", "", "CUpdateFullScreenMode"},
        {1307, M, "CFullScreenToggler", "", "CUpdateFullScreenMode"},
        {1304, M, "CTextFormatter", "0", "CTextFormatterUpdate"},
        {1305, M, "CTextFormatter", "1", "CTextFormatterUpdate"},
        {1700, P, "CNullAction", "", "CNullAction"},
        {1704, P, "CTextInserter", "3,1", "CUpdateInsert"},
        {1705, M, "CNullAction", "", "CNullAction"},
        {1890, M, "CTextInserter", "6,1", "CUpdateInsert"},
        {1895, M, "CTextInserter", "6,6", "CUpdateInsert"},
        {1707, M, "CTextInserter", "4,1", "CUpdateInsert"},
        {1706, P, "CTextInserter", "0,1", "CUpdateInsert"},
        {1701, M, "CTextInserter", "5,1", "CUpdateInsert"},
        {1702, P, "CTextInserter", "1,1", "CUpdateInsert"},
        {1801, P, "CTextFormatter", "4", "CTextFormatterUpdate"},
        {1802, M, "CTextFormatter", "5", "CTextFormatterUpdate"},
        {1808, P, "CTextFormatter", "2", "CTextFormatterUpdate"},
        {1809, M, "CTextFormatter", "3", "CTextFormatterUpdate"},
        {1807, T, "CTextFormatter", "7", "CTextFormatterUpdate"},
        {1805, P, "CTextFormatter", "6", "CTextFormatterUpdate"},
        {1806, M, "CTextFormatter", "8", "CTextFormatterUpdate"},
        {1518, M, "CNullAction", "", "CNullAction"},
        {1519, M, "CExternalEditorCaller", "", "CUpdateExternalEditor"},
        {1520, M, "CExternalEditUndoer", "1", "CUpdateExternalEditUndoer"},
        {1521, M, "CExternalEditUndoer", "0", "CUpdateExternalEditUndoer"},
        {1501, T, "CSpellCheckerAction", "", "CNullAction"},
    };
    // Indexed by the Bar value, so the order must follow that of the enumeration.
    const char* barNames[] = {"menu", "toolbar", "pop-up"};
    EditorTab* tab = makeTab(0);
    for (const Row& r : rows) {
        const auto entry = tab->presenter()->entry(r.bar, r.id);
        EXPECT_TRUE(entry) << r.id << " in the " << barNames[r.bar] << " map";
        // A missing entry has already failed above; going on avoids using the null pointer and
        // still checks the remaining rows.
        if (!entry)
            continue;
        EXPECT_EQ(className(entry->Command().get()), QString::fromLatin1(r.command)) << r.id << " " << barNames[r.bar];
        EXPECT_EQ(className(entry->Rule().get()), QString::fromLatin1(r.rule)) << r.id << " " << barNames[r.bar];
        // Values can be read from a pending command only; for an entry of another class the values
        // column is not compared.
        if (const auto* pending = dynamic_cast<const CPendingEditorCommand*>(entry->Command().get())) {
            EXPECT_EQ(valuesText(pending->Args().toList()), QString::fromLatin1(r.values)) << r.id;
        }
    }

    // Heads share the one null toolbar action; some ids have no entry at all.
    EXPECT_EQ(tab->presenter()->entry(M, 1000), tab->presenter()->entry(M, 1800));
    // These gaps decide what a pick does. Cut has entries in the menu and the toolbar, while 1501
    // has none in the menu and 1212 none in either, which the test of picks relies on.
    for (const auto& [id, bar] : std::vector<std::pair<qint32, Bar>>{
             {1212, M}, {1212, T}, {1500, M}, {1501, M}, {1003, T}, {1008, T}, {1205, T}, {1995, P}, {1703, P}, {1703, M}})
        EXPECT_FALSE(tab->presenter()->entry(bar, id)) << id << " in the " << barNames[bar] << " map";
}

TEST_F(EditorCommandBars, TheEditionsSwitchesDecideWhichControlsExist)
{
    struct Case {
        const char* name;
        bool on;
        const char* file;
        const char* view;
        const char* format;
        const char* toolbar;
    };
    // The layouts are in the form layout() writes. A group whose items are all switched off must
    // take its separator along: the file menu loses both its save-as group and 1018 and ends at
    // 1008, with no bar left over.
    const Case cases[] = {
        {"every switch on", true, "1003 |1090 1091 1007 1099 1098 |1015 1009 1008 |1018",
         "1301 1302 |1306 1307 |1304 1305", "1801 |1802 1808 1809 |1807 1805 |1806 |1518",
         "1003 1090 1091 1018 |1008 1009 |1501 |1202 1203 1204 1995 1212 |1201 1209 |1805 1807 |1306 1307"},
        {"every switch off", false, "1003 |1015 1009 1008", "1301 1302 |1304 1305",
         "1801 |1802 1808 1809 |1807 1805 |1806",
         "1003 |1008 1009 |1501 |1202 1203 1204 1995 1212 |1201 1209 |1805 1807"},
    };
    for (const Case& c : cases) {
        edition->word = edition->pdf = edition->rtf = edition->html = edition->ascii = edition->email = c.on;
        edition->fullScreen = edition->externalEditor = c.on;
        // Each case gets a new tab, made once its switches are set; the earlier tabs stay alive
        // until TearDown.
        auto* p = makeTab(0)->presenter();
        // The heads are the same in both cases: the switches empty parts of the menus but remove
        // no menu.
        EXPECT_EQ(layout(p->menuBar()->actions()), QStringLiteral("1000 1200 1300 1700 1800 1500")) << c.name;
        EXPECT_EQ(layout(menuOf(p, 1000)->actions()), QString::fromLatin1(c.file)) << c.name;
        EXPECT_EQ(layout(menuOf(p, 1300)->actions()), QString::fromLatin1(c.view)) << c.name;
        EXPECT_EQ(layout(menuOf(p, 1800)->actions()), QString::fromLatin1(c.format)) << c.name;
        EXPECT_EQ(layout(p->toolbar()->actions()), QString::fromLatin1(c.toolbar)) << c.name;
    }
    // Without Word the first save-as item present starts no group.
    edition->word = false;
    // The last case left every switch off, so this one stands alone. The 15 characters compared
    // are exactly "1003 1091 |1015": 1091 follows 1003 without a bar, where 1090 had opened the
    // group before.
    edition->pdf = true;
    EXPECT_EQ(layout(menuOf(makeTab(0)->presenter(), 1000)->actions()).left(15), QStringLiteral("1003 1091 |1015"));
}

TEST_F(EditorCommandBars, EditInsertAndPopUpMenusHoldTheirItemsInOrder)
{
    auto* p = makeTab(0)->presenter();
    EXPECT_EQ(layout(menuOf(p, 1200)->actions()),
              QStringLiteral("1201 1209 |1202 1203 1204 1995 |1205 1206 |1212 |1207 1208"));
    // 1212 and 1705 are items of one menu and heads of another, so their own items are reached
    // through the control's menu.
    EXPECT_EQ(layout(p->control(Bar::MenuBar, 1212)->menu()->actions()), QStringLiteral("1210 1211"));
    EXPECT_EQ(layout(menuOf(p, 1700)->actions()), QStringLiteral("1704 1705 |1707 1706 |1701 1702"));
    EXPECT_EQ(layout(p->control(Bar::MenuBar, 1705)->menu()->actions()),
              QStringLiteral("1890 1891 1892 1893 1894 1895"));
    EXPECT_EQ(layout(p->popUpBar()->actions()), QStringLiteral("1201 1209 |1202 1203 1204 |1700 |1800"));
    // The same ids as in the menu bar's format menu, but grouped otherwise: 1802 comes before the
    // first separator here and after it there. The two lists cannot share one expectation.
    EXPECT_EQ(layout(p->control(Bar::PopUp, 1800)->menu()->actions()),
              QStringLiteral("1801 1802 |1808 1809 |1807 1805 1806"));
    // Captions are the string of the id, in the pop-up as in the menu.
    EXPECT_EQ(p->control(Bar::PopUp, 1807)->text(), QStringLiteral("&Color de fuente..."));
    EXPECT_EQ(p->control(Bar::MenuBar, 1807)->text(), QStringLiteral("&Color de fuente..."));
    EXPECT_EQ(p->control(Bar::MenuBar, 1520)->text(),
              QStringLiteral("Volver a la versión anterior de la Carta de &Presentación"));
    // The image list's ids show their icons.
    for (qint32 id : GEditorCommands::iconIds())
        EXPECT_FALSE(GEditorCommands::icon(id).isNull()) << id;
}

// The menu items carry a word processor's standard keys and show them; their
// twins on the toolbar and the pop-up menu carry none, so no key is ambiguous.
TEST_F(EditorCommandBars, MenuItemsCarryAndShowTheStandardKeys)
{
    auto* p = makeTab(0)->presenter();
    struct Key { qint32 id; const char* shown; };
    const Key keys[] = {
        {1003, "Ctrl+S"}, {1008, "Ctrl+P"}, {1201, "Ctrl+Z"}, {1209, "Ctrl+Y"}, {1202, "Ctrl+X"},
        {1203, "Ctrl+C"}, {1204, "Ctrl+V"}, {1206, "Ctrl+A"}, {1207, "Ctrl+F"}, {1208, "Ctrl+H"},
    };
    for (const Key& k : keys) {
        QAction* item = p->control(Bar::MenuBar, k.id);
        ASSERT_TRUE(item) << k.id;
        // Portable text spells keys alike on every platform and in every language, so "Ctrl+S" can
        // be compared literally.
        EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(k.shown)) << k.id;
        // With the window context a key works wherever the focus is within the active window, not
        // just while the menu has it.
        EXPECT_EQ(item->shortcutContext(), Qt::WindowShortcut) << k.id;
        // An id need not have a control in the other bars, so a missing twin is passed over.
        for (Bar other : {Bar::Toolbar, Bar::PopUp})
            if (QAction* twin = p->control(other, k.id))
                EXPECT_TRUE(twin->shortcut().isEmpty()) << k.id;
    }
    // An item outside the list, to show that keys are given to chosen items and not to all.
    EXPECT_TRUE(p->control(Bar::MenuBar, 1801)->shortcut().isEmpty());
}

// In each menu every item has a letter, and a letter reaches one item: an item's own letter
// never only moves between items that share it. The undo and redo items keep theirs when
// their captions name what they undo.
TEST_F(EditorCommandBars, EachMenuItemHasALetterOfItsOwn)
{
    // With every switch on the menus are at their fullest, which is when two items are most likely
    // to want the same letter.
    edition->word = edition->pdf = edition->rtf = edition->html = edition->ascii = edition->email = true;
    edition->fullScreen = edition->externalEditor = true;
    EditorTab* tab = makeTab(0);
    auto* p = tab->presenter();
    // Held in a std::function because it calls itself for submenus, which a lambda kept in an auto
    // variable could not do by name.
    const std::function<void(const QList<QAction*>&, const QString&)> check = [&](const QList<QAction*>& items,
                                                                                  const QString& where) {
        // A new map for each menu: the same letter may serve in two menus, since only the open one
        // listens for it.
        QMap<QChar, QString> letters;
        for (QAction* item : items) {
            if (item->isSeparator())
                continue;
            const QString text = item->text();
            bool lettered = false;
            // A doubled ampersand is a literal one in Qt, so the search jumps past both. In "A&&B
            // &C" it finds position 1, skips it, goes on from 3 and takes the C after position 5.
            // An ampersand at the very end has no letter and ends the loop.
            for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
                 i = text.indexOf(QLatin1Char('&'), i + 2)) {
                if (text.at(i + 1) == QLatin1Char('&'))
                    continue;
                // Letters are compared in lower case because the keyboard does not distinguish
                // "&C" from "&c" here.
                const QChar letter = text.at(i + 1).toLower();
                EXPECT_FALSE(letters.contains(letter))
                    << where.toStdString() << ": \"" << text.toStdString() << "\" and \""
                    << letters.value(letter).toStdString() << "\"";
                letters.insert(letter, text);
                lettered = true;
                break;
            }
            EXPECT_TRUE(lettered) << where.toStdString() << ": \"" << text.toStdString() << "\" has no letter";
            if (item->menu())
                check(item->menu()->actions(), item->text());
        }
    };
    // The toolbar is left out: its buttons are not reached by letters in a menu.
    const auto checkAll = [&] {
        check(p->menuBar()->actions(), QStringLiteral("menu bar"));
        check(p->popUpBar()->actions(), QStringLiteral("pop-up"));
    };
    checkAll();
    // Something typed and undone: both items name it.
    tab->TxText()->setReadOnly(false);
    // The insertion makes one step to undo, and undoing it leaves one to redo, so the redo caption
    // has something to name.
    tab->TxText()->setSelText(QStringLiteral("Hola"));
    tab->TxText()->undo();
    // The captions are brought up to date by refreshing the bars, so this must come between the
    // undo and the second check.
    for (Bar bar : {Bar::MenuBar, Bar::PopUp})
        p->updateBar(bar);
    SCOPED_TRACE("after typing and undoing");
    EXPECT_EQ(p->control(Bar::MenuBar, 1209)->text(), QStringLiteral("&Rehacer Insertar Texto"));
    checkAll();
}

TEST_F(EditorCommandBars, APickRunsOneCommandFoundMenuFirst)
{
    record();
    auto* p = makeTab(0)->presenter();
    struct Pick {
        const char* name;
        Bar bar;
        qint32 id;
        const char* ran;
    };
    // The bar after "@" is where the command was found, not where the user picked: cut gives
    // "menubar" from all three bars. Spelling has no menu entry and falls through to the
    // toolbar's, even when picked in the menu. The font-size drop-down has no entry, so nothing
    // runs.
    const Pick picks[] = {
        {"cut button", Bar::Toolbar, 1202, "CTextEditor:2@menubar"},
        {"cut menu item", Bar::MenuBar, 1202, "CTextEditor:2@menubar"},
        {"cut pop-up item", Bar::PopUp, 1202, "CTextEditor:2@menubar"},
        {"spelling button", Bar::Toolbar, 1501, "CSpellCheckerAction:@toolbar"},
        {"spelling menu item", Bar::MenuBar, 1501, "CSpellCheckerAction:@toolbar"},
        {"font colour pop-up", Bar::PopUp, 1807, "CTextFormatter:7@menubar"},
        {"font-size drop-down", Bar::Toolbar, 1212, ""},
        {"save button", Bar::Toolbar, 1003, "CDocumentSaver:@menubar"},
    };
    for (const Pick& c : picks) {
        log.clear();
        pick(p->control(c.bar, c.id));
        // The whole log is compared, so a pick that ran two commands would show both, joined by a
        // semicolon, and fail.
        EXPECT_EQ(log.join(QLatin1Char(';')), QString::fromLatin1(c.ran)) << c.name;
    }
    // A button whose menu twin is hidden runs the toolbar's own entry.
    log.clear();
    p->control(Bar::MenuBar, 1202)->setVisible(false);
    pick(p->control(Bar::Toolbar, 1202));
    EXPECT_EQ(log, QStringList{QStringLiteral("CTextEditor:2@toolbar")});
}

TEST_F(EditorCommandBars, EachTabsCommandsWorkOnItsOwnDocument)
{
    record();
    // Both tabs exist before the first pick. If commands were bound to the tab made last, the
    // resume's picks would be logged under "carta".
    EditorTab* resume = makeTab(0, QStringLiteral("cv"));
    EditorTab* cover = makeTab(1, QStringLiteral("carta"));
    for (EditorTab* tab : {resume, cover}) {
        pick(tab->presenter()->control(Bar::MenuBar, 1808));
        pick(tab->presenter()->control(Bar::MenuBar, 1098));
    }
    EXPECT_EQ(log, (QStringList{QStringLiteral("CTextFormatter:2@menubar/cv"), QStringLiteral("CTextSaver:1@menubar/cv"),
                                QStringLiteral("CTextFormatter:2@menubar/carta"),
                                QStringLiteral("CTextSaver:1@menubar/carta")}));
}

TEST_F(EditorCommandBars, RulesRefreshEveryBarAndCommandsNotBuiltStayDisabled)
{
    // As if the editing commands were not built yet.
    GEditorCommands::registerCommand(QStringLiteral("CTextEditor"), {});
    EditorTab* tab = makeTab(0);
    auto* p = tab->presenter();
    TxTextControl* text = tab->TxText();
    text->setReadOnly(false);
    text->setSelText(QStringLiteral("Jefa de proyectos"));
    // Typing leaves the caret after the text; this puts it at the start with nothing selected, the
    // state in which copy has to be disabled.
    text->setSelStart(0);
    text->setSelLength(0);
    // Updating one control must refresh its twins as well, which is why the update starts from the
    // toolbar and all three bars are checked.
    p->update(p->control(Bar::Toolbar, 1203));
    for (Bar bar : {Bar::MenuBar, Bar::Toolbar, Bar::PopUp})
        EXPECT_FALSE(p->control(bar, 1203)->isEnabled()) << "copy without a selection, bar " << bar;
    // Selects "Jefa", so the rule alone would now allow copy and the missing command is the one
    // thing left to keep it disabled.
    text->setSelLength(4);
    p->update(p->control(Bar::Toolbar, 1203));
    // Without its command, copy's controls stay disabled whatever the rule says.
    for (Bar bar : {Bar::MenuBar, Bar::Toolbar, Bar::PopUp})
        EXPECT_FALSE(p->control(bar, 1203)->isEnabled()) << "copy not built yet, bar " << bar;

    // Gives CTextEditor a command again. A second tab is made after it and brought to the same
    // selection, so that the two differ in the command alone.
    record();
    EditorTab* built = makeTab(0);
    built->TxText()->setReadOnly(false);
    built->TxText()->setSelText(QStringLiteral("Jefa de proyectos"));
    built->TxText()->setSelStart(0);
    built->TxText()->setSelLength(4);
    auto* q = built->presenter();
    q->update(q->control(Bar::PopUp, 1203));
    for (Bar bar : {Bar::MenuBar, Bar::Toolbar, Bar::PopUp})
        EXPECT_TRUE(q->control(bar, 1203)->isEnabled()) << "copy with a selection, bar " << bar;
    // Undo's caption follows the document in every bar, with the item's letter.
    q->updateBar(Bar::MenuBar);
    // Only the menu bar was asked to update, yet the caption is expected in all three bars.
    EXPECT_EQ(q->control(Bar::MenuBar, 1201)->text(), QStringLiteral("&Deshacer Insertar Texto"));
    EXPECT_EQ(q->control(Bar::Toolbar, 1201)->text(), QStringLiteral("&Deshacer Insertar Texto"));
    EXPECT_EQ(q->control(Bar::PopUp, 1201)->text(), QStringLiteral("&Deshacer Insertar Texto"));
    // Menu heads are never disabled.
    EXPECT_TRUE(q->control(Bar::MenuBar, 1000)->isEnabled());
    EXPECT_TRUE(q->control(Bar::MenuBar, 1212)->isEnabled());
}

// A command greyed where the caret stands says why in its tip, and loses the
// tip again where it can act.
TEST_F(EditorCommandBars, APageBreakGreyedInATableSaysWhy)
{
    EditorTab* tab = makeTab(0);
    auto* p = tab->presenter();
    TxTextControl* text = tab->TxText();
    text->setReadOnly(false);
    FakeEditorPanel panel;
    panel.txText = text;
    // The lookup keeps a reference to the local panel, so the panel must live through all the
    // updates below.
    GEditorHost::setEditorPanelLookup([&panel]() -> IEditorPanel* { return &panel; });
    text->setSelText(QStringLiteral("Idiomas"));
    ASSERT_TRUE(text->tableInsert(1, 2, -1));
    // The order matters: inserting the table leaves the caret inside it for the first pass, and
    // the second moves it to the start of the document, before the table.
    for (const bool inTable : {true, false}) {
        SCOPED_TRACE(inTable);
        if (!inTable)
            text->moveCursor(QTextCursor::Start);
        for (Bar bar : {Bar::MenuBar, Bar::PopUp}) {
            QAction* pageBreak = p->control(bar, 1704);
            ASSERT_TRUE(pageBreak);
            p->update(pageBreak);
            EXPECT_EQ(pageBreak->isEnabled(), !inTable) << bar;
            // QAction gives its caption as the tip when none is set, so the test looks for a word
            // of the reason and not for an empty tip.
            EXPECT_EQ(pageBreak->toolTip().contains(QStringLiteral("tabla")), inTable) << bar;
        }
    }
    // A QMenu does not show its items' tips unless told to, so without this the reason would be
    // set but not seen.
    EXPECT_TRUE(p->menuBar()->findChildren<QMenu*>().value(0)->toolTipsVisible());
}
