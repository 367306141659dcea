#include "shell/UStartHerePanel.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/ErrorGuard.h"
#include "widgets/html/CLinkBehaviors.h"
#include "widgets/html/HtmlView.h"
#include "widgets/html/IHtmlResLoader.h"
#include "shell/CActionLinkBehaviors.h"
#include "shell/GDynamicControls.h"

namespace {
constexpr int kMinimumPageWidth = 640;
}

UStartHerePanel::UStartHerePanel(QWidget* parent) : UHtmlPanel("UStartHerePanel", parent) {}

void UStartHerePanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded(m_className, "IPanel_Create", [&] {
        m_model = model;
        initCaption(caption);
        if (const auto version = GVersion::Current())
            setLoader(version->StartHereLoader());
        displayThis(model);
    });
}

void UStartHerePanel::displayThis(const ObjectRef&)
{
    guarded(m_className, "IValuePresenter_displayThis", [&] {
        makeRouter();
        m_router->addBehavior(QStringLiteral("code:createResume"), std::make_shared<CCreateResumeBehavior>());
        m_router->addBehavior(QStringLiteral("code:careerLog"), std::make_shared<CCareerLogMakerBehavior>());
        m_router->addBehavior(QStringLiteral("code:functional"), std::make_shared<CFastResumeCreatorBehavior>(0));
        m_router->addBehavior(QStringLiteral("code:chrono"), std::make_shared<CFastResumeCreatorBehavior>(2));
        // The two steps stand side by side; below this width their words would break.
        browser()->setMinimumPageWidth(kMinimumPageWidth);
        // The page is laid out once, at the width it shows at: loaded while the window
        // is still being built, it would be laid out again at every resize before that.
        m_pagePending = true;
        if (isVisible())
            loadPage();
    });
}

void UStartHerePanel::loadPage()
{
    if (!m_pagePending)
        return;
    m_pagePending = false;
    if (const auto version = GVersion::Current())
        browser()->loadHtml(version->StartHereHtml());
}

void UStartHerePanel::showEvent(QShowEvent* event)
{
    guarded(m_className, "showEvent", [&] { loadPage(); });
    UHtmlPanel::showEvent(event);
    browser()->setFocus(Qt::OtherFocusReason);
}

void UStartHerePanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UStartHerePanel"),
                                      [](QWidget* parent) -> QWidget* { return new UStartHerePanel(parent); });
}
