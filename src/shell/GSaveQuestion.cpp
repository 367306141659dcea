#include "shell/GSaveQuestion.h"

#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "services/GPlainBox.h"

namespace {

// The question names the documents that changed; other data alone, the dispatch.
GSaveQuestion::Answer ask(const CDispatch* active, int unsaved)
{
    const QString name = active ? active->Name() : QString();
    const int documents = unsaved & (CDispatch::unsavedResume | CDispatch::unsavedCover);
    const int text = documents == CDispatch::unsavedResume ? 40403
        : documents == CDispatch::unsavedCover             ? 40402
        : documents != 0                                    ? 40404
                                                            : 40401;
    const int answer =
        GPlainBox::askYesNoCancel(QStringLiteral("UResumesPanel.saveBeforeClose"), GPlainBox::Icon::Question,
                                  GString::rcString(8700), GString::rcString(text).replace(QStringLiteral("%1"), name));
    using GSaveQuestion::Answer;
    return answer == 6 ? Answer::Save : answer == 7 ? Answer::Discard : Answer::Cancel;
}

} // namespace

namespace GSaveQuestion {

Answer askSaveBeforeClose(const CDispatchesModel* model)
{
    CDispatch* active = model ? model->Active() : nullptr;
    return ask(active, active ? active->UnsavedChanges() : CDispatch::unsavedData);
}

void answerQuery(const CDispatchesModel* model, bool& GoAhead, bool& Cancel)
{
    // Nothing would be lost: no question, and nothing written.
    CDispatch* active = model ? model->Active() : nullptr;
    const int unsaved = active ? active->UnsavedChanges() : CDispatch::unsavedData;
    if (active && !unsaved) {
        GoAhead = false;
        Cancel = false;
        return;
    }
    const Answer answer = ask(active, unsaved);
    GoAhead = answer == Answer::Save;
    Cancel = answer == Answer::Cancel;
}

} // namespace GSaveQuestion
