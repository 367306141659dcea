#include "shell/CFullScreenToggler.h"

#include "core/ErrorGuard.h"
#include "core/IValuePresenter.h"
#include "model/careerdata/GVersion.h"
#include "shell/IAppPresenter.h"
#include "model/careerdata/IVersion.h"

void CFullScreenToggler::Create(const QVariant&)
{
    guarded("CFullScreenToggler", "IAction_Create", [&] {
        if (const auto version = GVersion::Current())
            m_presenter = ObjectRef(version->AppPresenter());
    });
}

void CFullScreenToggler::exe()
{
    guarded("CFullScreenToggler", "IAction_exe", [&] {
        if (auto presenter = std::dynamic_pointer_cast<IAppPresenter>(m_presenter.lock()))
            presenter->setFullScreenMode(!presenter->FullScreenMode());
    });
}
