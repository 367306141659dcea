#include "shell/CPanels.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "shell/CNullIPanel.h"

CPanels::CPanels() : m_active(std::make_shared<CNullIPanel>()) {}
CPanels::~CPanels() = default;

void CPanels::Add(qint32 state, const std::shared_ptr<IPanel>& panel)
{
    guarded("CPanels", "Add", [&] { m_panels.emplace(state, panel); });
}

std::shared_ptr<IPanel> CPanels::Panel(qint32 state) const
{
    return guarded("CPanels", "Panel", std::shared_ptr<IPanel>(), [&] {
        const auto it = m_panels.find(state);
        if (it == m_panels.end())
            raiseError(5, QStringLiteral("CPanels"),
                       QStringLiteral("No panel is registered for the view state ") + QString::number(state));
        return it->second;
    });
}

bool CPanels::Exists(qint32 state) const { return m_panels.count(state) > 0; }

void CPanels::setActive(qint32 state)
{
    guarded("CPanels", "setActive", [&] {
        const auto it = m_panels.find(state);
        if (it == m_panels.end())
            return;
        const auto old = m_active;
        m_active = it->second;
        if (m_raiseEvents)
            activeChanged.raise(old, m_active);
    });
}

QList<std::shared_ptr<IPanel>> CPanels::Panels() const
{
    QList<std::shared_ptr<IPanel>> panels;
    for (const auto& [state, panel] : m_panels)
        panels.append(panel);
    return panels;
}

QList<qint32> CPanels::States() const
{
    QList<qint32> states;
    for (const auto& entry : m_panels)
        states.append(entry.first);
    return states;
}
