#include "shell/CCompanySearchAction.h"

#include "core/ErrorGuard.h"
#include "dispatch/CDispatchesModel.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "shell/CAppModel.h"

void CCompanySearchAction::exe()
{
    guarded("CCompanySearchAction", "IAction_exe", [] {
        const auto edition = GVersion::Current();
        const auto model = edition ? std::dynamic_pointer_cast<CAppModel>(edition->AppModel()) : nullptr;
        if (model && model->Dispatches())
            model->Dispatches()->newDBDispatch(QString(), {}, {});
    });
}
