#pragma once

#include <QString>
#include <functional>
#include <memory>

class IAction;

// The one-step résumé commands that the sibling editions' closing pages run.
// The shell makes them and registers its makers at start; until then the
// command that does nothing serves.
namespace GResumeCommands {

// style: 0 functional, 2 chronological.
using Maker = std::function<std::shared_ptr<IAction>(qint32 style)>;
// The same under a name given by the user, with the closing page's own theme and style sheet.
using NamedMaker = std::function<std::shared_ptr<IAction>(qint32 style, const QString& name)>;

void setMakers(Maker maker, NamedMaker namedMaker);
std::shared_ptr<IAction> make(qint32 style);
std::shared_ptr<IAction> makeNamed(qint32 style, const QString& name);

} // namespace GResumeCommands
