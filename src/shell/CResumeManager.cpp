/*
 * Puts a header and instructions on the panel of state 18, then shows that panel through an inner
 * CResumeStateChanger. Create must run before exe, because it makes the inner action and gives it
 * tab 0. The texts are set before the switch, so the panel has them even when the inner action
 * finds an empty career log and only shows its message.
 */
#include "shell/CResumeManager.h"

#include "core/ErrorGuard.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/CResumeStateChanger.h"
#include "shell/GAppParts.h"
#include "shell/IAppPresenter.h"
#include "shell/IPanel.h"
#include "shell/UResumesPanel.h"


void CResumeManager::Create(const QVariant& vArgs)
{
    guarded("CResumeManager", "IAction_Create", [&] {
        const QVariantList args = GVariant::elements(vArgs);
        // value() gives an invalid QVariant past the end, so a short array leaves empty texts.
        m_header = args.value(0).toString();
        m_instructions = args.value(1).toString();
        m_inner = std::make_shared<CResumeStateChanger>();
        m_inner->Create(0);
    });
}

void CResumeManager::exe()
{
    guarded("CResumeManager", "IAction_exe", [&] {
        const auto presenter = GAppParts::presenter();
        if (presenter && presenter->PanelsPresenter() && presenter->PanelsPresenter()->Panels()->Exists(18))
            if (auto* panel = dynamic_cast<UResumesPanel*>(presenter->PanelsPresenter()->Panels()->Panel(18).get()))
                panel->ResumeInstructions(m_header, m_instructions);
        m_inner->exe();
    });
}
