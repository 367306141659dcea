#include "editions/CVersionWrapper.h"

#include "careerdata/IAddressDisplayer.h"
#include "careerdata/IAddressRules.h"
#include "careerdata/INameRules.h"
#include "careerdata/INameTitle.h"
#include "core/CMap.h"
#include "core/IValueModel.h"
#include "core/IValuePresenter.h"
#include "careerdata/IGreeting.h"
#include "platform/html/IHtmlResLoader.h"

#include <QWidget>

CVersionWrapper::CVersionWrapper(std::shared_ptr<IVersion> inner) : m_rInner(std::move(inner)) {}
CVersionWrapper::~CVersionWrapper() = default;

void CVersionWrapper::checkDefaultPersonalInfo(IPersonalInfoPicker* rSender, ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf)
{
    if (m_rInner)
        m_rInner->checkDefaultPersonalInfo(rSender, rTree, rCareerLog, eShelf);
}

void CVersionWrapper::convertFromAccentedName()
{
    if (m_rInner)
        m_rInner->convertFromAccentedName();
}

void CVersionWrapper::dispatchAction(const QVariant& vActionKey)
{
    if (m_rInner)
        m_rInner->dispatchAction(vActionKey);
}

QVariantList CVersionWrapper::getPagesForAnswerToPost()
{
    return m_rInner ? m_rInner->getPagesForAnswerToPost() : QVariantList();
}

QVariantList CVersionWrapper::getPagesForDirectSolicitation()
{
    return m_rInner ? m_rInner->getPagesForDirectSolicitation() : QVariantList();
}

QVariantList CVersionWrapper::getPagesForExternalWantAdd()
{
    return m_rInner ? m_rInner->getPagesForExternalWantAdd() : QVariantList();
}

QVariantList CVersionWrapper::getPagesForNormalDispatch()
{
    return m_rInner ? m_rInner->getPagesForNormalDispatch() : QVariantList();
}

QVariantList CVersionWrapper::getPagesForNullDispatch()
{
    return m_rInner ? m_rInner->getPagesForNullDispatch() : QVariantList();
}

QVariantList CVersionWrapper::getPagesForPersonalInfo(bool& fSkipInitialHelp)
{
    return m_rInner ? m_rInner->getPagesForPersonalInfo(fSkipInitialHelp) : QVariantList();
}

QVariantList CVersionWrapper::getPagesForQuickDispatch()
{
    return m_rInner ? m_rInner->getPagesForQuickDispatch() : QVariantList();
}

QVariantList CVersionWrapper::getPagesForSearchCompanies()
{
    return m_rInner ? m_rInner->getPagesForSearchCompanies() : QVariantList();
}

QVariantList CVersionWrapper::getPagesForSingleExternalCompany()
{
    return m_rInner ? m_rInner->getPagesForSingleExternalCompany() : QVariantList();
}

bool CVersionWrapper::isForeigner()
{
    return m_rInner ? m_rInner->isForeigner() : false;
}

void CVersionWrapper::loadAdditionalInfo(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf)
{
    if (m_rInner)
        m_rInner->loadAdditionalInfo(rTree, rCareerLog, eShelf);
}

void CVersionWrapper::loadEducation(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf)
{
    if (m_rInner)
        m_rInner->loadEducation(rTree, rCareerLog, eShelf);
}

void CVersionWrapper::loadFirstLevelGroups(ISelectionTree* rTree)
{
    if (m_rInner)
        m_rInner->loadFirstLevelGroups(rTree);
}

void CVersionWrapper::loadPersonalData(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf)
{
    if (m_rInner)
        m_rInner->loadPersonalData(rTree, rCareerLog, eShelf);
}

void CVersionWrapper::loadSkills(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf)
{
    if (m_rInner)
        m_rInner->loadSkills(rTree, rCareerLog, eShelf);
}

void CVersionWrapper::loadWorkHistory(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf)
{
    if (m_rInner)
        m_rInner->loadWorkHistory(rTree, rCareerLog, eShelf);
}

std::shared_ptr<CMap> CVersionWrapper::makeContentLeafs()
{
    if (!m_rInner)
        return {};
    return m_rInner->makeContentLeafs();
}

QObject* CVersionWrapper::makeTaskPanelGroup(qint32 groupId, QObject* rTasksPanel)
{
    return m_rInner ? m_rInner->makeTaskPanelGroup(groupId, rTasksPanel) : nullptr;
}

void CVersionWrapper::makeTaskPanelItems(QObject* Group, QObject* Presenter)
{
    if (m_rInner)
        m_rInner->makeTaskPanelItems(Group, Presenter);
}

std::shared_ptr<CMap> CVersionWrapper::makeTitleLeafs()
{
    if (!m_rInner)
        return {};
    return m_rInner->makeTitleLeafs();
}

std::shared_ptr<CMap> CVersionWrapper::makeTitleNodes()
{
    if (!m_rInner)
        return {};
    return m_rInner->makeTitleNodes();
}

std::shared_ptr<CMap> CVersionWrapper::Actions()
{
    if (!m_rInner)
        return {};
    return m_rInner->Actions();
}

std::shared_ptr<IAddressDisplayer> CVersionWrapper::AddressDisplayer()
{
    if (!m_rInner)
        return {};
    return m_rInner->AddressDisplayer();
}

std::shared_ptr<IAddressRules> CVersionWrapper::AddressRules()
{
    if (!m_rInner)
        return {};
    return m_rInner->AddressRules();
}

QString CVersionWrapper::AppCaption(const QString& ResumeName)
{
    return m_rInner ? m_rInner->AppCaption(ResumeName) : QString();
}

std::shared_ptr<IValueModel> CVersionWrapper::AppModel()
{
    if (!m_rInner)
        return {};
    return m_rInner->AppModel();
}

std::shared_ptr<IValuePresenter> CVersionWrapper::AppPresenter()
{
    if (!m_rInner)
        return {};
    return m_rInner->AppPresenter();
}

ObjectRef CVersionWrapper::AppView()
{
    if (!m_rInner)
        return {};
    return m_rInner->AppView();
}

bool CVersionWrapper::CanSaveAsAscii()
{
    return m_rInner ? m_rInner->CanSaveAsAscii() : false;
}

bool CVersionWrapper::CanSaveAsHtml()
{
    return m_rInner ? m_rInner->CanSaveAsHtml() : false;
}

bool CVersionWrapper::CanSaveAsPDF()
{
    return m_rInner ? m_rInner->CanSaveAsPDF() : false;
}

bool CVersionWrapper::CanSaveAsRTF()
{
    return m_rInner ? m_rInner->CanSaveAsRTF() : false;
}

bool CVersionWrapper::CanSaveAsWord()
{
    return m_rInner ? m_rInner->CanSaveAsWord() : false;
}

bool CVersionWrapper::CanSendEmail()
{
    return m_rInner ? m_rInner->CanSendEmail() : false;
}

QString CVersionWrapper::CareerLogHtml()
{
    return m_rInner ? m_rInner->CareerLogHtml() : QString();
}

std::shared_ptr<IHtmlResLoader> CVersionWrapper::CareerLogLoader()
{
    if (!m_rInner)
        return {};
    return m_rInner->CareerLogLoader();
}

QString CVersionWrapper::CreateResumesHtml()
{
    return m_rInner ? m_rInner->CreateResumesHtml() : QString();
}

std::shared_ptr<IHtmlResLoader> CVersionWrapper::CreateResumesLoader()
{
    if (!m_rInner)
        return {};
    return m_rInner->CreateResumesLoader();
}

float CVersionWrapper::DefaultGradeScale()
{
    return m_rInner ? m_rInner->DefaultGradeScale() : 0;
}

qint32 CVersionWrapper::DefaultJobSearchSituation()
{
    return m_rInner ? m_rInner->DefaultJobSearchSituation() : 0;
}

bool CVersionWrapper::EducationHasMajor()
{
    return m_rInner ? m_rInner->EducationHasMajor() : false;
}

float CVersionWrapper::FirstVersionNumber()
{
    return m_rInner ? m_rInner->FirstVersionNumber() : 0;
}

std::shared_ptr<IGreeting> CVersionWrapper::Greeting()
{
    if (!m_rInner)
        return {};
    return m_rInner->Greeting();
}

bool CVersionWrapper::HasMultipleProfiles()
{
    return m_rInner ? m_rInner->HasMultipleProfiles() : false;
}

bool CVersionWrapper::HasOnlineDegreeState()
{
    return m_rInner ? m_rInner->HasOnlineDegreeState() : false;
}

bool CVersionWrapper::HasSalaryCom()
{
    return m_rInner ? m_rInner->HasSalaryCom() : false;
}

bool CVersionWrapper::HasSupportButton()
{
    return m_rInner ? m_rInner->HasSupportButton() : false;
}

QString CVersionWrapper::HelpPanelHyperCaption()
{
    return m_rInner ? m_rInner->HelpPanelHyperCaption() : QString();
}

std::shared_ptr<INameRules> CVersionWrapper::NameRules()
{
    if (!m_rInner)
        return {};
    return m_rInner->NameRules();
}

std::shared_ptr<INameTitle> CVersionWrapper::NameTitle()
{
    if (!m_rInner)
        return {};
    return m_rInner->NameTitle();
}

QString CVersionWrapper::OptionsPanelClassName()
{
    return m_rInner ? m_rInner->OptionsPanelClassName() : QString();
}

bool CVersionWrapper::PanelCaptionVisible()
{
    return m_rInner ? m_rInner->PanelCaptionVisible() : false;
}

qint32 CVersionWrapper::PaperSize()
{
    return m_rInner ? m_rInner->PaperSize() : 0;
}

ObjectRef CVersionWrapper::PersonalInfoPageForField(qint32 FieldTag)
{
    if (!m_rInner)
        return {};
    return m_rInner->PersonalInfoPageForField(FieldTag);
}

qint32 CVersionWrapper::QualityAssuranceReportLocale()
{
    return m_rInner ? m_rInner->QualityAssuranceReportLocale() : 0;
}

bool CVersionWrapper::ShowCoverLetterTab()
{
    return m_rInner ? m_rInner->ShowCoverLetterTab() : false;
}

std::unique_ptr<QWidget> CVersionWrapper::SplashScreen()
{
    if (!m_rInner)
        return {};
    return m_rInner->SplashScreen();
}

QString CVersionWrapper::StartHereHtml()
{
    return m_rInner ? m_rInner->StartHereHtml() : QString();
}

std::shared_ptr<IHtmlResLoader> CVersionWrapper::StartHereLoader()
{
    if (!m_rInner)
        return {};
    return m_rInner->StartHereLoader();
}

std::shared_ptr<IHtmlResLoader> CVersionWrapper::WhatIsCareerLogLoader()
{
    if (!m_rInner)
        return {};
    return m_rInner->WhatIsCareerLogLoader();
}

qint32 CVersionWrapper::WizardBackgroundColor()
{
    return m_rInner ? m_rInner->WizardBackgroundColor() : 0;
}

qint32 CVersionWrapper::WizardForegroundColor()
{
    return m_rInner ? m_rInner->WizardForegroundColor() : 0;
}

QString CVersionWrapper::WizardStepFontName()
{
    return m_rInner ? m_rInner->WizardStepFontName() : QString();
}

qint32 CVersionWrapper::WizardStepForeColor()
{
    return m_rInner ? m_rInner->WizardStepForeColor() : 0;
}

bool CVersionWrapper::CanCallExternalWordProcessor()
{
    return m_rInner ? m_rInner->CanCallExternalWordProcessor() : false;
}

bool CVersionWrapper::HasFullScreenMode()
{
    return m_rInner ? m_rInner->HasFullScreenMode() : false;
}

qint32 CVersionWrapper::HowToNewOccColor()
{
    return m_rInner ? m_rInner->HowToNewOccColor() : 0;
}

ObjectRef CVersionWrapper::TextPickerConfigurator()
{
    if (!m_rInner)
        return {};
    return m_rInner->TextPickerConfigurator();
}

bool CVersionWrapper::OnPersonalInfoLastPageCancel()
{
    return m_rInner ? m_rInner->OnPersonalInfoLastPageCancel() : false;
}

ObjectRef CVersionWrapper::SkillHeadingsLoader()
{
    if (!m_rInner)
        return {};
    return m_rInner->SkillHeadingsLoader();
}

ObjectRef CVersionWrapper::ProfileSamplesLoader()
{
    if (!m_rInner)
        return {};
    return m_rInner->ProfileSamplesLoader();
}

ObjectRef CVersionWrapper::DutiesSamplesLoader()
{
    if (!m_rInner)
        return {};
    return m_rInner->DutiesSamplesLoader();
}

ObjectRef CVersionWrapper::AchievementsSamplesLoader()
{
    if (!m_rInner)
        return {};
    return m_rInner->AchievementsSamplesLoader();
}

void CVersionWrapper::setCountryNames(QObject* Combo)
{
    if (m_rInner)
        m_rInner->setCountryNames(Combo);
}
