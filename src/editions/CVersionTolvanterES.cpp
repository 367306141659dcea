#include "editions/CVersionTolvanterES.h"

#include "controls/CColor.h"
#include "core/CMap.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/TolvanterLiteESSplash.h"
#include "mail/CDebugInfoSender.h"
#include "widgets/html/CPictureTableLoader.h"
#include "services/GHyperMessageBox.h"
#include "shell/CExitApp.h"
#include "shell/GActions.h"
#include "shell/GAppViewController.h"
#include "shell/URemoteHelpPanel.h"
#include "wizard/CLegacySkillsLoader.h"
#include "wizard/CZQTTextPickerConfigurator.h"
#include "wizard/ZQTESAchievementsLoader.h"
#include "wizard/ZQTESDutiesLoader.h"
#include "wizard/ZQTESProfileLoader.h"

#include <QWidget>

namespace {

constexpr qint32 rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

void add(CMap& map, qint32 id, const std::shared_ptr<IAction>& action, const QVariant& args = QVariant())
{
    action->Create(args);
    map.Add(id, GVariant::fromObject(action));
}

} // namespace

CVersionTolvanterES::CVersionTolvanterES(const char* module, bool lite)
    : CVersionSpanishBase(module, false), m_module(module), m_lite(lite)
{
}

QString CVersionTolvanterES::pageHtml(int id)
{
    return GString::rcFile(id, QString::fromLatin1(GHtmlResLoaders::kTolvanterResources) + QStringLiteral("HTML"));
}

std::unique_ptr<QWidget> CVersionTolvanterES::SplashScreen()
{
    return guarded(m_module, "IVersion_SplashScreen", std::unique_ptr<QWidget>(),
                   [] { return std::unique_ptr<QWidget>(std::make_unique<TolvanterLiteESSplash>()); });
}

ObjectRef CVersionTolvanterES::TextPickerConfigurator()
{
    return guarded(m_module, "IVersion_TextPickerConfigurator", ObjectRef(),
                   [] { return ObjectRef(std::make_shared<CZQTTextPickerConfigurator>()); });
}

ObjectRef CVersionTolvanterES::ProfileSamplesLoader() { return std::make_shared<ZQTESProfileLoader>(); }
ObjectRef CVersionTolvanterES::DutiesSamplesLoader() { return std::make_shared<ZQTESDutiesLoader>(); }
ObjectRef CVersionTolvanterES::AchievementsSamplesLoader() { return std::make_shared<ZQTESAchievementsLoader>(); }
ObjectRef CVersionTolvanterES::SkillHeadingsLoader() { return std::make_shared<CLegacySkillsLoader>(); }

std::shared_ptr<IHtmlResLoader> CVersionTolvanterES::CareerLogLoader()
{
    return guarded(m_module, "IVersion_CareerLogLoader", std::shared_ptr<IHtmlResLoader>(),
                   [] { return std::shared_ptr<IHtmlResLoader>(GHtmlResLoaders::makeCareerLogLoaderTolvanter()); });
}

std::shared_ptr<IHtmlResLoader> CVersionTolvanterES::CreateResumesLoader()
{
    return guarded(m_module, "IVersion_CreateResumesLoader", std::shared_ptr<IHtmlResLoader>(), [] {
        return std::shared_ptr<IHtmlResLoader>(GHtmlResLoaders::makeCreateResumesLoaderTolvanter());
    });
}

std::shared_ptr<IHtmlResLoader> CVersionTolvanterES::WhatIsCareerLogLoader()
{
    return guarded(m_module, "IVersion_WhatIsCareerLogLoader", std::shared_ptr<IHtmlResLoader>(), [] {
        return std::shared_ptr<IHtmlResLoader>(GHtmlResLoaders::makeWhatIsCareerLogLoaderTolvanter());
    });
}

QString CVersionTolvanterES::CareerLogHtml()
{
    return guarded(m_module, "IVersion_CareerLogHtml", QString(), [] { return pageHtml(351); });
}

QString CVersionTolvanterES::StartHereHtml()
{
    return guarded(m_module, "IVersion_StartHereHtml", QString(), [] { return pageHtml(352); });
}

QString CVersionTolvanterES::CreateResumesHtml()
{
    return guarded(m_module, "IVersion_CreateResumesHtml", QString(), [] { return pageHtml(353); });
}

QString CVersionTolvanterES::OptionsPanelClassName()
{
    return QStringLiteral("Pondril.USimpleTabbedPreferencesPanel");
}

qint32 CVersionTolvanterES::WizardBackgroundColor() { return rgb(199, 205, 219); }
qint32 CVersionTolvanterES::WizardForegroundColor() { return rgb(255, 125, 2); }
qint32 CVersionTolvanterES::WizardStepForeColor() { return rgb(61, 55, 88); }
QString CVersionTolvanterES::WizardStepFontName() { return QStringLiteral("Arial Black"); }

qint32 CVersionTolvanterES::HowToNewOccColor()
{
    return guarded(m_module, "IVersion_HowToNewOccColor", 0,
                   [] { return CColor::getColorFromHex(CColor::namedColorHtml(144)); });
}

bool CVersionTolvanterES::OnPersonalInfoLastPageCancel()
{
    return guarded(m_module, "IVersion_OnPersonalInfoLastPageCancel", false, [] {
        // The question asks whether to stay: "no" lets the wizard close.
        return GHyperMessageBox::getYesOrNo(GString::rcString(2530), GString::rcString(2529)) == 7;
    });
}

std::shared_ptr<CMap> CVersionTolvanterES::Actions()
{
    return guarded(m_module, "IVersion_Actions", std::shared_ptr<CMap>(), [&] {
        if (!m_rActions) {
            // Kept before it is filled: a failure while filling keeps what was added.
            m_rActions = std::make_shared<CMap>();
            populateActions(*m_rActions);
        }
        return m_rActions;
    });
}

void CVersionTolvanterES::populateActions(CMap& a)
{
    GAppViewController::makeStateChanger(a, 8410, 6);
    GAppViewController::makeStateChanger(a, 8420, 24);
    GAppViewController::makeStateChanger(a, 8414, 27);
    add(a, 8411, std::make_shared<CRemoteHelpDisplayer>());
    if (m_lite) {
        // One wizard command under both ids.
        const auto wizard = GActions::makePersonalInfoWizard(false);
        a.Add(8416, GVariant::fromObject(wizard));
        a.Add(8950, GVariant::fromObject(wizard));
    }
    // The page about résumés, as in the other editions.
    GAppViewController::makeStateChanger(a, 8427, 29);
    GAppViewController::makeStateChanger(a, 8951, 17);
    GAppViewController::makeResumeStateChanger(a, 8956, 1);
    add(a, 8955, std::make_shared<CExitApp>());
    a.Add(8958, GVariant::fromObject(GActions::makeFunctionalResumeMaker()));
    a.Add(8957, GVariant::fromObject(GActions::makeChronologicalResumeMaker()));
    // The small edition's report asks before it sends.
    add(a, 8960, std::make_shared<CDebugInfoSender>(), m_lite);
}
