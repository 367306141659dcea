#include "wizard/GResumeCommands.h"

#include "controls/CNullAction.h"
#include "core/ErrorGuard.h"

namespace GResumeCommands {

namespace {
Maker& maker()
{
    static Maker m;
    return m;
}
NamedMaker& namedMaker()
{
    static NamedMaker m;
    return m;
}
} // namespace

void setMakers(Maker m, NamedMaker named)
{
    maker() = std::move(m);
    namedMaker() = std::move(named);
}

std::shared_ptr<IAction> make(qint32 style)
{
    return guarded("GResumeCommands", "make", GActions::NullAction(), [&] {
        const auto action = maker() ? maker()(style) : nullptr;
        return action ? action : GActions::NullAction();
    });
}

std::shared_ptr<IAction> makeNamed(qint32 style, const QString& name)
{
    return guarded("GResumeCommands", "makeNamed", GActions::NullAction(), [&] {
        const auto action = namedMaker() ? namedMaker()(style, name) : nullptr;
        return action ? action : GActions::NullAction();
    });
}

} // namespace GResumeCommands
