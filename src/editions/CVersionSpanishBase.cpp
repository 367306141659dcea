#include "editions/CVersionSpanishBase.h"

#include "model/careerdata/CAddressDisplayerES.h"
#include "model/careerdata/CAddressRulesES.h"
#include "model/careerdata/CNameRulesES.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CSpanishNameTitle.h"
#include "core/CException.h"
#include "core/CMap.h"
#include "core/ErrorGuard.h"
#include "editions/GSpanishEdition.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "core/GString.h"
#include "shell/CAppModel.h"
#include "shell/CBaseVersion.h"
#include "shell/CGreetingES.h"
#include "shell/CPlaceholder.h"
#include "shell/GPageList.h"
#include "model/careerdata/GVersion.h"

#include <QDir>
#include <QFileInfo>

CVersionSpanishBase::CVersionSpanishBase(const char* module, bool guardSamples)
    : CVersionWrapper(std::make_shared<CBaseVersion>()), m_module(module), m_guardSamples(guardSamples)
{
    populatePersonalInfoPagesPerField();
}

CVersionSpanishBase::~CVersionSpanishBase()
{
    guardedRelease(m_module, "Class_Terminate", [&] { m_rAppModel.reset(); });
}

template <class F>
auto CVersionSpanishBase::samples(const char* procedure, F&& body) -> decltype(body())
{
    using Result = decltype(body());
    if (!m_guardSamples)
        return body();
    if constexpr (std::is_void_v<Result>)
        guarded(m_module, procedure, std::forward<F>(body));
    else
        return guarded(m_module, procedure, Result(), std::forward<F>(body));
}

void CVersionSpanishBase::populatePersonalInfoPagesPerField()
{
    guarded(m_module, "populatePersonalInfoPagesPerField", [&] {
        auto map = std::make_shared<CMap>();
        const std::pair<int, const char*> rows[] = {
            {10, "CPersonalInfoPage1NoParser"}, {40, "CPersonalInfoPage2"},         {41, "CPersonalInfoPage2"},
            {42, "CPersonalInfoPage3"},         {43, "CPersonalInfoPage3"},         {52, "CPersonalInfoPage4"},
            {61, "CPersonalInfoPage5"},         {62, "CPersonalInfoPage5"},         {63, "CPersonalInfoPage6NoParser"},
            {54, "CPersonalInfoPage6NoParser"}, {67, "CPersonalInfoPage7"},         {66, "CPersonalInfoPage7"},
            {68, "CPersonalInfoPage7"},         {50, "CPersonalInfoPage4"},
        };
        for (const auto& [tag, className] : rows)
            map->Add(tag, GVariant::fromObject(GPlaceholder::make(QString::fromLatin1(className))));
        m_rPagesPerField = map;
    });
}

void CVersionSpanishBase::setCountryNames(QObject* Combo)
{
    samples("IVersion_setCountryNames", [&] { GSpanishEdition::setCountryNames(Combo); });
}

ObjectRef CVersionSpanishBase::AchievementsSamplesLoader()
{
    return samples("IVersion_AchievementsSamplesLoader", [] { return GSpanishEdition::AchievementsSamplesLoader(); });
}

ObjectRef CVersionSpanishBase::DutiesSamplesLoader()
{
    return samples("IVersion_DutiesSamplesLoader", [] { return GSpanishEdition::DutiesSamplesLoader(); });
}

ObjectRef CVersionSpanishBase::ProfileSamplesLoader()
{
    return samples("IVersion_ProfileSamplesLoader", [] { return GSpanishEdition::ProfileSamplesLoader(); });
}

ObjectRef CVersionSpanishBase::SkillHeadingsLoader()
{
    return samples("IVersion_SkillHeadingsLoader", [] { return GSpanishEdition::SkillHeadingsLoader(); });
}

std::shared_ptr<IGreeting> CVersionSpanishBase::Greeting()
{
    return guarded(m_module, "IVersion_Greeting", std::shared_ptr<IGreeting>(),
                   [] { return std::static_pointer_cast<IGreeting>(std::make_shared<CGreetingES>()); });
}

std::shared_ptr<INameTitle> CVersionSpanishBase::NameTitle()
{
    return guarded(m_module, "IVersion_NameTitle", std::shared_ptr<INameTitle>(),
                   [] { return std::static_pointer_cast<INameTitle>(std::make_shared<CSpanishNameTitle>()); });
}

std::shared_ptr<INameRules> CVersionSpanishBase::NameRules()
{
    return guarded(m_module, "IVersion_NameRules", std::shared_ptr<INameRules>(),
                   [] { return std::static_pointer_cast<INameRules>(std::make_shared<CNameRulesES>()); });
}

std::shared_ptr<IAddressRules> CVersionSpanishBase::AddressRules()
{
    return guarded(m_module, "IVersion_AddressRules", std::shared_ptr<IAddressRules>(),
                   [] { return std::static_pointer_cast<IAddressRules>(std::make_shared<CAddressRulesES>()); });
}

std::shared_ptr<IAddressDisplayer> CVersionSpanishBase::AddressDisplayer()
{
    return guarded(m_module, "IVersion_AddressDisplayer", std::shared_ptr<IAddressDisplayer>(), [&] {
        if (!m_rAddressDisplayer)
            m_rAddressDisplayer = std::make_shared<CAddressDisplayerES>();
        return m_rAddressDisplayer;
    });
}

std::shared_ptr<IValueModel> CVersionSpanishBase::AppModel()
{
    return guarded(m_module, "IVersion_AppModel", std::shared_ptr<IValueModel>(), [&] {
        if (!m_rAppModel) {
            // Kept before it is built: a failing build leaves it as far as it got.
            auto model = std::make_shared<CAppModel>();
            m_rAppModel = model;
            model->Create();
        }
        return std::static_pointer_cast<IValueModel>(m_rAppModel);
    });
}

bool CVersionSpanishBase::isForeigner()
{
    return guarded(m_module, "IVersion_isForeigner", false, [&] {
        const auto version = GVersion::Current();
        const auto model = version ? std::dynamic_pointer_cast<CAppModel>(version->AppModel()) : nullptr;
        if (!model || !model->careerLog())
            raiseError(91, QString::fromLatin1(m_module), QStringLiteral("There is no career log"));
        const QString nationality = model->careerLog()->getFirstOcc(504).toUpper();
        return !nationality.contains(QStringLiteral("ESPAÑ"), Qt::CaseInsensitive);
    });
}

void CVersionSpanishBase::convertFromAccentedName()
{
    guarded(m_module, "IVersion_convertFromAccentedName", [&] {
        const QString oldFolder = GFileSystem::AppDataFolder() + GString::rcString(8700) + QLatin1Char('/');
        const QString dataFolder = GApp::DataFolder();
        if (!QFileInfo::exists(oldFolder + QStringLiteral("careerlog.mst")) || GApp::AlreadyConvertedFromAccentedVersion())
            return;
        // Where the older folder is the data folder itself there is nothing to carry over:
        // copying a file onto itself would only risk it.
        if (QFileInfo(oldFolder).canonicalFilePath() == QFileInfo(dataFolder).canonicalFilePath())
            return;
        GFileSystem::copyFile(oldFolder + QStringLiteral("careerlog.mst"), dataFolder + QStringLiteral("careerlog.mst"), true);
        GFileSystem::copyFile(oldFolder + QStringLiteral("careerlog.xrf"), dataFolder + QStringLiteral("careerlog.xrf"), true);
        GApp::setAlreadyConvertedFromAccentedVersion(true);
    });
}

void CVersionSpanishBase::checkDefaultPersonalInfo(IPersonalInfoPicker* rSender, ISelectionTree*,
                                                   CPersonalInfo* rCareerLog, qint32 eShelf)
{
    // By the job-search situation, as the default edition ticks: a first-job
    // seeker's related experience is what the résumé stands on.
    guarded(m_module, "IVersion_checkDefaultPersonalInfo",
            [&] { CBaseVersion::checkDefaultSelection(rSender, rCareerLog, eShelf); });
}

ObjectRef CVersionSpanishBase::PersonalInfoPageForField(qint32 FieldTag)
{
    return guarded(m_module, "IVersion_PersonalInfoPageForField", ObjectRef(), [&] {
        if (FieldTag == 502)
            return GPlaceholder::make(QStringLiteral("CPersonalInfoES"));
        if (!m_rPagesPerField || !m_rPagesPerField->Exists(FieldTag))
            return ObjectRef();
        return GVariant::toObjectRef(m_rPagesPerField->Item(FieldTag));
    });
}

QVariantList CVersionSpanishBase::getPagesForPersonalInfo(bool& fSkipInitialHelp)
{
    return guarded(m_module, "IVersion_getPagesForPersonalInfo", QVariantList(), [&] {
        std::vector<std::pair<QVariant, QString>> list;
        if (!fSkipInitialHelp)
            list.emplace_back(1, QStringLiteral("CPersonalInfoPage0"));
        // Without the introduction the keys start at 2; with it there is no key 2.
        int key = fSkipInitialHelp ? 2 : 3;
        for (const char* page : {"CPersonalInfoPage1NoParser", "CPersonalInfoPage2", "CPersonalInfoPage3",
                                 "CPersonalInfoPage4", "CPersonalInfoPage5", "CPersonalInfoPage6NoParser",
                                 "CPersonalInfoPage7", "CPersonalInfoPage8"})
            list.emplace_back(key++, QString::fromLatin1(page));
        return GPageList::make(list);
    });
}

QVariantList CVersionSpanishBase::getPagesForAnswerToPost()
{
    return guarded(m_module, "IVersion_getPagesForAnswerToPost", QVariantList(), [&] {
        return GPageList::make({{QStringLiteral("initial"), QStringLiteral("CNewDispatchPage0NoParser")},
                                {QStringLiteral("data_selection"), QStringLiteral("CNewDispatchPage1")},
                                {QStringLiteral("theme_selection"), QStringLiteral("CNewDispatchPage2")},
                                {QStringLiteral("goodbye"), QStringLiteral("CNewDispatchPage4")}});
    });
}

QVariantList CVersionSpanishBase::getPagesForDirectSolicitation()
{
    return guarded(m_module, "IVersion_getPagesForDirectSolicitation", QVariantList(), [&] {
        return GPageList::make({{QStringLiteral("initial"), QStringLiteral("CNewDispatchPage0NoParser")},
                                {QStringLiteral("data_selection"), QStringLiteral("CNewDispatchPage1")},
                                {QStringLiteral("theme_selection"), QStringLiteral("CNewDispatchPage2")},
                                {QStringLiteral("label_selection"), QStringLiteral("CNewDispatchPage3")},
                                {QStringLiteral("goodbye"), QStringLiteral("CNewDispatchPage4")}});
    });
}
