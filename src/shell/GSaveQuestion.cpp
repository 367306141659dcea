#include "shell/GSaveQuestion.h"

#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "services/GPlainBox.h"

namespace GSaveQuestion {

bool askSaveBeforeClose(const CDispatchesModel* model)
{
    const CDispatch* active = model ? model->Active() : nullptr;
    const QString name = active ? active->Name() : QString();
    return GPlainBox::askYesNo(QStringLiteral("UResumesPanel.saveBeforeClose"), GPlainBox::Icon::Question,
                               GString::rcString(8700), GString::rcString(40401).replace(QStringLiteral("%1"), name))
        == 6;
}

} // namespace GSaveQuestion
