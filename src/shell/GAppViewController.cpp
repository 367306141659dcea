/*
 * Fills a command map with actions keyed by numeric id and builds the task panel groups whose
 * links use such ids. One routine writes both the default and the extended table, switching some
 * rows on a flag; runAction later finds an action by its key and executes it. A group has to be
 * made before its items, because the group's own id selects them.
 */
#include "shell/GAppViewController.h"

#include "core/CMap.h"
#include "core/ErrorGuard.h"
#include "widgets/commandbars/TaskPanel.h"
#include "core/GString.h"
#include "mail/CDefaultEmailSender.h"
#include "shell/CAppViewStateChanger.h"
#include "shell/CBookletDisplayer.h"
#include "shell/CCompanySearchAction.h"
#include "shell/CExitApp.h"
#include "shell/CResumeManager.h"
#include "shell/CResumeStateChanger.h"
#include "shell/CUrlRunner.h"
#include "shell/GActions.h"
#include "shell/UTaskBarPresenter.h"

namespace {

// A null action adds no entry, so its id stays unknown to the map and runAction does nothing for
// it.
void add(CMap& map, qint32 id, const std::shared_ptr<IAction>& action)
{
    if (action)
        map.Add(id, GVariant::fromObject(action));
}

// Command needs a default constructor and must derive from IAction; its arguments all go through
// Create, as a single value, an array or an empty QVariant.
template <class Command>
std::shared_ptr<IAction> made(const QVariant& args)
{
    auto command = std::make_shared<Command>();
    command->Create(args);
    return command;
}

} // namespace

namespace GAppViewController {

void makeStateChanger(CMap& rActions, qint32 id, qint32 viewState)
{
    guarded("GAppViewController", "makeStateChanger",
            [&] { add(rActions, id, made<CAppViewStateChanger>(viewState)); });
}

void makeResumeStateChanger(CMap& rActions, qint32 id, qint32 tab)
{
    guarded("GAppViewController", "makeResumeStateChanger",
            [&] { add(rActions, id, made<CResumeStateChanger>(tab)); });
}

void makeUrlAction(CMap& rActions, qint32 id, const QString& address)
{
    guarded("GAppViewController", "makeUrlAction", [&] { add(rActions, id, made<CUrlRunner>(address)); });
}

// The default table and the extended one share their rows and their order.
static void fill(CMap& a, bool extended)
{
    // The first number is the command id and the second an EAppViewState value: 8410 leads to
    // avsStartHere (6), 8415 to avsCareerLog (17).
    makeStateChanger(a, 8410, 6);
    makeStateChanger(a, 8415, 17);
    // The last argument of these two rows is a tab, not a view state.
    makeResumeStateChanger(a, 8419, 0);
    makeResumeStateChanger(a, 8434, 1);
    makeStateChanger(a, 8420, 24);
    makeStateChanger(a, 8422, 19);
    makeStateChanger(a, 8424, 21);
    makeStateChanger(a, 8423, 20);
    makeStateChanger(a, 8425, 22);
    add(a, 8426, made<CCompanySearchAction>(QVariant()));
    makeStateChanger(a, 8411, 7);
    makeStateChanger(a, 8432, 1);
    makeStateChanger(a, 8433, 8433);
    makeStateChanger(a, 8414, 27);
    // Id 8428 depends on the table: view state 25 here, or the address in string 8086 in the
    // default rows below. The two conditions exclude each other, so the id is added once per
    // table.
    if (extended)
        makeStateChanger(a, 8428, 25);
    // One command object under two ids.
    const auto wizard = GActions::makePersonalInfoWizard(false);
    add(a, 8416, wizard);
    add(a, 8950, wizard);
    // The page about résumés.
    makeStateChanger(a, 8427, 29);
    makeUrlAction(a, 8429, GString::rcString(8079));
    makeUrlAction(a, 8418, GString::rcString(8079));
    if (!extended) {
        makeUrlAction(a, 8962, GString::rcString(8083));
        makeUrlAction(a, 8963, GString::rcString(8084));
        makeUrlAction(a, 8964, GString::rcString(8085));
        makeUrlAction(a, 8428, GString::rcString(8086));
    }
    add(a, 8413, made<CBookletDisplayer>(QVariant()));
    // The customer-service mail opens in the user's mail program.
    add(a, 8459, made<CDefaultEmailSender>(GString::rcString(8055)));
    // The rows from here on belong to the extended table alone. Some repeat an earlier target
    // under a new id with a separate command object: 8951 leads to view state 17 like 8415, and
    // 8956 to tab 1 like 8434.
    if (!extended)
        return;
    makeStateChanger(a, 8951, 17);
    makeResumeStateChanger(a, 8956, 1);
    const auto rich = [](int id) { return GString::rcFile(id, QStringLiteral("HYPERLABEL_CAPTIONS")); };
    // The array order matters to Create: the verb first, then the rich label text read from the
    // resource.
    add(a, 8952, made<CResumeManager>(GVariant::array({QStringLiteral("Abrir"), rich(804)})));
    add(a, 8953, made<CResumeManager>(GVariant::array({QStringLiteral("Imprimir"), rich(805)})));
    add(a, 8954, made<CResumeManager>(GVariant::array({QStringLiteral("Emiliar"), rich(806)})));
    add(a, 8955, made<CExitApp>(QVariant()));
}

void populateDefaultActions(CMap& rActions) { fill(rActions, false); }

CMap& makeActions(CMap& rActions)
{
    guarded("GAppViewController", "makeActions", [&] { fill(rActions, true); });
    // The caller's own map comes back, holding whatever rows were added even if filling stopped
    // partway.
    return rActions;
}

void runAction(const std::shared_ptr<CMap>& rActions, const QVariant& key)
{
    // A missing map, an unknown key and an item that yields no IAction all end here without an
    // error.
    if (!rActions || !rActions->Exists(key))
        return;
    if (const auto action = GVariant::toObject<IAction>(rActions->Item(key)))
        action->exe();
}

QObject* makeTaskPanelGroup(qint32 groupId, QObject* rTasksPanel)
{
    auto* panel = qobject_cast<TaskPanel*>(rTasksPanel);
    if (!panel)
        return nullptr;
    // The id is checked before anything is added, so an unlisted one leaves the panel unchanged. A
    // listed id also serves as the string id of the group's caption.
    switch (groupId) {
    case 8400:
    case 8401:
    case 8402:
    case 8404:
    case 8405:
        break;
    default:
        return nullptr;
    }
    TaskPanelGroup* group = panel->addGroup(groupId, GString::rcString(groupId));
    group->setSpecial(groupId == 8400);
    return group;
}

void makeTaskPanelItems(QObject* Group, QObject* Presenter)
{
    auto* group = qobject_cast<TaskPanelGroup*>(Group);
    auto* presenter = qobject_cast<UTaskBarPresenter*>(Presenter);
    if (!group || !presenter)
        return;
    // Links are made in list order. An id given here should also be in the command table, or
    // runAction finds nothing under it; a group without a case keeps an empty list and gets no
    // links.
    QList<qint32> items;
    switch (group->id()) {
    case 8400:
        items = {8410, 8411, 8413, 8414, 8459};
        break;
    case 8401:
        items = {8415, 8416};
        break;
    case 8402:
        items = {8434, 8419, 8420, 8422, 8423, 8424};
        break;
    case 8404:
        // "Ver empresas" has no view to show.
        items = {8426};
        break;
    case 8405:
        items = {8427};
        break;
    default:
        break;
    }
    for (qint32 id : items)
        presenter->makeLinkItem(group, id);
    // Made after the six links of this group; 8499 is not in the list because it is a combo, not a
    // link.
    if (group->id() == 8402)
        presenter->makeResumeCombo(group, 8499);
}

} // namespace GAppViewController
