/*
 * Collapses the toolbar strip of the main window when the view is attached, then makes two new
 * command maps. Showing a model subscribes the presenter to it.
 */
#include "shell/CToolbarPresenter.h"

#include "core/CMap.h"
#include "core/ErrorGuard.h"
#include "core/IValueModel.h"
#include "shell/IAppView.h"

#include <QWidget>

CToolbarPresenter::CToolbarPresenter() = default;
CToolbarPresenter::~CToolbarPresenter() = default;

void CToolbarPresenter::Create(const ObjectRef& aView)
{
    guarded("CToolbarPresenter.cls", "IValuePresenter_create", [&] {
        m_view = aView;
        if (const auto view = std::dynamic_pointer_cast<IAppView>(aView)) {
            if (QWidget* strip = view->Toolbars()) {
                strip->setFixedHeight(0);
                strip->hide();
            }
        }
        // Reached even when the view is no IAppView or has no strip, so the maps do not depend on
        // the window.
        makeActionMaps();
    });
}

void CToolbarPresenter::makeActionMaps()
{
    guarded("CToolbarPresenter", "makeActionMaps", [&] {
        m_toolbarActions = std::make_shared<CMap>();
        m_menuActions = std::make_shared<CMap>();
    });
}

void CToolbarPresenter::displayThis(const ObjectRef& aModel)
{
    guarded("CToolbarPresenter.cls", "IValuePresenter_displayThis", [&] {
        m_model = aModel;
        // shared_from_this needs a shared_ptr that already owns the presenter, so it must be
        // created through one.
        if (const auto model = std::dynamic_pointer_cast<IValueModel>(aModel))
            model->subscribeMe(shared_from_this());
    });
}
