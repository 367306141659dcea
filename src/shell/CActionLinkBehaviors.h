#pragma once

#include "widgets/html/IHtmLayoutBehavior.h"

#include <memory>
#include <vector>

class IAction;

// A link behaviour that runs commands on a click.
class CActionLinkBehavior : public IHtmLayoutBehavior {
public:
    void OnEvent(HtmlView* element, const QString& href, int eventType, bool& handled) override;

protected:
    CActionLinkBehavior(const char* className, std::vector<std::shared_ptr<IAction>> actions, bool setsHandled);
    virtual bool answers(const QString&) const { return true; }
    void setActions(std::vector<std::shared_ptr<IAction>> actions) { m_actions = std::move(actions); }

private:
    const char* m_className;
    std::vector<std::shared_ptr<IAction>> m_actions;
    bool m_setsHandled;
};

// Runs its command for exactly its own href.
class CCodeLinkBehavior : public CActionLinkBehavior {
public:
    CCodeLinkBehavior();
    void Create(const std::shared_ptr<IAction>& action, const QString& code);

protected:
    bool answers(const QString& href) const override { return href == m_code; }

private:
    QString m_code;
};

// The résumés panel on its create tab, or the must-fill-the-career-log message.
class CCreateResumeBehavior : public CActionLinkBehavior {
public:
    CCreateResumeBehavior();
};

// The career-log panel, then the personal-information wizard.
class CCareerLogMakerBehavior : public CActionLinkBehavior {
public:
    CCareerLogMakerBehavior();
};

// The one-step résumé of a style (0 functional, 2 chronological); leaves the click unhandled.
class CFastResumeCreatorBehavior : public CActionLinkBehavior {
public:
    explicit CFastResumeCreatorBehavior(qint32 style);
};

// Sends the support report for a link ending in ":debugInfo" (any case); it asks the
// user first, so nothing is sent without a yes. Leaves the click unhandled.
class CDebugInfoBehavior : public CActionLinkBehavior {
public:
    CDebugInfoBehavior();

protected:
    bool answers(const QString& href) const override;
};
