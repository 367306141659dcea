#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class CMap;
class QObject;

// The command table: ids (the string ids of the captions) to commands, and the
// task panel's groups and items of the default edition.
namespace GAppViewController {

void makeStateChanger(CMap& rActions, qint32 id, qint32 viewState);
void makeResumeStateChanger(CMap& rActions, qint32 id, qint32 tab);
void makeUrlAction(CMap& rActions, qint32 id, const QString& address);
// The default table, in its order.
void populateDefaultActions(CMap& rActions);
// The extended table no edition of this build uses.
CMap& makeActions(CMap& rActions);
// Runs the command under the key, when there is one.
void runAction(const std::shared_ptr<CMap>& rActions, const QVariant& key);

// Adds group 8400, 8401, 8402 or 8405 to the task panel (a TaskPanel); none for other ids.
QObject* makeTaskPanelGroup(qint32 groupId, QObject* rTasksPanel);
// Adds a group's items through the task panel's presenter (a UTaskBarPresenter).
void makeTaskPanelItems(QObject* Group, QObject* Presenter);

} // namespace GAppViewController
