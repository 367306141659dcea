#pragma once

#include "core/GVariant.h"

#include <QString>
#include <QVariantList>
#include <memory>

class CMap;
class CPersonalInfo;
class IAddressDisplayer;
class IAddressRules;
class IGreeting;
class IHtmlResLoader;
class INameRules;
class INameTitle;
class IPersonalInfoPicker;
class IValueModel;
class IValuePresenter;
class QObject;
class ISelectionTree;
class QWidget;

// The running edition: everything that differs between editions is asked of
// it. Each edition answers what differs in it and forwards the rest to the
// edition it wraps; CBaseVersion gives the default answers. Every member
// answers without raising: a failure is reported and gives the empty answer.
//
// Objects of subsystems that hand out pages, loaders and pickers travel as
// ObjectRef: a page list is a list of CPair (key, page) objects in the order
// the wizard shows them, new objects on every call. Colours are RGB values
// (0xBBGGRR), or system-colour codes (0x80000000 + index).
class IVersion : public virtual IObject {
public:
    // ---- Career-log selection tree of the new-dispatch wizard
    // Ticks the entries a new dispatch selects by default.
    virtual void checkDefaultPersonalInfo(IPersonalInfoPicker* rSender, ISelectionTree* rTree,
                                          CPersonalInfo* rCareerLog, qint32 eShelf) = 0;
    virtual void convertFromAccentedName() = 0;
    // Runs the command of the command map under the key, when there is one.
    virtual void dispatchAction(const QVariant& vActionKey) = 0;

    // ---- Wizard page lists
    virtual QVariantList getPagesForAnswerToPost() = 0;
    virtual QVariantList getPagesForDirectSolicitation() = 0;
    virtual QVariantList getPagesForExternalWantAdd() = 0;
    virtual QVariantList getPagesForNormalDispatch() = 0;
    virtual QVariantList getPagesForNullDispatch() = 0;
    // True leaves out the introduction page (passed on by reference, as the design does).
    virtual QVariantList getPagesForPersonalInfo(bool& fSkipInitialHelp) = 0;
    virtual QVariantList getPagesForQuickDispatch() = 0;
    virtual QVariantList getPagesForSearchCompanies() = 0;
    virtual QVariantList getPagesForSingleExternalCompany() = 0;

    virtual bool isForeigner() = 0;
    virtual void loadAdditionalInfo(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) = 0;
    virtual void loadEducation(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) = 0;
    virtual void loadFirstLevelGroups(ISelectionTree* rTree) = 0;
    virtual void loadPersonalData(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) = 0;
    virtual void loadSkills(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) = 0;
    virtual void loadWorkHistory(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) = 0;
    virtual std::shared_ptr<CMap> makeContentLeafs() = 0;
    // Adds one group to the task panel; none for an id the edition does not show.
    virtual QObject* makeTaskPanelGroup(qint32 groupId, QObject* rTasksPanel) = 0;
    // Adds the group's items through the task panel's presenter.
    virtual void makeTaskPanelItems(QObject* Group, QObject* Presenter) = 0;
    virtual std::shared_ptr<CMap> makeTitleLeafs() = 0;
    virtual std::shared_ptr<CMap> makeTitleNodes() = 0;

    // ---- The shell's long-lived objects
    // Command id -> IAction, made once.
    virtual std::shared_ptr<CMap> Actions() = 0;
    // The edition's address layout, made on the first request and kept.
    virtual std::shared_ptr<IAddressDisplayer> AddressDisplayer() = 0;
    // A new address-rules object on every request (a rules object never clears its results).
    virtual std::shared_ptr<IAddressRules> AddressRules() = 0;
    // The main window's caption for the active dispatch's name ("" for none).
    virtual QString AppCaption(const QString& ResumeName) = 0;
    // The model root, made and built on the first request, then kept.
    virtual std::shared_ptr<IValueModel> AppModel() = 0;
    // The main presenter (an IAppPresenter), joined to the main view; kept.
    virtual std::shared_ptr<IValuePresenter> AppPresenter() = 0;
    // The main window (an IAppView); kept.
    virtual ObjectRef AppView() = 0;

    // ---- Feature switches and pages
    virtual bool CanSaveAsAscii() = 0;
    virtual bool CanSaveAsHtml() = 0;
    virtual bool CanSaveAsPDF() = 0;
    virtual bool CanSaveAsRTF() = 0;
    virtual bool CanSaveAsWord() = 0;
    virtual bool CanSendEmail() = 0;
    virtual QString CareerLogHtml() = 0;
    virtual std::shared_ptr<IHtmlResLoader> CareerLogLoader() = 0;
    virtual QString CreateResumesHtml() = 0;
    virtual std::shared_ptr<IHtmlResLoader> CreateResumesLoader() = 0;
    virtual float DefaultGradeScale() = 0;
    virtual qint32 DefaultJobSearchSituation() = 0;
    virtual bool EducationHasMajor() = 0;
    virtual float FirstVersionNumber() = 0;
    // A new salutation maker on every request.
    virtual std::shared_ptr<IGreeting> Greeting() = 0;
    virtual bool HasMultipleProfiles() = 0;
    virtual bool HasOnlineDegreeState() = 0;
    virtual bool HasSalaryCom() = 0;
    virtual bool HasSupportButton() = 0;
    virtual QString HelpPanelHyperCaption() = 0;
    // A new name-rules object on every request: one serves one analysis.
    virtual std::shared_ptr<INameRules> NameRules() = 0;
    // A new form-of-address strategy on every request.
    virtual std::shared_ptr<INameTitle> NameTitle() = 0;
    virtual QString OptionsPanelClassName() = 0;
    virtual bool PanelCaptionVisible() = 0;
    // 9 is A4, anything else US Letter.
    virtual qint32 PaperSize() = 0;
    // The one page that edits that career-log field; the same object for a tag all run.
    virtual ObjectRef PersonalInfoPageForField(qint32 FieldTag) = 0;
    // The report locale handed to the error-report component.
    virtual qint32 QualityAssuranceReportLocale() = 0;
    virtual bool ShowCoverLetterTab() = 0;
    // A new splash window, not loaded yet.
    virtual std::unique_ptr<QWidget> SplashScreen() = 0;
    virtual QString StartHereHtml() = 0;
    virtual std::shared_ptr<IHtmlResLoader> StartHereLoader() = 0;
    virtual std::shared_ptr<IHtmlResLoader> WhatIsCareerLogLoader() = 0;
    virtual qint32 WizardBackgroundColor() = 0;
    virtual qint32 WizardForegroundColor() = 0;
    virtual QString WizardStepFontName() = 0;
    virtual qint32 WizardStepForeColor() = 0;
    virtual bool CanCallExternalWordProcessor() = 0;
    virtual bool HasFullScreenMode() = 0;
    virtual qint32 HowToNewOccColor() = 0;
    virtual ObjectRef TextPickerConfigurator() = 0;
    virtual bool OnPersonalInfoLastPageCancel() = 0;
    // New sample-text loaders on every request.
    virtual ObjectRef SkillHeadingsLoader() = 0;
    virtual ObjectRef ProfileSamplesLoader() = 0;
    virtual ObjectRef DutiesSamplesLoader() = 0;
    virtual ObjectRef AchievementsSamplesLoader() = 0;
    // Sets the country combo box's name option (its "countryNames" property).
    virtual void setCountryNames(QObject* Combo) = 0;
};
