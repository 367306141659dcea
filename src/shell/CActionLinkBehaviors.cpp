/*
 * Runs lists of commands when a link is clicked. The base class does all the event work: it lets
 * through only clicks whose href the subclass answers, runs the commands in list order, then marks
 * the click handled if told to at construction. The subclasses mainly supply the class name, the
 * commands and that flag; two of them also narrow which hrefs they answer.
 */
#include "shell/CActionLinkBehaviors.h"

#include "controls/IAction.h"
#include "core/ErrorGuard.h"
#include "mail/CDebugInfoSender.h"
#include "shell/CResumeStateChanger.h"
#include "shell/GActions.h"

#include <functional>
#include <utility>

CActionLinkBehavior::CActionLinkBehavior(const char* className, std::vector<std::shared_ptr<IAction>> actions,
                                         bool setsHandled)
    : m_className(className), m_actions(std::move(actions)), m_setsHandled(setsHandled)
{
}

void CActionLinkBehavior::OnEvent(HtmlView*, const QString& href, int eventType, bool& handled)
{
    // One guard covers the whole run: a command that throws stops the ones after it and leaves
    // handled as it was.
    guarded(m_className, "IHtmLayoutBehavior_OnEvent", [&] {
        if (eventType != HyperlinkClick || !answers(href))
            return;
        for (const auto& action : m_actions)
            if (action)
                action->exe();
        if (m_setsHandled)
            handled = true;
    });
}

namespace {
std::vector<std::shared_ptr<IAction>> resumeStateChanger()
{
    auto action = std::make_shared<CResumeStateChanger>();
    action->Create(1);
    return {action};
}
} // namespace

CCodeLinkBehavior::CCodeLinkBehavior() : CActionLinkBehavior("CCodeLinkBehavior", {GActions::NullAction()}, true) {}

void CCodeLinkBehavior::Create(const std::shared_ptr<IAction>& action, const QString& code)
{
    // Replaces the whole list, so the null action set by the constructor no longer runs.
    setActions({action});
    m_code = code;
}

CCreateResumeBehavior::CCreateResumeBehavior()
    : CActionLinkBehavior("CCreateResumeBehavior", resumeStateChanger(), true)
{
}

CCareerLogMakerBehavior::CCareerLogMakerBehavior()
    : CActionLinkBehavior("CCareerLogMakerBehavior",
                          {GActions::makeAppViewStateChanger(17), GActions::makePersonalInfoWizard(false)}, true)
{
}

namespace {
// Makes its command on the first click and keeps it: the one-step résumé's maker
// writes the format archive, which the start of the program need not wait for.
class CMadeOnFirstClick : public IAction {
public:
    explicit CMadeOnFirstClick(std::function<std::shared_ptr<IAction>()> make) : m_make(std::move(make)) {}
    void Create(const QVariant&) override {}
    void exe() override
    {
        // Made once: a command that could not be made was reported then.
        if (m_make)
            m_action = std::exchange(m_make, nullptr)();
        // Empty when the maker gave nothing or threw. m_make is cleared before the maker runs, so
        // later clicks do nothing instead of trying again.
        if (m_action)
            m_action->exe();
    }

private:
    std::function<std::shared_ptr<IAction>()> m_make;
    std::shared_ptr<IAction> m_action;
};
} // namespace

CFastResumeCreatorBehavior::CFastResumeCreatorBehavior(qint32 style)
    : CActionLinkBehavior("CFastResumeCreatorBehavior",
                          {std::make_shared<CMadeOnFirstClick>([style] { return GActions::makeFastResumeMaker(style); })},
                          false)
{
}

namespace {
std::vector<std::shared_ptr<IAction>> askingDebugInfoSender()
{
    auto sender = std::make_shared<CDebugInfoSender>();
    sender->Create(true);
    return {sender};
}
} // namespace

CDebugInfoBehavior::CDebugInfoBehavior()
    : CActionLinkBehavior("CDebugInfoBehavior", askingDebugInfoSender(), false)
{
}

bool CDebugInfoBehavior::answers(const QString& href) const
{
    // Compares what follows the last colon: "code:debugInfo" gives "debuginfo". Without a colon
    // lastIndexOf gives -1, so mid starts at 0 and the whole href is compared.
    return href.mid(href.lastIndexOf(QLatin1Char(':')) + 1).toLower() == QStringLiteral("debuginfo");
}
