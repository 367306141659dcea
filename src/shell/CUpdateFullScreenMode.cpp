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
        bool enabled = m_control->property("enabled").toBool();
        if (m_mode == 0)
            enabled = presenter->FullScreenMode();
        else if (m_mode == 1)
            enabled = !presenter->FullScreenMode();
        // The control's second state follows its enabled state. Set from the value, not
        // read back: a hidden action reads as disabled whatever it was told.
        m_control->setProperty("visible", enabled);
        m_control->setProperty("enabled", enabled);
    });
}
