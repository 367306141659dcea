#include "shell/CUpdateFullScreenMode.h"

#include "core/ErrorGuard.h"
#include "core/IValuePresenter.h"
#include "model/careerdata/GVersion.h"
#include "shell/IAppPresenter.h"
#include "model/careerdata/IVersion.h"

void CUpdateFullScreenMode::Create(const QVariant& vArgs)
{
    guarded("CUpdateFullScreenMode", "IAction_Create", [&] {
        const QVariantList args = GVariant::elements(vArgs);
        m_control = args.value(0).value<QObject*>();
        m_mode = args.value(1).toInt();
        if (const auto version = GVersion::Current())
            m_presenter = ObjectRef(version->AppPresenter());
    });
}

void CUpdateFullScreenMode::exe()
{
    guarded("CUpdateFullScreenMode", "IAction_exe", [&] {
        auto presenter = std::dynamic_pointer_cast<IAppPresenter>(m_presenter.lock());
        if (!presenter || !m_control)
            return;
        if (m_mode == 0)
            m_control->setProperty("enabled", presenter->FullScreenMode());
        else if (m_mode == 1)
            m_control->setProperty("enabled", !presenter->FullScreenMode());
        // The control's second state follows its enabled state.
        m_control->setProperty("visible", m_control->property("enabled"));
    });
}
