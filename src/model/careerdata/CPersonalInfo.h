#pragma once

#include "core/CEvent.h"
#include "core/GVariant.h"

#include <QString>
#include <QVariantList>
#include <memory>

class CFastResumeMaker;
class CName;
class CVelmIsisDB;
class IPersonalInfoWizard;
class IWizardController;

// One career log seen as a person's data: the career-log database of one
// master file (shared with everybody who names that file), the person's name,
// e-mail and job-search situation, emptiness tests, and the wizard that edits
// it. Reads are of the stored record (shelf 0) with line breaks as stored.
class CPersonalInfo : public virtual IObject {
public:
    CPersonalInfo();
    ~CPersonalInfo() override;
    CPersonalInfo(const CPersonalInfo&) = delete;
    CPersonalInfo& operator=(const CPersonalInfo&) = delete;

    // Binds to the master file (the ISIS handle is not used). A career log
    // without data starts with situation 0 (first job), not committed.
    void Create(qint32 hIsisApp, const QString& sPathToMst);
    // The first occurrence on shelf 0, decoded; "" when absent.
    QString getFirstOcc(int lTag);
    // The dump text of the stored record.
    QString getRawData();
    // Starts the wizard over this career log with a new controller (none while
    // no wizard is registered). situationOverride: the job-search situation the
    // pages are set up for in place of the stored one (-1 for none). Over a log
    // kept damaged, the person is asked again to start a new one first
    // (CVelmIsisDB::readyToWrite); without a yes no wizard opens.
    void runWizard(const QVariantList& rPages, int situationOverride = -1);
    void m_rWiz_beforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow);
    // Tells the observers when the wizard saved; drops the controller.
    void m_rWiz_PersonalInfoChanged(bool fSaved);

    // The stored record as ISO 2709 text (commits first).
    QString AsIso();
    QString Email();
    // A new one-step résumé maker over this career log; not kept here.
    std::shared_ptr<CFastResumeMaker> FastResumeMaker(const QString& sTheme, const QString& sStyleSheet,
                                                      const QString& sName);
    std::shared_ptr<CVelmIsisDB> DB() const { return m_db; }
    QString FullPathToMst() const { return m_fullPathToMst; }
    // No field but the job-search flags and the runtime fields.
    bool IsEmpty();
    // The group reading: 4, 5 and 6 read as 1.
    int JobSearchSituation();
    // Stores the flag pattern of the situation on shelf 0, not committed.
    void setJobSearchSituation(int newJss);
    // A new name from field 10, its gender told by the form of address.
    CName Name();
    // True when the field's first occurrence on the shelf is empty or holds
    // only empty subfields.
    bool IsFieldEmpty(int lTag, int eShelf);
    // Deletes the fields the runtime-field builder writes. Failures reach the caller.
    void removeRuntimeFields(int eShelf);

    // The current wizard controller (none after a run that saved).
    std::shared_ptr<IPersonalInfoWizard> WizardController() const { return m_rWiz; }

    CEvent<CPersonalInfo*> PersonalInfoChanged;
    CEvent<const std::shared_ptr<IWizardController>&> beforeRunningWizard;
    CEvent<const ObjectRef&> beforeRedisplayingHelpWindow;

private:
    void setWizard(std::shared_ptr<IPersonalInfoWizard> controller);

    QString m_fullPathToMst;
    std::shared_ptr<CVelmIsisDB> m_db;
    std::shared_ptr<IPersonalInfoWizard> m_rWiz;
    int m_wizChangedId = 0;
    int m_wizHelpId = 0;
};
