/*
 * Runs the full wizard over the career log. The log is looked up by the first exe that finds one
 * and kept in m_careerLog for later runs, while the pages are asked of the current version each
 * time.
 */
#include "shell/CPersonalInfoWizard.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/ErrorGuard.h"
#include "shell/CAppModel.h"

void CPersonalInfoWizard::exe()
{
    guarded("CPersonalInfoWizard.cls", "IAction_exe", [&] {
        const auto version = GVersion::Current();
        if (!version)
            return;
        if (!m_careerLog) {
            if (const auto model = std::dynamic_pointer_cast<CAppModel>(version->AppModel()))
                m_careerLog = model->careerLog();
        }
        if (!m_careerLog)
            return;
        bool skipInitialHelp = !m_careerLog->IsEmpty();
        m_careerLog->runWizard(version->getPagesForPersonalInfo(skipInitialHelp));
    });
}
