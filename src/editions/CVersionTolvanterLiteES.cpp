#include "editions/CVersionTolvanterLiteES.h"

#include "core/CMap.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "mail/CDebugInfoSender.h"
#include "shell/CBaseVersion.h"
#include "shell/CExitApp.h"
#include "shell/CRibbonAppPresenter.h"
#include "shell/CRibbonAppView.h"
#include "shell/GActions.h"
#include "shell/GAppViewController.h"
#include "shell/URemoteHelpPanel.h"
#include "wizard/CLegacySkillsLoader.h"
#include "wizard/CZQTTextPickerConfigurator.h"
#include "wizard/ZQTESAchievementsLoader.h"
#include "wizard/ZQTESDutiesLoader.h"
#include "wizard/ZQTESProfileLoader.h"

namespace {
const char* const kModule = "CVersionTolvanterLiteES";

void add(CMap& map, qint32 id, const std::shared_ptr<IAction>& action, const QVariant& args = QVariant())
{
    action->Create(args);
    map.Add(id, GVariant::fromObject(action));
}
} // namespace

CVersionTolvanterLiteES::CVersionTolvanterLiteES() : CVersionWrapper(std::make_shared<CBaseVersion>()) {}

ObjectRef CVersionTolvanterLiteES::AppView()
{
    return guarded(kModule, "IVersion_AppView", ObjectRef(), [&] {
        if (!m_rAppView)
            m_rAppView = std::make_shared<CRibbonAppView>();
        return std::static_pointer_cast<IObject>(std::static_pointer_cast<IAppView>(m_rAppView));
    });
}

std::shared_ptr<IValuePresenter> CVersionTolvanterLiteES::AppPresenter()
{
    return guarded(kModule, "IVersion_AppPresenter", std::shared_ptr<IValuePresenter>(), [&] {
        if (!m_rAppPresenter) {
            auto presenter = std::make_shared<CRibbonAppPresenter>();
            m_rAppPresenter = presenter;
            presenter->Create(AppView());
        }
        return std::static_pointer_cast<IValuePresenter>(m_rAppPresenter);
    });
}

QString CVersionTolvanterLiteES::OptionsPanelClassName()
{
    return QStringLiteral("Pondril.USimpleTabbedPreferencesPanel");
}

std::shared_ptr<CMap> CVersionTolvanterLiteES::Actions()
{
    return guarded(kModule, "IVersion_Actions", std::shared_ptr<CMap>(), [&] {
        if (m_rActions)
            return m_rActions;
        m_rActions = std::make_shared<CMap>();
        CMap& a = *m_rActions;
        GAppViewController::makeStateChanger(a, 8410, 6);
        GAppViewController::makeStateChanger(a, 8420, 24);
        GAppViewController::makeStateChanger(a, 8414, 27);
        add(a, 8411, std::make_shared<CRemoteHelpDisplayer>());
        const auto wizard = GActions::makePersonalInfoWizard(false);
        a.Add(8416, GVariant::fromObject(wizard));
        a.Add(8950, GVariant::fromObject(wizard));
        GAppViewController::makeUrlAction(a, 8427, GString::rcString(8058));
        GAppViewController::makeStateChanger(a, 8951, 17);
        GAppViewController::makeResumeStateChanger(a, 8956, 1);
        add(a, 8955, std::make_shared<CExitApp>());
        a.Add(8958, GVariant::fromObject(GActions::makeFunctionalResumeMaker()));
        a.Add(8957, GVariant::fromObject(GActions::makeChronologicalResumeMaker()));
        // This edition's report asks first.
        add(a, 8960, std::make_shared<CDebugInfoSender>(), true);
        return m_rActions;
    });
}

ObjectRef CVersionTolvanterLiteES::TextPickerConfigurator() { return std::make_shared<CZQTTextPickerConfigurator>(); }
ObjectRef CVersionTolvanterLiteES::ProfileSamplesLoader() { return std::make_shared<ZQTESProfileLoader>(); }
ObjectRef CVersionTolvanterLiteES::DutiesSamplesLoader() { return std::make_shared<ZQTESDutiesLoader>(); }
ObjectRef CVersionTolvanterLiteES::AchievementsSamplesLoader() { return std::make_shared<ZQTESAchievementsLoader>(); }
ObjectRef CVersionTolvanterLiteES::SkillHeadingsLoader() { return std::make_shared<CLegacySkillsLoader>(); }
