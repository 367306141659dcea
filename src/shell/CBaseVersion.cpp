/*
 * Gives the default edition's answers: fixed values and switches, page lists for the wizards, and
 * new loaders and locale rules. The command map, model root, main view and main presenter are made
 * on first request and kept in members, so later requests share them. Asking for the presenter
 * also brings the main view into being, and dispatching a command goes through the command map.
 * The constructor reads the edition id before it builds the table that leads from a field tag to
 * its wizard page.
 */
#include "shell/CBaseVersion.h"

#include "model/careerdata/CAddressDisplayerUS.h"
#include "model/careerdata/CAddressRulesNull.h"
#include "model/careerdata/CEnglishNameTitle.h"
#include "model/careerdata/CNameRulesNull.h"
#include "controls/CColor.h"
#include "core/CException.h"
#include "core/CMap.h"
#include "core/ErrorGuard.h"
#include "dialogs/CSplash.h"
#include "widgets/html/CPictureTableLoader.h"
#include "core/GString.h"
#include "shell/CAppModel.h"
#include "shell/CAppPresenter.h"
#include "shell/CAppView.h"
#include "shell/CGreetingUS.h"
#include "shell/CPlaceholder.h"
#include "wizard/CPondrilTextPickerConfigurator.h"
#include "wizard/CUSAchievementsLoader.h"
#include "wizard/CUSDutiesLoader.h"
#include "wizard/CUSProfilesLoader.h"
#include "wizard/CUSSkillsLoader.h"
#include "shell/GAppViewController.h"
#include "shell/GPageList.h"

namespace {

const char* const kCBaseVersionModule = "CBaseVersion";

QString htmlResource(int id) { return GString::rcFile(id, QStringLiteral("HTML")); }

} // namespace

CBaseVersion::CBaseVersion()
{
    guarded(kCBaseVersionModule, "Class_Initialize", [&] {
        // Upper case without outer blanks, so " abc " becomes "ABC". A text of blanks alone
        // becomes empty and raises the error below.
        m_versionId = GString::rcString(20000).toUpper().trimmed();
        if (m_versionId.isEmpty())
            raiseError(vbObjectError + 0x400, QStringLiteral("CBaseVersion>>Class_Initialize"),
                       QStringLiteral("VersionId cannot be an empty string in a non-default version"));
        // Not reached when the id is empty, because the error leaves the block first.
        // PersonalInfoPageForField copes with a table that was never built.
        populatePersonalInfoPagesPerField();
    });
}

CBaseVersion::~CBaseVersion()
{
    // The window goes before the objects it shows; the presenter drops it first.
    guardedRelease(kCBaseVersionModule, "Class_Terminate", [&] { m_rAppPresenter.reset(); });
    // Each member has a guard of its own, so the releases are separate steps. A reset gives up
    // only this object's share: a view that someone else still holds outlives the edition.
    guardedRelease(kCBaseVersionModule, "Class_Terminate", [&] { m_rAppView.reset(); });
    guardedRelease(kCBaseVersionModule, "Class_Terminate", [&] { m_rActions.reset(); });
    guardedRelease(kCBaseVersionModule, "Class_Terminate", [&] { m_rAppModel.reset(); });
}

void CBaseVersion::populatePersonalInfoPagesPerField()
{
    guarded(kCBaseVersionModule, "populatePersonalInfoPagesPerField", [&] {
        auto map = std::make_shared<CMap>();
        // Each tag is listed once, but several may lead to one page: 40 and 41 both give
        // CPersonalInfoPage2, and 50 and 52 both give CPersonalInfoPage4. The wizard's
        // CPersonalInfoPage0 and CPersonalInfoPage8 have no tag here and so cannot be reached by
        // field.
        const std::pair<int, const char*> rows[] = {
            {10, "CPersonalInfoPage1NoParser"}, {40, "CPersonalInfoPage2"}, {41, "CPersonalInfoPage2"},
            {42, "CPersonalInfoPage3"},         {43, "CPersonalInfoPage3"}, {52, "CPersonalInfoPage4"},
            {61, "CPersonalInfoPage5"},         {62, "CPersonalInfoPage5"}, {63, "CPersonalInfoPage6"},
            {54, "CPersonalInfoPage6"},         {67, "CPersonalInfoPage7"}, {66, "CPersonalInfoPage7"},
            {68, "CPersonalInfoPage7"},         {50, "CPersonalInfoPage4"},
        };
        for (const auto& [tag, className] : rows)
            map->Add(tag, GVariant::fromObject(GPlaceholder::make(QString::fromLatin1(className))));
        // Stored only after the loop, so a failure while filling leaves the member null instead of
        // half filled. Actions does the opposite and stores its map first.
        m_rPagesPerField = map;
    });
}

void CBaseVersion::convertFromAccentedName() {}

// ---- Commands and the task panel

std::shared_ptr<CMap> CBaseVersion::Actions()
{
    // The test below looks at the pointer and not at the contents, so a map that was left short by
    // a failure is returned as it is and not filled a second time.
    return guarded(kCBaseVersionModule, "IVersion_Actions", std::shared_ptr<CMap>(), [&] {
        if (!m_rActions) {
            // Stored before it is filled: a failure while filling keeps what was added.
            m_rActions = std::make_shared<CMap>();
            populateActions();
        }
        return m_rActions;
    });
}

// Dereferences m_rActions without a test, so the map must exist before the call; Actions creates
// it just ahead.
void CBaseVersion::populateActions()
{
    guarded(kCBaseVersionModule, "populateActions", [&] { GAppViewController::populateDefaultActions(*m_rActions); });
}

void CBaseVersion::dispatchAction(const QVariant& vActionKey)
{
    // Goes through Actions() and not the member, so the first command dispatched also fills the
    // map.
    guarded(kCBaseVersionModule, "IVersion_dispatchAction", [&] { GAppViewController::runAction(Actions(), vActionKey); });
}

QObject* CBaseVersion::makeTaskPanelGroup(qint32 groupId, QObject* rTasksPanel)
{
    return guarded(kCBaseVersionModule, "IVersion_makeTaskPanelGroup", static_cast<QObject*>(nullptr),
                   [&] { return GAppViewController::makeTaskPanelGroup(groupId, rTasksPanel); });
}

void CBaseVersion::makeTaskPanelItems(QObject* Group, QObject* Presenter)
{
    guarded(kCBaseVersionModule, "IVersion_makeTaskPanelItems",
            [&] { GAppViewController::makeTaskPanelItems(Group, Presenter); });
}

// ---- The shell's long-lived objects

std::shared_ptr<IValueModel> CBaseVersion::AppModel()
{
    // The model is stored before Create runs, so a request for it made from inside Create gets
    // this same object and does not start a second one. If Create throws, the model stays stored,
    // and later calls return it without running Create again.
    return guarded(kCBaseVersionModule, "IVersion_AppModel", std::shared_ptr<IValueModel>(), [&] {
        if (!m_rAppModel) {
            auto model = std::make_shared<CAppModel>();
            m_rAppModel = model;
            model->Create();
        }
        return std::static_pointer_cast<IValueModel>(m_rAppModel);
    });
}

ObjectRef CBaseVersion::AppView()
{
    return guarded(kCBaseVersionModule, "IVersion_AppView", ObjectRef(), [&] {
        // The view needs no Create call here; it is handed to the presenter's Create instead.
        if (!m_rAppView)
            m_rAppView = std::make_shared<CAppView>();
        // The cast goes by way of IAppView, so the IObject handed out is the one reached through
        // that interface.
        return std::static_pointer_cast<IObject>(std::static_pointer_cast<IAppView>(m_rAppView));
    });
}

std::shared_ptr<IValuePresenter> CBaseVersion::AppPresenter()
{
    return guarded(kCBaseVersionModule, "IVersion_AppPresenter", std::shared_ptr<IValuePresenter>(), [&] {
        // Stored before Create for the same reason as the model: a nested request must find this
        // presenter and not build another. A Create that throws is likewise not repeated on the
        // next request.
        if (!m_rAppPresenter) {
            auto presenter = std::make_shared<CAppPresenter>();
            m_rAppPresenter = presenter;
            // AppView() makes the view if nobody has asked for it yet, so callers need not request
            // the two in a set order.
            presenter->Create(AppView());
        }
        return std::static_pointer_cast<IValuePresenter>(m_rAppPresenter);
    });
}

QString CBaseVersion::AppCaption(const QString& ResumeName)
{
    return guarded(kCBaseVersionModule, "IVersion_AppCaption", QString(), [&] {
        const QString title = GString::rcString(8700);
        // With the title "T", a resume named "Sales" gives "T - Sales"; an empty name gives "T"
        // alone, without the dash.
        return ResumeName.isEmpty() ? title : title + QStringLiteral(" - ") + ResumeName;
    });
}

// Makes a new splash on each call and passes ownership to the caller; the edition keeps no pointer
// to it.
std::unique_ptr<QWidget> CBaseVersion::SplashScreen()
{
    return guarded(kCBaseVersionModule, "IVersion_SplashScreen", std::unique_ptr<QWidget>(),
                   [&] { return std::unique_ptr<QWidget>(std::make_unique<CSplash>()); });
}

QString CBaseVersion::OptionsPanelClassName() { return QStringLiteral("Pondril.UTabbedOptionsPanel"); }

QString CBaseVersion::HelpPanelHyperCaption()
{
    // Outer white space, such as a closing line break in the resource text, is dropped from the
    // caption.
    return guarded(kCBaseVersionModule, "IVersion_HelpPanelHyperCaption", QString(),
                   [&] { return GString::rcFile(771, QStringLiteral("HYPERLABEL_CAPTIONS")).trimmed(); });
}

bool CBaseVersion::HasOnlineDegreeState() { return false; }
bool CBaseVersion::HasSupportButton() { return true; }
bool CBaseVersion::PanelCaptionVisible() { return true; }

// ---- HTML pages and their loaders

QString CBaseVersion::StartHereHtml()
{
    return guarded(kCBaseVersionModule, "IVersion_StartHereHtml", QString(), [&] { return htmlResource(360); });
}

QString CBaseVersion::CareerLogHtml()
{
    return guarded(kCBaseVersionModule, "IVersion_CareerLogHtml", QString(), [&] { return htmlResource(350); });
}

QString CBaseVersion::CreateResumesHtml()
{
    return guarded(kCBaseVersionModule, "IVersion_CreateResumesHtml", QString(), [&] { return htmlResource(366); });
}

// The four loader members keep nothing: each call asks the factory again.
std::shared_ptr<IHtmlResLoader> CBaseVersion::StartHereLoader() { return GHtmlResLoaders::makeStartHereLoader(); }
std::shared_ptr<IHtmlResLoader> CBaseVersion::CareerLogLoader() { return GHtmlResLoaders::makeCareerLogLoader(); }
std::shared_ptr<IHtmlResLoader> CBaseVersion::CreateResumesLoader()
{
    return GHtmlResLoaders::makeCreateResumesLoader();
}
std::shared_ptr<IHtmlResLoader> CBaseVersion::WhatIsCareerLogLoader()
{
    return GHtmlResLoaders::makeWhatIsCareerLogLoader();
}

// ---- Wizards

QVariantList CBaseVersion::getPagesForPersonalInfo(bool& fSkipInitialHelp)
{
    return guarded(kCBaseVersionModule, "IVersion_getPagesForPersonalInfo", QVariantList(), [&] {
        const char* const pages[] = {"CPersonalInfoPage1NoParser", "CPersonalInfoPage2", "CPersonalInfoPage3",
                                     "CPersonalInfoPage4",         "CPersonalInfoPage5", "CPersonalInfoPage6",
                                     "CPersonalInfoPage7",         "CPersonalInfoPage8"};
        // The keys are 1-based positions taken from the size of the list so far, so they shift
        // with the first page. With the initial help, CPersonalInfoPage0 has key 1 and
        // CPersonalInfoPage8 has key 9; without it, CPersonalInfoPage1NoParser has key 1 and
        // CPersonalInfoPage8 has key 8. A key alone therefore does not identify a page. The flag
        // comes by reference but is only read.
        std::vector<std::pair<QVariant, QString>> list;
        if (!fSkipInitialHelp)
            list.emplace_back(1, QStringLiteral("CPersonalInfoPage0"));
        for (const char* page : pages)
            list.emplace_back(int(list.size()) + 1, QString::fromLatin1(page));
        return GPageList::make(list);
    });
}

QVariantList CBaseVersion::getPagesForNormalDispatch()
{
    // The keys name the steps, and the same name stands for the same page in the other dispatch
    // lists that use names: "goodbye" is CNewDispatchPage4 in each of them.
    return guarded(kCBaseVersionModule, "IVersion_getPagesForNormalDispatch", QVariantList(), [&] {
        return GPageList::make({{QStringLiteral("data_selection"), QStringLiteral("CNewDispatchPage1")},
                                {QStringLiteral("theme_selection"), QStringLiteral("CNewDispatchPage2")},
                                {QStringLiteral("label_selection"), QStringLiteral("CNewDispatchPage3")},
                                {QStringLiteral("goodbye"), QStringLiteral("CNewDispatchPage4")}});
    });
}

QVariantList CBaseVersion::getPagesForExternalWantAdd()
{
    // An unqualified virtual call, so a class derived from this one that overrides
    // getPagesForNormalDispatch changes this list too.
    return guarded(kCBaseVersionModule, "IVersion_getPagesForExternalWantAdd", QVariantList(),
                   [&] { return getPagesForNormalDispatch(); });
}

QVariantList CBaseVersion::getPagesForSingleExternalCompany()
{
    // The default edition's own list, also when an outer edition answers that member otherwise.
    return guarded(kCBaseVersionModule, "IVersion_getPagesForSingleExternalCompany", QVariantList(),
                   [&] { return CBaseVersion::getPagesForExternalWantAdd(); });
}

QVariantList CBaseVersion::getPagesForAnswerToPost()
{
    // Starts with CNewDispatchPage0 and goes from the theme straight to the last page, without the
    // label step.
    return guarded(kCBaseVersionModule, "IVersion_getPagesForAnswerToPost", QVariantList(), [&] {
        return GPageList::make({{QStringLiteral("initial"), QStringLiteral("CNewDispatchPage0")},
                                {QStringLiteral("data_selection"), QStringLiteral("CNewDispatchPage1")},
                                {QStringLiteral("theme_selection"), QStringLiteral("CNewDispatchPage2")},
                                {QStringLiteral("goodbye"), QStringLiteral("CNewDispatchPage4")}});
    });
}

QVariantList CBaseVersion::getPagesForDirectSolicitation()
{
    // The list of getPagesForNormalDispatch with CNewDispatchPage0 put in front. It is written out
    // in full, so a change to the normal list does not reach it.
    return guarded(kCBaseVersionModule, "IVersion_getPagesForDirectSolicitation", QVariantList(), [&] {
        return GPageList::make({{QStringLiteral("initial"), QStringLiteral("CNewDispatchPage0")},
                                {QStringLiteral("data_selection"), QStringLiteral("CNewDispatchPage1")},
                                {QStringLiteral("theme_selection"), QStringLiteral("CNewDispatchPage2")},
                                {QStringLiteral("label_selection"), QStringLiteral("CNewDispatchPage3")},
                                {QStringLiteral("goodbye"), QStringLiteral("CNewDispatchPage4")}});
    });
}

QVariantList CBaseVersion::getPagesForQuickDispatch()
{
    // The keys here are positions and not step names, nor do they follow the page numbers: key 3
    // is CNewDispatchPage4, as the label page is left out.
    return guarded(kCBaseVersionModule, "IVersion_getPagesForQuickDispatch", QVariantList(), [&] {
        return GPageList::make({{1, QStringLiteral("CNewDispatchPage1")},
                                {2, QStringLiteral("CNewDispatchPage2")},
                                {3, QStringLiteral("CNewDispatchPage4")}});
    });
}

QVariantList CBaseVersion::getPagesForNullDispatch() { return {}; }

QVariantList CBaseVersion::getPagesForSearchCompanies()
{
    return guarded(kCBaseVersionModule, "IVersion_getPagesForSearchCompanies", QVariantList(), [&] {
        return GPageList::make({{QStringLiteral("Keywords"), QStringLiteral("CSearchPage1")},
                                {QStringLiteral("SectorAndState"), QStringLiteral("CSearchPage2")},
                                {QStringLiteral("SalesAndEmployees"), QStringLiteral("CSearchPage3")},
                                {QStringLiteral("Report"), QStringLiteral("CSearchPage4")}});
    });
}

ObjectRef CBaseVersion::PersonalInfoPageForField(qint32 FieldTag)
{
    return guarded(kCBaseVersionModule, "IVersion_PersonalInfoPageForField", ObjectRef(), [&] {
        // A tag outside the table is an error and not an empty result: 42 leads to
        // CPersonalInfoPage3, while 20 or 60 raises error 5. The null test comes first because the
        // table may be missing.
        if (!m_rPagesPerField || !m_rPagesPerField->Exists(FieldTag))
            raiseError(5, QStringLiteral("CBaseVersion"),
                       QStringLiteral("No page edits the field ") + QString::number(FieldTag));
        return GVariant::toObjectRef(m_rPagesPerField->Item(FieldTag));
    });
}

bool CBaseVersion::OnPersonalInfoLastPageCancel() { return true; }
// All three channels are at 255, which is white whichever order the channels are in.
qint32 CBaseVersion::WizardBackgroundColor() { return 0xFFFFFF; }
qint32 CBaseVersion::WizardForegroundColor() { return 0; }
// The system colour of button text.
qint32 CBaseVersion::WizardStepForeColor() { return static_cast<qint32>(0x80000012u); }
QString CBaseVersion::WizardStepFontName() { return QStringLiteral("SF Grandezza"); }

qint32 CBaseVersion::HowToNewOccColor()
{
    // The named colour arrives as HTML text and is parsed into a number. The fallback is 0, the
    // same value as the wizard's foreground colour.
    return guarded(kCBaseVersionModule, "IVersion_HowToNewOccColor", 0,
                   [&] { return CColor::getColorFromHex(CColor::namedColorHtml(141)); });
}

bool CBaseVersion::EducationHasMajor() { return false; }
bool CBaseVersion::HasMultipleProfiles() { return true; }
float CBaseVersion::DefaultGradeScale() { return 4; }
qint32 CBaseVersion::DefaultJobSearchSituation() { return 0; }
// This helper and the four sample loaders after it are built anew for each request, so state that
// one caller leaves in an object is not seen by the next.
ObjectRef CBaseVersion::TextPickerConfigurator() { return std::make_shared<CPondrilTextPickerConfigurator>(); }
ObjectRef CBaseVersion::SkillHeadingsLoader() { return std::make_shared<CUSSkillsLoader>(); }
ObjectRef CBaseVersion::ProfileSamplesLoader() { return std::make_shared<CUSProfilesLoader>(); }
ObjectRef CBaseVersion::DutiesSamplesLoader() { return std::make_shared<CUSDutiesLoader>(); }
ObjectRef CBaseVersion::AchievementsSamplesLoader() { return std::make_shared<CUSAchievementsLoader>(); }

void CBaseVersion::setCountryNames(QObject* Combo)
{
    guarded(kCBaseVersionModule, "IVersion_setCountryNames", [&] {
        // Only marks the combo with a property; no names are filled in here. A null combo is
        // ignored.
        if (Combo)
            Combo->setProperty("countryNames", true);
    });
}

// ---- Locale rules and defaults

std::shared_ptr<INameRules> CBaseVersion::NameRules() { return std::make_shared<CNameRulesNull>(); }
std::shared_ptr<INameTitle> CBaseVersion::NameTitle() { return std::make_shared<CEnglishNameTitle>(); }

std::shared_ptr<IAddressRules> CBaseVersion::AddressRules()
{
    return guarded(kCBaseVersionModule, "IVersion_AddressRules", std::shared_ptr<IAddressRules>(),
                   [] { return std::make_shared<CAddressRulesNull>(); });
}

std::shared_ptr<IAddressDisplayer> CBaseVersion::AddressDisplayer()
{
    // Kept after the first request, unlike the name rules, title, address rules and greeting
    // around it, which are new on each call. Callers therefore share one displayer, along with
    // whatever state it holds.
    return guarded(kCBaseVersionModule, "IVersion_AddressDisplayer", std::shared_ptr<IAddressDisplayer>(), [&] {
        if (!m_rAddressDisplayer)
            m_rAddressDisplayer = std::make_shared<CAddressDisplayerUS>();
        return m_rAddressDisplayer;
    });
}

std::shared_ptr<IGreeting> CBaseVersion::Greeting()
{
    return guarded(kCBaseVersionModule, "IVersion_Greeting", std::shared_ptr<IGreeting>(),
                   [] { return std::static_pointer_cast<IGreeting>(std::make_shared<CGreetingUS>()); });
}

qint32 CBaseVersion::PaperSize() { return 1; }
qint32 CBaseVersion::QualityAssuranceReportLocale() { return 0; }
bool CBaseVersion::isForeigner() { return false; }

// ---- Feature switches

bool CBaseVersion::CanSaveAsAscii() { return true; }
// The switches of this block all answer true, so an edition that lacks one of these features has
// to answer false itself.
bool CBaseVersion::CanSaveAsHtml() { return true; }
bool CBaseVersion::CanSaveAsPDF() { return true; }
bool CBaseVersion::CanSaveAsRTF() { return true; }
bool CBaseVersion::CanSaveAsWord() { return true; }
bool CBaseVersion::CanSendEmail() { return true; }
bool CBaseVersion::CanCallExternalWordProcessor() { return true; }
bool CBaseVersion::ShowCoverLetterTab() { return true; }
bool CBaseVersion::HasFullScreenMode() { return true; }
bool CBaseVersion::HasSalaryCom() { return true; }
// 1.34 has no exact binary form, and this float differs from the double 1.34. Compare it with a
// float or with a tolerance.
float CBaseVersion::FirstVersionNumber() { return 1.34f; }
