#pragma once

#include "core/IValuePresenter.h"

#include <memory>

class CMap;

// The command-bar presenter of the classic main window: it keeps the window's
// toolbar strip out of sight (height 0, hidden) and holds the empty command maps.
class CToolbarPresenter : public IValuePresenter, public std::enable_shared_from_this<CToolbarPresenter> {
public:
    CToolbarPresenter();
    ~CToolbarPresenter() override;

    // The view is the main window (an IAppView).
    void Create(const ObjectRef& aView) override;
    void displayThis(const ObjectRef& aModel) override;
    void beforeChange(IValueModel&) override {}
    void Changed(IValueModel&) override {}

    std::shared_ptr<CMap> toolbarActions() const { return m_toolbarActions; }

private:
    void makeActionMaps();

    std::weak_ptr<IObject> m_view;
    std::weak_ptr<IObject> m_model;
    std::shared_ptr<CMap> m_toolbarActions;
    std::shared_ptr<CMap> m_menuActions;
};
