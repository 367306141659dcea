#pragma once

#include "core/CEvent.h"
#include "core/IValueModel.h"

#include <QString>
#include <QVariantList>
#include <memory>

class CFastResumeMaker;
class CMap;
class CName;
class CPersonalInfo;
class CValuePresenters;
class IWizardController;

// The application's personal data: one or more career logs by key, one of them
// active. The career-log members go to the active one, its wizard events are
// passed on, and each save of the active career log tells every presenter
// Changed.
class CPersonalInfoComposite : public IValueModel {
public:
    CPersonalInfoComposite();
    ~CPersonalInfoComposite() override;
    CPersonalInfoComposite(const CPersonalInfoComposite&) = delete;
    CPersonalInfoComposite& operator=(const CPersonalInfoComposite&) = delete;

    // Loads the default career log (GApp::CareerLogPath) and makes it active.
    // Reports nothing itself.
    void Create(qint32 hIsisApp);
    // The innermost folder's name, "/" and the file name.
    QString getFolderAndFile(const QString& AbsolutePath);
    // The file name without its extension. Nothing in the program calls it.
    QString getRelativePathToMst(const QString& path);
    QString getFirstOcc(int lTag);
    QString getRawData();
    void runWizard(const QVariantList& rPages, int situationOverride = -1);
    void m_rActive_beforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow);
    void m_rActive_beforeRunningWizard(const std::shared_ptr<IWizardController>& WizardController);
    // Every presenter hears Changed, in the order they subscribed.
    void m_rActive_PersonalInfoChanged(CPersonalInfo* rSender);
    std::shared_ptr<CPersonalInfo> getActive();
    // Makes the career log of that key active and tells every presenter; a
    // key the map lacks is reported and changes nothing.
    void setActive(const QString& sPathToMst);
    QString Email();
    bool IsEmpty();
    // Whether the active career log is a damaged one the person chose to keep as it is.
    bool keptDamaged();
    int JobSearchSituation();
    void setJobSearchSituation(int newJss);
    CName Name();
    QString AsIso();
    std::shared_ptr<CFastResumeMaker> FastResumeMaker(const QString& sTheme, const QString& sStyleSheet,
                                                      const QString& sName);

    // For the developer tools (the program itself loads only the default career
    // log): one career log per folder inside GApp::MultipleCareerLogPath, its
    // master file "CareerLog" there, kept under the folder's name; the last one
    // becomes active. No folder is told in a message box.
    void loadMultipleCareerLog(qint32 hIsisApp);
    // Also for the developer tools: the older career log at the path (without
    // ".mst") is carried into the current kind in place, and "<path>.converted"
    // records it. Failures reach the caller; the file is then as it was.
    void convertToVelmIsis(const QString& sPath);
    bool isConvertedToVelmIsis(const QString& sPath);

    // Tells the presenter Changed first, then subscribes it.
    void subscribeMe(const std::shared_ptr<IValuePresenter>& Observer) override;
    // Empty; writing changes nothing.
    QVariant Value() const override;
    void setValue(const QVariant& value) override;
    void setValue(const ObjectRef& value) override;

    CEvent<const std::shared_ptr<IWizardController>&> beforeRunningWizard;
    CEvent<const ObjectRef&> beforeRedisplayingHelpWindow;

private:
    void loadSingleDefaultCareerLog(qint32 hIsisApp);
    // The active career log, whose events now arrive here instead of the old one's.
    void activate(const std::shared_ptr<CPersonalInfo>& careerLog);
    CPersonalInfo& active();

    std::unique_ptr<CMap> m_rCareerLogs;
    std::shared_ptr<CPersonalInfo> m_rActive;
    std::unique_ptr<CValuePresenters> m_presenters;
    int m_changedId = 0;
    int m_wizardId = 0;
    int m_helpId = 0;
};
