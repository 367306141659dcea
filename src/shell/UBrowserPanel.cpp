#include "shell/UBrowserPanel.h"

#include "core/CSilentPresenter.h"
#include "core/ErrorGuard.h"
#include "core/IValueModel.h"
#include "widgets/html/CLinkBehaviors.h"
#include "shell/GDynamicControls.h"

UBrowserPanel::UBrowserPanel(QWidget* parent) : UHtmlPanel("UBrowserPanel", parent) {}

void UBrowserPanel::addBehavior(const QString& sProtocol, const std::shared_ptr<IHtmLayoutBehavior>& rBehavior)
{
    guarded(m_className, "addBehavior", [&] {
        if (!m_router)
            makeRouter();
        if (m_router)
            m_router->addBehavior(sProtocol, rBehavior);
    });
}

void UBrowserPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded(m_className, "IPanel_Create", [&] {
        m_model = model;
        initCaption(caption);
        displayThis(model);
    });
}

void UBrowserPanel::displayThis(const ObjectRef& model)
{
    guarded(m_className, "IValuePresenter_displayThis", [&] {
        // Subscribed, though the pages shown here never change with their model.
        if (const auto valueModel = std::dynamic_pointer_cast<IValueModel>(model))
            valueModel->subscribeMe(std::make_shared<CSilentPresenter>());
        if (!m_router)
            makeRouter();
    });
}

void UBrowserPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UBrowserPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UBrowserPanel(parent); });
}
