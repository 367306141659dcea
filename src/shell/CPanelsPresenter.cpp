/*
 * Passes a registry's change of active panel on as two events, detachFromContainer for the old
 * panel and then attachToContainer for the new one. The constructor relays an empty registry of
 * its own, so m_panels is already set before Create swaps in the shared one. A panel made active
 * before that swap was not relayed, which is why displayThis attaches the active panel itself.
 */
#include "shell/CPanelsPresenter.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/IValueModel.h"
#include "shell/CPanels.h"
#include "shell/IPanel.h"

CPanelsPresenter::CPanelsPresenter() { relay(std::make_shared<CPanels>()); }

CPanelsPresenter::~CPanelsPresenter()
{
    if (m_panels)
        m_panels->activeChanged.disconnect(m_connection);
}

void CPanelsPresenter::relay(const std::shared_ptr<CPanels>& panels)
{
    // The handler below captures this, so it must leave the old registry before that is replaced;
    // others may still hold the registry.
    if (m_panels)
        m_panels->activeChanged.disconnect(m_connection);
    m_panels = panels;
    m_connection = m_panels->activeChanged.connect(
        [this](const std::shared_ptr<IPanel>& oldPanel, const std::shared_ptr<IPanel>& newPanel) {
            detachFromContainer.raise(oldPanel);
            attachToContainer.raise(newPanel);
        });
}

void CPanelsPresenter::Create(const ObjectRef& aView)
{
    guarded("CPanelsPresenter", "IValuePresenter_Create", [&] {
        auto panels = std::dynamic_pointer_cast<CPanels>(aView);
        // The check comes before relay, so a view of the wrong type leaves the earlier registry
        // connected.
        if (!panels)
            raiseError(13, QStringLiteral("CPanelsPresenter"), QStringLiteral("Type mismatch"));
        relay(panels);
    });
}

void CPanelsPresenter::displayThis(const ObjectRef& aModel)
{
    guarded("CPanelsPresenter", "IValuePresenter_displayThis", [&] {
        m_model = aModel;
        if (auto model = std::dynamic_pointer_cast<IValueModel>(aModel))
            model->subscribeMe(shared_from_this());
        const auto active = m_panels->Active();
        // Raised even when no panel is active, so a listener must accept a null panel.
        attachToContainer.raise(active);
        if (active)
            active->Display();
    });
}
