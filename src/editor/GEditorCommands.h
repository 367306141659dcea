#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class IAction;
class QAction;
class QIcon;
class QObject;
class TxTextControl;

// One row of the editor's command table: the command and the rule that each
// bar's control of that id is bound to, and the maps holding an entry for it.
struct EditorCommand {
    qint32 id;
    // The command's class; "" is the shared null toolbar action, "-" no entry at all.
    QString command;
    QVariantList commandValues;
    // The rule's class; "" is no rule.
    QString rule;
    QVariantList ruleValues;
    // The maps with an entry: M menu, T toolbar, P pop-up.
    QString maps;
};

// What a maker gets to build its object with: the tab's word-processor control,
// the bar control of the id, the dispatches model and the row's values.
struct EditorActionContext {
    TxTextControl* txText = nullptr;
    QAction* control = nullptr;
    QObject* dispatches = nullptr;
    QVariantList values;
};

// The editor's command table, and the makers of its command and rule classes by name.
// Commands of a class that no layer has registered yet are pending: they run
// nothing, and the bars keep their controls disabled.
namespace GEditorCommands {

using Maker = std::function<std::shared_ptr<IAction>(const EditorActionContext&)>;

const QList<EditorCommand>& commandTable();
// The row of the id, or none.
const EditorCommand* row(qint32 id);

// A later registration of the same class replaces the earlier one; an empty maker removes it.
void registerCommand(const QString& className, Maker maker);
void registerRule(const QString& className, Maker maker);
std::shared_ptr<IAction> makeCommand(const QString& className, const EditorActionContext& context);
// The null action for "" or a class nobody registered.
std::shared_ptr<IAction> makeRule(const QString& className, const EditorActionContext& context);
// Whether the command is a stand-in for a class not built yet.
bool isPending(const std::shared_ptr<IAction>& command);

// The icon of the command id from the system icon theme; a null icon for ids without one.
QIcon icon(qint32 id);
// The ids the tab's image list holds an icon for.
QList<qint32> iconIds();

} // namespace GEditorCommands
