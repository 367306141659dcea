#include "shell/UStartHerePanel.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/ErrorGuard.h"
#include "widgets/html/CLinkBehaviors.h"
#include "widgets/html/HtmlView.h"
#include "widgets/html/IHtmlResLoader.h"
#include "shell/CActionLinkBehaviors.h"
#include "shell/CAppModel.h"
#include "shell/GDynamicControls.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"

#include <QRegularExpression>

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

UStartHerePanel::LogState UStartHerePanel::careerLogState() const
{
    const auto root = std::dynamic_pointer_cast<CAppModel>(m_model.lock());
    if (!root || !root->careerLog())
        return LogState::ToCreate;
    const auto active = root->careerLog()->getActive();
    if (active && active->DB() && active->DB()->keptDamaged())
        return LogState::KeptDamaged;
    return root->careerLog()->IsEmpty() ? LogState::ToCreate : LogState::Written;
}

QString UStartHerePanel::pageFor(QString page, LogState state)
{
    // The first step speaks of the career log as it is: one to create, one to
    // complete, or one kept damaged that a new one can replace.
    const QString kept = state == LogState::ToCreate ? QStringLiteral("NewLog")
                         : state == LogState::Written ? QStringLiteral("WrittenLog")
                                                      : QStringLiteral("DamagedLog");
    for (const QString& mark : {QStringLiteral("NewLog"), QStringLiteral("WrittenLog"), QStringLiteral("DamagedLog")}) {
        if (mark == kept)
            continue;
        const QRegularExpression part(QStringLiteral("<!--%1-->.*<!--/%1-->").arg(mark),
                                      QRegularExpression::DotMatchesEverythingOption
                                          | QRegularExpression::InvertedGreedinessOption);
        page.remove(part);
    }
    return page;
}

void UStartHerePanel::loadPage()
{
    if (!m_pagePending)
        return;
    m_pagePending = false;
    m_loadedFor = careerLogState();
    if (const auto version = GVersion::Current())
        browser()->loadHtml(pageFor(version->StartHereHtml(), m_loadedFor));
}

void UStartHerePanel::showEvent(QShowEvent* event)
{
    guarded(m_className, "showEvent", [&] {
        // Shown again after the career log was begun, emptied or begun anew: its first step changes.
        if (careerLogState() != m_loadedFor)
            m_pagePending = true;
        loadPage();
    });
    UHtmlPanel::showEvent(event);
    browser()->setFocus(Qt::OtherFocusReason);
}

void UStartHerePanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UStartHerePanel"),
                                      [](QWidget* parent) -> QWidget* { return new UStartHerePanel(parent); });
}
