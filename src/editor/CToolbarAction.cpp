/*
 * Keeps two actions and runs each on request under its own guard; either may be null, and its call
 * then does nothing.
 */
#include "editor/CToolbarAction.h"

#include "core/ErrorGuard.h"
#include "controls/IAction.h"

void CToolbarAction::Create(const std::shared_ptr<IAction>& Command, const std::shared_ptr<IAction>& update)
{
    guarded("CToolbarAction.cls", "create", [&] {
        m_command = Command;
        m_update = update;
    });
}

void CToolbarAction::exe()
{
    guarded("CToolbarAction.cls", "exe", [&] {
        if (m_command)
            m_command->exe();
    });
}

void CToolbarAction::update()
{
    guarded("CToolbarAction.cls", "Update", [&] {
        if (m_update)
            m_update->exe();
    });
}
