/*
 * Carries a view state from creation to the main presenter: Create reads the number from its
 * argument and finds the presenter through the current edition, and exe hands it over. Create has
 * to run first, since exe raises error 91 without a presenter.
 */
#include "shell/CAppViewStateChanger.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/IValuePresenter.h"
#include "model/careerdata/GVersion.h"
#include "shell/IAppPresenter.h"
#include "model/careerdata/IVersion.h"

void CAppViewStateChanger::Create(const QVariant& vArgs)
{
    guarded("CAppViewStateChanger", "IAction_Create", [&] {
        m_state = vArgs.toInt();
        if (const auto version = GVersion::Current())
            m_presenter = ObjectRef(version->AppPresenter());
    });
}

void CAppViewStateChanger::exe()
{
    guarded("CAppViewStateChanger", "IAction_exe", [&] {
        // Null if the weakly held presenter has gone, or if it is not an IAppPresenter.
        auto presenter = std::dynamic_pointer_cast<IAppPresenter>(m_presenter.lock());
        if (!presenter)
            raiseError(91, QStringLiteral("CAppViewStateChanger"), QStringLiteral("There is no main presenter"));
        presenter->setState(m_state);
    });
}
