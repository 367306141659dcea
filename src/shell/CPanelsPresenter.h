#pragma once

#include "core/CEvent.h"
#include "core/IValuePresenter.h"

#include <memory>

class CPanels;
class IPanel;

// Relays the registry's change of active panel as two steps: detach the old
// panel, then attach the new one.
class CPanelsPresenter : public IValuePresenter, public std::enable_shared_from_this<CPanelsPresenter> {
public:
    CPanelsPresenter();
    ~CPanelsPresenter() override;

    // The view argument is the registry to relay.
    void Create(const ObjectRef& aView) override;
    // Subscribes to the model, attaches the active panel and lets it display.
    void displayThis(const ObjectRef& aModel) override;
    void beforeChange(IValueModel&) override {}
    void Changed(IValueModel&) override {}

    std::shared_ptr<CPanels> Panels() const { return m_panels; }

    CEvent<const std::shared_ptr<IPanel>&> attachToContainer;
    CEvent<const std::shared_ptr<IPanel>&> detachFromContainer;

private:
    void relay(const std::shared_ptr<CPanels>& panels);

    std::shared_ptr<CPanels> m_panels;
    std::weak_ptr<IObject> m_model;
    int m_connection = 0;
};
