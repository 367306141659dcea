/*
 * Switches the application view to state 18 and selects a tab on its panel. Create stores the tab
 * and prepares the inner state changer, so it has to come before exe. A missing career log raises
 * error 91, and an empty one brings up a message and leaves the view as it is; otherwise the view
 * changes first and the tab is set after it.
 */
#include "shell/CResumeStateChanger.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "dialogs/GMessageBox.h"
#include "core/GString.h"
#include "shell/CAppModel.h"
#include "shell/CAppViewStateChanger.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "model/careerdata/GVersion.h"
#include "shell/IAppPresenter.h"
#include "shell/IPanel.h"
#include "model/careerdata/IVersion.h"

void CResumeStateChanger::Create(const QVariant& vArgs)
{
    guarded("CResumeStateChanger", "IAction_Create", [&] {
        m_tab = vArgs.toInt();
        m_stateChanger = std::make_shared<CAppViewStateChanger>();
        m_stateChanger->Create(18);
    });
}

void CResumeStateChanger::exe()
{
    guarded("CResumeStateChanger", "IAction_exe", [&] {
        const auto version = GVersion::Current();
        const auto model = version ? std::dynamic_pointer_cast<CAppModel>(version->AppModel()) : nullptr;
        // The model is null whenever the version is, so past this check version needs no test of
        // its own.
        if (!model || !model->careerLog())
            raiseError(91, QStringLiteral("CResumeStateChanger"), QStringLiteral("There is no career log"));
        if (model->careerLog()->IsEmpty()) {
            GMessageBox::ShowMessage(GString::rcFile(793, QStringLiteral("HYPERLABEL_CAPTIONS")).trimmed());
            return;
        }
        m_stateChanger->exe();
        // The résumés panel chooses its tab through its own "CurrentTab" property.
        const auto presenter = std::dynamic_pointer_cast<IAppPresenter>(version->AppPresenter());
        // Exists is asked first because Panel() reports a state that is not registered.
        if (presenter && presenter->PanelsPresenter() && presenter->PanelsPresenter()->Panels()->Exists(18))
            if (auto* panel = dynamic_cast<QObject*>(presenter->PanelsPresenter()->Panels()->Panel(18).get()))
                panel->setProperty("CurrentTab", m_tab);
    });
}
