#include "shell/CFastResumeAction.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GMessageBox.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "model/dispatches/EDispatchType.h"
#include "generation/CFastResumeMaker.h"
#include "shell/CAppModel.h"
#include "shell/CAppViewStateChanger.h"

namespace {

// "The résumé could not be made; nothing was created."
constexpr int kResumeNotMade = 46240;

} // namespace

void CFastResumeAction::Create(const QVariant& vInitArgs)
{
    guarded("CFastResumeAction", "IAction_Create", [&] {
        const QVariantList args = vInitArgs.toList();
        if (args.isEmpty())
            raiseError(5, QStringLiteral("CFastResumeAction"), QStringLiteral("Invalid procedure call or argument"));
        Create(GVariant::toObject<CFastResumeMaker>(args.first()), args.last().toInt());
    });
}

void CFastResumeAction::Create(const std::shared_ptr<CFastResumeMaker>& maker, int eStyle)
{
    m_maker = maker;
    m_style = eStyle;
    auto viewState = std::make_shared<CAppViewStateChanger>();
    viewState->Create(24);
    m_viewState = viewState;
}

void CFastResumeAction::exe()
{
    guarded("CFastResumeAction", "IAction_exe", [&] {
        const auto version = GVersion::Current();
        const auto model = version ? std::dynamic_pointer_cast<CAppModel>(version->AppModel()) : nullptr;
        if (!model || !model->Dispatches() || !m_maker)
            raiseError(91, QStringLiteral("CFastResumeAction"),
                       QStringLiteral("Object variable or With block variable not set"));
        CDispatchesModel& dispatches = *model->Dispatches();
        if (!m_maker->hasName())
            m_maker->getName(m_style);
        if (m_maker->hasName()) {
            // The résumé is made before anything is saved or closed, so a failure
            // leaves the open dispatch as it was and creates nothing.
            const QString resume = m_maker->makeResumeAsRTF(m_style);
            if (resume.isEmpty()) {
                GMessageBox::ShowMessage(GString::rcString(kResumeNotMade));
            } else {
                const QString name = m_maker->Name();
                dispatches.Active()->save();
                dispatches.Active()->CloseDispatch();
                dispatches.newTolvanterDispatch(resume, name);
                if (dispatches.Active()->DispatchType() == dtTolvanter && dispatches.Active()->Name() == name)
                    m_viewState->exe();
            }
        }
        m_maker->zapName();
    });
}
