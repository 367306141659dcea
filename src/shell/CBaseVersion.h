#pragma once

#include "careerdata/IVersion.h"

#include <memory>

class CAppModel;
class CAppPresenter;
class CAppView;

// The default edition at the bottom of every chain of editions: the default
// answer of every member, and the shell's long-lived objects (model root, main
// view, main presenter, command map), each kept from its first request.
class CBaseVersion : public IVersion {
public:
    CBaseVersion();
    ~CBaseVersion() override;

    void checkDefaultPersonalInfo(IPersonalInfoPicker* rSender, ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) override;
    void convertFromAccentedName() override;
    void dispatchAction(const QVariant& vActionKey) override;
    QVariantList getPagesForAnswerToPost() override;
    QVariantList getPagesForDirectSolicitation() override;
    QVariantList getPagesForExternalWantAdd() override;
    QVariantList getPagesForNormalDispatch() override;
    QVariantList getPagesForNullDispatch() override;
    QVariantList getPagesForPersonalInfo(bool& fSkipInitialHelp) override;
    QVariantList getPagesForQuickDispatch() override;
    QVariantList getPagesForSearchCompanies() override;
    QVariantList getPagesForSingleExternalCompany() override;
    bool isForeigner() override;
    void loadAdditionalInfo(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) override;
    void loadEducation(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) override;
    void loadFirstLevelGroups(ISelectionTree* rTree) override;
    void loadPersonalData(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) override;
    void loadSkills(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) override;
    void loadWorkHistory(ISelectionTree* rTree, CPersonalInfo* rCareerLog, qint32 eShelf) override;
    std::shared_ptr<CMap> makeContentLeafs() override;
    QObject* makeTaskPanelGroup(qint32 groupId, QObject* rTasksPanel) override;
    void makeTaskPanelItems(QObject* Group, QObject* Presenter) override;
    std::shared_ptr<CMap> makeTitleLeafs() override;
    std::shared_ptr<CMap> makeTitleNodes() override;
    std::shared_ptr<CMap> Actions() override;
    std::shared_ptr<IAddressDisplayer> AddressDisplayer() override;
    std::shared_ptr<IAddressRules> AddressRules() override;
    QString AppCaption(const QString& ResumeName) override;
    std::shared_ptr<IValueModel> AppModel() override;
    std::shared_ptr<IValuePresenter> AppPresenter() override;
    ObjectRef AppView() override;
    bool CanSaveAsAscii() override;
    bool CanSaveAsHtml() override;
    bool CanSaveAsPDF() override;
    bool CanSaveAsRTF() override;
    bool CanSaveAsWord() override;
    bool CanSendEmail() override;
    QString CareerLogHtml() override;
    std::shared_ptr<IHtmlResLoader> CareerLogLoader() override;
    QString CreateResumesHtml() override;
    std::shared_ptr<IHtmlResLoader> CreateResumesLoader() override;
    float DefaultGradeScale() override;
    qint32 DefaultJobSearchSituation() override;
    bool EducationHasMajor() override;
    float FirstVersionNumber() override;
    std::shared_ptr<IGreeting> Greeting() override;
    bool HasMultipleProfiles() override;
    bool HasOnlineDegreeState() override;
    bool HasSalaryCom() override;
    bool HasSupportButton() override;
    QString HelpPanelHyperCaption() override;
    std::shared_ptr<INameRules> NameRules() override;
    std::shared_ptr<INameTitle> NameTitle() override;
    QString OptionsPanelClassName() override;
    bool PanelCaptionVisible() override;
    qint32 PaperSize() override;
    ObjectRef PersonalInfoPageForField(qint32 FieldTag) override;
    qint32 QualityAssuranceReportLocale() override;
    bool ShowCoverLetterTab() override;
    std::unique_ptr<QWidget> SplashScreen() override;
    QString StartHereHtml() override;
    std::shared_ptr<IHtmlResLoader> StartHereLoader() override;
    std::shared_ptr<IHtmlResLoader> WhatIsCareerLogLoader() override;
    qint32 WizardBackgroundColor() override;
    qint32 WizardForegroundColor() override;
    QString WizardStepFontName() override;
    qint32 WizardStepForeColor() override;
    bool CanCallExternalWordProcessor() override;
    bool HasFullScreenMode() override;
    qint32 HowToNewOccColor() override;
    ObjectRef TextPickerConfigurator() override;
    bool OnPersonalInfoLastPageCancel() override;
    ObjectRef SkillHeadingsLoader() override;
    ObjectRef ProfileSamplesLoader() override;
    ObjectRef DutiesSamplesLoader() override;
    ObjectRef AchievementsSamplesLoader() override;
    void setCountryNames(QObject* Combo) override;

    // The default ticks of the selection tree by the job-search situation, shared by
    // every edition that chooses them this way; unguarded, the caller reports.
    static void checkDefaultSelection(IPersonalInfoPicker* rSender, CPersonalInfo* rCareerLog, qint32 eShelf);

private:
    // Builders of the selection tree's nodes; each reports its own failure.
    void AddNode(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, const QString& key, const QString& parent);
    void addNonRepField(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, const QString& parent,
                        const QString& image);
    void addLeaf(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, int occ, const QString& parent,
                 const QString& image);
    // A section node and one leaf per occurrence counted on the shelf.
    void addSectionWithLeaves(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, const QString& key,
                              const QString& parent, const QString& leafImage, int countShelf);
    void populateActions();
    void populatePersonalInfoPagesPerField();

    QString m_versionId;
    std::shared_ptr<CMap> m_rPagesPerField;
    std::shared_ptr<CMap> m_rActions;
    std::shared_ptr<IAddressDisplayer> m_rAddressDisplayer;
    std::shared_ptr<CAppModel> m_rAppModel;
    std::shared_ptr<CAppPresenter> m_rAppPresenter;
    std::shared_ptr<CAppView> m_rAppView;
    std::shared_ptr<CMap> m_rTitleNodes;
    std::shared_ptr<CMap> m_rTitleLeafs;
    std::shared_ptr<CMap> m_rContentLeafs;
};
