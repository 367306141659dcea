// The members of IVersion, one line each:
//   BM_VERSION_MEMBER(result type, name, (parameters), (arguments))
// IVersion declares them, CBaseVersion and CVersionWrapper override them and
// CVersionWrapper forwards each to the edition it wraps, all from this list: a
// new member is one line here and its default answer in CBaseVersion.cpp.
// No include guard: each includer defines BM_VERSION_MEMBER, includes this file
// and undefines it.

// ---- Career-log selection tree of the new-dispatch wizard
// Ticks the entries a new dispatch selects by default.
BM_VERSION_MEMBER(void, checkDefaultPersonalInfo, (IPersonalInfoPicker* rSender, ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf), (rSender, rTree, rCareerLog, eShelf))
BM_VERSION_MEMBER(void, convertFromAccentedName, (), ())
// Runs the command of the command map under the key, when there is one.
BM_VERSION_MEMBER(void, dispatchAction, (const QVariant& vActionKey), (vActionKey))

// ---- Wizard page lists
BM_VERSION_MEMBER(QVariantList, getPagesForAnswerToPost, (), ())
BM_VERSION_MEMBER(QVariantList, getPagesForDirectSolicitation, (), ())
BM_VERSION_MEMBER(QVariantList, getPagesForExternalWantAdd, (), ())
BM_VERSION_MEMBER(QVariantList, getPagesForNormalDispatch, (), ())
BM_VERSION_MEMBER(QVariantList, getPagesForNullDispatch, (), ())
// True leaves out the introduction page (passed on by reference, as the design does).
BM_VERSION_MEMBER(QVariantList, getPagesForPersonalInfo, (bool& fSkipInitialHelp), (fSkipInitialHelp))
BM_VERSION_MEMBER(QVariantList, getPagesForQuickDispatch, (), ())
BM_VERSION_MEMBER(QVariantList, getPagesForSearchCompanies, (), ())
BM_VERSION_MEMBER(QVariantList, getPagesForSingleExternalCompany, (), ())

BM_VERSION_MEMBER(bool, isForeigner, (), ())
BM_VERSION_MEMBER(void, loadAdditionalInfo, (ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf), (rTree, rCareerLog, eShelf))
BM_VERSION_MEMBER(void, loadEducation, (ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf), (rTree, rCareerLog, eShelf))
BM_VERSION_MEMBER(void, loadFirstLevelGroups, (ISelectionTree* rTree), (rTree))
BM_VERSION_MEMBER(void, loadPersonalData, (ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf), (rTree, rCareerLog, eShelf))
BM_VERSION_MEMBER(void, loadSkills, (ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf), (rTree, rCareerLog, eShelf))
BM_VERSION_MEMBER(void, loadWorkHistory, (ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf), (rTree, rCareerLog, eShelf))
BM_VERSION_MEMBER(std::shared_ptr<CMap>, makeContentLeafs, (), ())
// Adds one group to the task panel; none for an id the edition does not show.
BM_VERSION_MEMBER(QObject*, makeTaskPanelGroup, (qint32 groupId, QObject* rTasksPanel), (groupId, rTasksPanel))
// Adds the group's items through the task panel's presenter.
BM_VERSION_MEMBER(void, makeTaskPanelItems, (QObject* Group, QObject* Presenter), (Group, Presenter))
BM_VERSION_MEMBER(std::shared_ptr<CMap>, makeTitleLeafs, (), ())
BM_VERSION_MEMBER(std::shared_ptr<CMap>, makeTitleNodes, (), ())

// ---- The shell's long-lived objects
// Command id -> IAction, made once.
BM_VERSION_MEMBER(std::shared_ptr<CMap>, Actions, (), ())
// The edition's address layout, made on the first request and kept.
BM_VERSION_MEMBER(std::shared_ptr<IAddressDisplayer>, AddressDisplayer, (), ())
// A new address-rules object on every request (a rules object never clears its results).
BM_VERSION_MEMBER(std::shared_ptr<IAddressRules>, AddressRules, (), ())
// The main window's caption for the active dispatch's name ("" for none).
BM_VERSION_MEMBER(QString, AppCaption, (const QString& ResumeName), (ResumeName))
// The model root, made and built on the first request, then kept.
BM_VERSION_MEMBER(std::shared_ptr<IValueModel>, AppModel, (), ())
// The main presenter (an IAppPresenter), joined to the main view; kept.
BM_VERSION_MEMBER(std::shared_ptr<IValuePresenter>, AppPresenter, (), ())
// The main window (an IAppView); kept.
BM_VERSION_MEMBER(ObjectRef, AppView, (), ())

// ---- Feature switches and pages
BM_VERSION_MEMBER(bool, CanSaveAsAscii, (), ())
BM_VERSION_MEMBER(bool, CanSaveAsHtml, (), ())
BM_VERSION_MEMBER(bool, CanSaveAsPDF, (), ())
BM_VERSION_MEMBER(bool, CanSaveAsRTF, (), ())
BM_VERSION_MEMBER(bool, CanSaveAsWord, (), ())
BM_VERSION_MEMBER(bool, CanSendEmail, (), ())
BM_VERSION_MEMBER(QString, CareerLogHtml, (), ())
BM_VERSION_MEMBER(std::shared_ptr<IHtmlResLoader>, CareerLogLoader, (), ())
BM_VERSION_MEMBER(QString, CreateResumesHtml, (), ())
BM_VERSION_MEMBER(std::shared_ptr<IHtmlResLoader>, CreateResumesLoader, (), ())
BM_VERSION_MEMBER(float, DefaultGradeScale, (), ())
BM_VERSION_MEMBER(qint32, DefaultJobSearchSituation, (), ())
BM_VERSION_MEMBER(bool, EducationHasMajor, (), ())
BM_VERSION_MEMBER(float, FirstVersionNumber, (), ())
// A new salutation maker on every request.
BM_VERSION_MEMBER(std::shared_ptr<IGreeting>, Greeting, (), ())
BM_VERSION_MEMBER(bool, HasMultipleProfiles, (), ())
BM_VERSION_MEMBER(bool, HasOnlineDegreeState, (), ())
BM_VERSION_MEMBER(bool, HasSalaryCom, (), ())
BM_VERSION_MEMBER(bool, HasSupportButton, (), ())
BM_VERSION_MEMBER(QString, HelpPanelHyperCaption, (), ())
// A new name-rules object on every request: one serves one analysis.
BM_VERSION_MEMBER(std::shared_ptr<INameRules>, NameRules, (), ())
// A new form-of-address strategy on every request.
BM_VERSION_MEMBER(std::shared_ptr<INameTitle>, NameTitle, (), ())
BM_VERSION_MEMBER(QString, OptionsPanelClassName, (), ())
BM_VERSION_MEMBER(bool, PanelCaptionVisible, (), ())
// 9 is A4, anything else US Letter.
BM_VERSION_MEMBER(qint32, PaperSize, (), ())
// The one page that edits that career-log field; the same object for a tag all run.
BM_VERSION_MEMBER(ObjectRef, PersonalInfoPageForField, (qint32 FieldTag), (FieldTag))
// The report locale handed to the error-report component.
BM_VERSION_MEMBER(qint32, QualityAssuranceReportLocale, (), ())
BM_VERSION_MEMBER(bool, ShowCoverLetterTab, (), ())
// A new splash window, not loaded yet.
BM_VERSION_MEMBER(std::unique_ptr<QWidget>, SplashScreen, (), ())
BM_VERSION_MEMBER(QString, StartHereHtml, (), ())
BM_VERSION_MEMBER(std::shared_ptr<IHtmlResLoader>, StartHereLoader, (), ())
BM_VERSION_MEMBER(std::shared_ptr<IHtmlResLoader>, WhatIsCareerLogLoader, (), ())
BM_VERSION_MEMBER(qint32, WizardBackgroundColor, (), ())
BM_VERSION_MEMBER(qint32, WizardForegroundColor, (), ())
BM_VERSION_MEMBER(QString, WizardStepFontName, (), ())
BM_VERSION_MEMBER(qint32, WizardStepForeColor, (), ())
BM_VERSION_MEMBER(bool, CanCallExternalWordProcessor, (), ())
BM_VERSION_MEMBER(bool, HasFullScreenMode, (), ())
BM_VERSION_MEMBER(qint32, HowToNewOccColor, (), ())
BM_VERSION_MEMBER(ObjectRef, TextPickerConfigurator, (), ())
BM_VERSION_MEMBER(bool, OnPersonalInfoLastPageCancel, (), ())
// New sample-text loaders on every request.
BM_VERSION_MEMBER(ObjectRef, SkillHeadingsLoader, (), ())
BM_VERSION_MEMBER(ObjectRef, ProfileSamplesLoader, (), ())
BM_VERSION_MEMBER(ObjectRef, DutiesSamplesLoader, (), ())
BM_VERSION_MEMBER(ObjectRef, AchievementsSamplesLoader, (), ())
// Sets the country combo box's name option (its "countryNames" property).
BM_VERSION_MEMBER(void, setCountryNames, (QObject* Combo), (Combo))
