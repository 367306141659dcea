/*
 * Holds the fixed table of editor commands and turns the class names in it into action objects. A
 * caller finds a row, puts its values in a context and asks makeCommand for the command and
 * makeRule for the rule that goes with it. The two differ in what is known from the start: a set
 * of rules is listed here, whereas commands come from registerCommand. A name without a maker
 * gives a pending command or the null action. Objects are built from the makers registered at that
 * moment, so registration has to come first.
 */
#include "editor/GEditorCommands.h"

#include "controls/CNullAction.h"
#include "controls/GIconTheme.h"
#include "core/ErrorGuard.h"
#include "core/GVariant.h"
#include "editor/CPendingEditorCommand.h"
#include "editor/CTextFormatterUpdate.h"
#include "editor/CUpdateCopyPaste.h"
#include "editor/CUpdateExternalEditUndoer.h"
#include "editor/CUpdateExternalEditor.h"
#include "editor/CUpdateInsert.h"
#include "editor/CUpdatePrint.h"
#include "editor/CUpdateTextView.h"
#include "editor/CUpdateUndoRedo.h"
#include "wordproc/TxTextControl.h"

#include <QAction>
#include <QHash>
#include <QIcon>

namespace GEditorCommands {
namespace {

using V = QVariantList;

QList<EditorCommand> buildTable()
{
    const QString tE = QStringLiteral("CTextEditor");
    const QString tF = QStringLiteral("CTextFormatter");
    const QString tI = QStringLiteral("CTextInserter");
    const QString tS = QStringLiteral("CTextSaver");
    const QString uCP = QStringLiteral("CUpdateCopyPaste");
    const QString uUR = QStringLiteral("CUpdateUndoRedo");
    const QString uF = QStringLiteral("CTextFormatterUpdate");
    const QString uI = QStringLiteral("CUpdateInsert");
    const QString uP = QStringLiteral("CUpdatePrint");
    const QString none;
    const QString head; // the shared null toolbar action
    const QString noEntry = QStringLiteral("-");
    // Columns are id, command class, command values, rule class, rule values and maps. Row 1704,
    // for example, gives CTextInserter the values 3 and 1, gives CUpdateInsert just the 3, and has
    // entries in the menu and the pop-up. Ids have to be unique, because row returns the first
    // match.
    QList<EditorCommand> t = {
        {1000, head, {}, none, {}, "M"},
        {1003, "CDocumentSaver", {}, none, {}, "M"},
        {1090, tS, V{9}, none, {}, "M"},
        {1091, tS, V{12}, none, {}, "M"},
        {1007, tS, V{5}, none, {}, "M"},
        {1099, tS, V{4}, none, {}, "M"},
        {1098, tS, V{1}, none, {}, "M"},
        {1015, "CPageSetupDisplayer", {}, uP, V{1}, "M"},
        {1009, "CPrintPreviewer", {}, uP, V{1}, "M"},
        {1008, "CDispatchPrinter", {}, uP, V{1}, "M"},
        {1018, "CDispatchEmailer", {}, none, {}, "M"},
        {1200, head, {}, none, {}, "M"},
        {1201, tE, V{0}, uUR, V{0}, "MTP"},
        {1209, tE, V{1}, uUR, V{1}, "MTP"},
        {1202, tE, V{2}, uCP, V{2}, "MTP"},
        {1203, tE, V{3}, uCP, V{3}, "MTP"},
        {1204, tE, V{4}, uCP, V{4}, "MTP"},
        {1995, tE, V{7}, uCP, V{7}, "MT"},
        {1205, tE, V{5}, uCP, V{5}, "M"},
        {1206, tE, V{6}, none, {}, "M"},
        {1212, noEntry, {}, none, {}, ""},
        {1210, tE, V{8}, none, {}, "M"},
        {1211, tE, V{9}, none, {}, "M"},
        {1207, tE, V{10}, none, {}, "M"},
        {1208, tE, V{11}, none, {}, "M"},
        {1300, head, {}, none, {}, "M"},
        {1301, "CTextViewer", V{0}, "CUpdateTextView", V{0}, "M"},
        {1302, "CTextViewer", V{2}, "CUpdateTextView", V{2}, "M"},
        {1306, "CFullScreenToggler", {}, "CUpdateFullScreenMode", V{1}, "MT"},
        {1307, "CFullScreenToggler", {}, "CUpdateFullScreenMode", V{0}, "MT"},
        {1304, tF, V{0}, uF, V{0}, "M"},
        {1305, tF, V{1}, uF, V{1}, "M"},
        {1700, head, {}, none, {}, "MP"},
        {1704, tI, V{3, 1}, uI, V{3}, "MP"},
        {1705, head, {}, none, {}, "M"},
        {1890, tI, V{6, 1}, uI, V{6}, "M"},
        {1891, tI, V{6, 2}, uI, V{6}, "M"},
        {1892, tI, V{6, 3}, uI, V{6}, "M"},
        {1893, tI, V{6, 4}, uI, V{6}, "M"},
        {1894, tI, V{6, 5}, uI, V{6}, "M"},
        {1895, tI, V{6, 6}, uI, V{6}, "M"},
        {1707, tI, V{4, 1}, uI, V{4}, "MP"},
        {1706, tI, V{0, 1}, uI, V{0}, "MP"},
        {1701, tI, V{5, 1}, uI, V{5}, "MP"},
        {1702, tI, V{1, 1}, uI, V{1}, "MP"},
        {1800, head, {}, none, {}, "MP"},
        {1801, tF, V{4}, uF, V{4}, "MP"},
        {1802, tF, V{5}, uF, V{5}, "MP"},
        {1808, tF, V{2}, uF, V{2}, "MP"},
        {1809, tF, V{3}, uF, V{3}, "MP"},
        {1807, tF, V{7}, uF, V{7}, "MTP"},
        {1805, tF, V{6}, uF, V{6}, "MTP"},
        {1806, tF, V{8}, uF, V{8}, "MP"},
        {1518, head, {}, none, {}, "M"},
        {1519, "CExternalEditorCaller", {}, "CUpdateExternalEditor", {}, "M"},
        {1520, "CExternalEditUndoer", V{1}, "CUpdateExternalEditUndoer", V{1}, "M"},
        {1521, "CExternalEditUndoer", V{0}, "CUpdateExternalEditUndoer", V{0}, "M"},
        {1500, noEntry, {}, none, {}, ""},
        {1501, "CSpellCheckerAction", {}, none, {}, "T"},
    };
    return t;
}

// Stored as QObject*, whatever the real class, so the reader casts down to what it expects.
QVariant obj(QObject* o) { return QVariant::fromValue(o); }

template <class Rule>
Maker ruleMaker(std::function<QVariant(const EditorActionContext&)> args)
{
    // Each call makes a separate rule, so controls with the same rule class do not share an
    // object.
    return [args](const EditorActionContext& c) -> std::shared_ptr<IAction> {
        auto rule = std::make_shared<Rule>();
        rule->Create(args(c));
        return rule;
    };
}

QVariant controlAndValues(const EditorActionContext& c)
{
    // The order is fixed: row 1202 with rule value 2 becomes {text control, bar control, 2}.
    return V{obj(c.txText), obj(c.control)} + c.values;
}

// For rules that are given no text control: row 1301 with rule value 0 becomes {bar control, 0}.
QVariant itemAndValues(const EditorActionContext& c) { return V{obj(c.control)} + c.values; }

QHash<QString, Maker>& commandMakers()
{
    // Created at first use, so registering works even while other statics are still being set up.
    // It starts with no entries.
    static QHash<QString, Maker> makers;
    return makers;
}

QHash<QString, Maker>& ruleMakers()
{
    // Unlike the command makers, this map starts filled; registerRule can add to it or replace an
    // entry.
    static QHash<QString, Maker> makers = {
        {QStringLiteral("CUpdateUndoRedo"), ruleMaker<CUpdateUndoRedo>(controlAndValues)},
        {QStringLiteral("CUpdateCopyPaste"), ruleMaker<CUpdateCopyPaste>(controlAndValues)},
        {QStringLiteral("CTextFormatterUpdate"), ruleMaker<CTextFormatterUpdate>(controlAndValues)},
        {QStringLiteral("CUpdateInsert"), ruleMaker<CUpdateInsert>(itemAndValues)},
        {QStringLiteral("CUpdateTextView"), ruleMaker<CUpdateTextView>(itemAndValues)},
        {QStringLiteral("CUpdateExternalEditor"), ruleMaker<CUpdateExternalEditor>(itemAndValues)},
        {QStringLiteral("CUpdateExternalEditUndoer"),
         ruleMaker<CUpdateExternalEditUndoer>([](const EditorActionContext& c) {
             // This rule also gets the dispatches model, which goes last: row 1520 gives {bar
             // control, 1, model}.
             return QVariant(V{obj(c.control)} + c.values + V{obj(c.dispatches)});
         })},
        {QStringLiteral("CUpdatePrint"), ruleMaker<CUpdatePrint>(itemAndValues)},
    };
    return makers;
}

struct IconName {
    qint32 id;
    const char* name;
};

// A name beginning with a colon is a resource path; the others are theme names. iconIds returns
// the ids in this order.
const IconName kIcons[] = {
    {1003, "document-save"},         {1212, "preferences-desktop-font"}, {1805, "preferences-color"},
    {1807, "color-select"},          {1995, ":/ICON/format-painter.svg"},              {1501, "tools-check-spelling"},
    {1518, "accessories-text-editor"}, {1091, "emblem-documents"},       {1090, "x-office-document"},
    {1207, "edit-find"},             {1201, "edit-undo"},                {1008, "document-print"},
    {1009, "document-print-preview"}, {1209, "edit-redo"},               {1018, "mail-send"},
    {1203, "edit-copy"},             {1202, "edit-cut"},                 {1205, "edit-delete"},
    {1204, "edit-paste"},
};

} // namespace

const QList<EditorCommand>& commandTable()
{
    // Built once and never altered, so the pointers that row returns stay valid while the program
    // runs.
    static const QList<EditorCommand> table = buildTable();
    return table;
}

const EditorCommand* row(qint32 id)
{
    for (const EditorCommand& r : commandTable())
        if (r.id == id)
            return &r;
    return nullptr;
}

void registerCommand(const QString& className, Maker maker)
{
    // An empty std::function would throw when called, so it is not stored here; after the removal
    // makeCommand gives a pending command again.
    if (maker)
        commandMakers().insert(className, std::move(maker));
    else
        commandMakers().remove(className);
}
void registerRule(const QString& className, Maker maker) { ruleMakers().insert(className, std::move(maker)); }

std::shared_ptr<IAction> makeCommand(const QString& className, const EditorActionContext& context)
{
    // A lookup with constFind adds no entry for an unknown name, as the index operator would.
    const auto it = commandMakers().constFind(className);
    if (it != commandMakers().constEnd())
        return (*it)(context);
    // An unregistered class still yields an object rather than null; isPending tells it apart from
    // a real command.
    auto pending = std::make_shared<CPendingEditorCommand>(className);
    pending->Create(context.values);
    return pending;
}

std::shared_ptr<IAction> makeRule(const QString& className, const EditorActionContext& context)
{
    const auto it = ruleMakers().constFind(className);
    // A missing rule is not an error: the null action is returned in its place, so the caller
    // needs no separate case.
    if (className.isEmpty() || it == ruleMakers().constEnd())
        return GActions::NullAction();
    return (*it)(context);
}

bool isPending(const std::shared_ptr<IAction>& command)
{
    // Goes by the object's class; a null pointer gives false.
    return dynamic_cast<CPendingEditorCommand*>(command.get()) != nullptr;
}

QIcon icon(qint32 id)
{
    for (const IconName& i : kIcons)
        if (i.id == id) {
            // Our own drawings where the theme has nothing that looks the part.
            const QString name = QString::fromLatin1(i.name);
            // Id 1995 has a resource path and is loaded directly; id 1201 is edit-undo and goes
            // through GIconTheme.
            return name.startsWith(QLatin1Char(':')) ? QIcon(name) : GIconTheme::icon(name);
        }
    return {};
}

QList<qint32> iconIds()
{
    QList<qint32> ids;
    for (const IconName& i : kIcons)
        ids << i.id;
    return ids;
}

} // namespace GEditorCommands
