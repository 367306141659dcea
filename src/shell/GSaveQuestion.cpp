#include "shell/GSaveQuestion.h"

#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "services/GPlainBox.h"

namespace GSaveQuestion {

Answer askSaveBeforeClose(const CDispatchesModel* model)
{
    const CDispatch* active = model ? model->Active() : nullptr;
    const QString name = active ? active->Name() : QString();
    const int answer =
        GPlainBox::askYesNoCancel(QStringLiteral("UResumesPanel.saveBeforeClose"), GPlainBox::Icon::Question,
                                  GString::rcString(8700), GString::rcString(40401).replace(QStringLiteral("%1"), name));
    return answer == 6 ? Answer::Save : answer == 7 ? Answer::Discard : Answer::Cancel;
}

void answerQuery(const CDispatchesModel* model, bool& GoAhead, bool& Cancel)
{
    // Nothing would be lost: no question, and nothing written.
    CDispatch* active = model ? model->Active() : nullptr;
    if (active && !active->HasUnsavedChanges()) {
        GoAhead = false;
        Cancel = false;
        return;
    }
    const Answer answer = askSaveBeforeClose(model);
    GoAhead = answer == Answer::Save;
    Cancel = answer == Answer::Cancel;
}

} // namespace GSaveQuestion
