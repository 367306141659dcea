#include "shell/UBrowserPanel.h"

#include "core/ErrorGuard.h"
#include "platform/html/CLinkBehaviors.h"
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

void UBrowserPanel::displayThis(const ObjectRef&)
{
    guarded(m_className, "IValuePresenter_displayThis", [&] {
        // The pages shown here do not follow their model.
        if (!m_router)
            makeRouter();
    });
}

void UBrowserPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UBrowserPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UBrowserPanel(parent); });
}
