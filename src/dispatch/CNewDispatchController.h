#pragma once

#include "core/CEvent.h"
#include "dispatch/INewDispatchController.h"
#include "wizard/CWizardControllerBase.h"

#include <QPointer>
#include <QString>
#include <memory>

class CIsisPointers;
class CPersonalInfo;
class CWizard;
class ICompanies;
class IHelpWindow;

// One run of the new-dispatch wizard: it builds the step window with the
// edition's pages for the dispatch type and the help window below it, is the
// blackboard the pages write what the user chose into, asks before a cancel,
// checks the name at Finish and hands everything to the dispatch in one event.
// It writes nothing to disk itself.
class CNewDispatchController : public INewDispatchController,
                               public CWizardControllerBase,
                               public std::enable_shared_from_this<CNewDispatchController> {
    Q_OBJECT
public:
    CNewDispatchController();
    ~CNewDispatchController() override;

    // INewDispatchController
    bool IsRunning() const override { return m_hWndWizard != 0; }
    void bringToFront() override { CWizardControllerBase::bringToFront(); }
    void Create(const std::shared_ptr<CPersonalInfoComposite>& careerLog, EDispatchType eType,
                const std::shared_ptr<ICompanies>& rHits, int eJss) override;
    std::shared_ptr<IWindowLeaf> WizardLeaf() const override;
    std::shared_ptr<IWindowLeaf> HelpLeaf() const override;

    // The run over one career log (the composite's active one is taken otherwise).
    void Create(const std::shared_ptr<CPersonalInfo>& careerLog, EDispatchType eType,
                const std::shared_ptr<ICompanies>& rCompanies, int eJss);

    // IWizardController
    void afterUILoad() override;
    bool beforeStep(int eDirection) override;
    bool OnCancel() override;
    void onTerminate() override;
    void startWizard() override;
    void commitFailed() override { m_commitFailed = true; }

    // The blackboard.
    EDispatchType DispatchType() const { return m_type; }
    std::shared_ptr<CPersonalInfo> careerLog() const { return m_careerLog; }
    int JobSearchSituation() const { return m_jss; }
    int NumOfCompanies() const;
    std::shared_ptr<CIsisPointers> SelectedPointers() const { return m_selectedPointers; }
    void setSelectedPointers(const std::shared_ptr<CIsisPointers>& value);
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool value) { m_isDirty = value; }
    QString JobTitle() const { return m_jobTitle; }
    void setJobTitle(const QString& value) override { m_jobTitle = value; }
    QString RefCode() const { return m_refCode; }
    void setRefCode(const QString& value) override { m_refCode = value; }
    QString PostedIn() const { return m_postedIn; }
    void setPostedIn(const QString& value) override { m_postedIn = value; }
    QString CompanyName() const { return m_companyName; }
    void setCompanyName(const QString& value) override { m_companyName = value; }
    QString ContactName() const { return m_contactName; }
    void setContactName(const QString& value) override { m_contactName = value; }
    QString ContactPosition() const { return m_contactPosition; }
    void setContactPosition(const QString& value) override { m_contactPosition = value; }
    QString Address() const { return m_address; }
    void setAddress(const QString& value) override { m_address = value; }
    QString Greeting() const { return m_greeting; }
    void setGreeting(const QString& value) override { m_greeting = value; }
    int Gender() const { return m_gender; }
    void setGender(int value) { m_gender = value; }
    QString ResumeData() const { return m_resumeData; }
    void setResumeData(const QString& value) { m_resumeData = value; }
    QString CoverData() const { return m_coverData; }
    void setCoverData(const QString& value) { m_coverData = value; }
    qint32 LabelId() const { return m_labelId; }
    void setLabelId(qint32 value) override { m_labelId = value; }
    QString DispatchName() const { return m_dispatchName; }
    void setDispatchName(const QString& value) { m_dispatchName = value; }
    QString ThemeKey() const { return m_themeKey; }
    void setThemeKey(const QString& value) { m_themeKey = value; }
    QString ThemeName() const { return m_themeName; }
    void setThemeName(const QString& value) { m_themeName = value; }
    // Disables the wizard's four buttons, or enables them again.
    void setFreezeWizard(bool value);

    // Raised once, when the wizard window has shown for the first time.
    CEvent<CNewDispatchController*> onWizardUIVisible;

private:
    bool finish();
    void zapTempShelves();
    void showAgain();
    void helpRedisplayed() override;
    CNewDispatchData collected(bool fCancel) const;

    EDispatchType m_type = dtNone;
    std::shared_ptr<CPersonalInfo> m_careerLog;
    std::shared_ptr<ICompanies> m_companies;
    int m_jss = 0;
    std::shared_ptr<CIsisPointers> m_selectedPointers;
    bool m_isDirty = false;
    QString m_jobTitle, m_refCode, m_postedIn;
    QString m_companyName, m_contactName, m_contactPosition, m_address, m_greeting;
    int m_gender = 0;
    QString m_resumeData, m_coverData;
    qint32 m_labelId = 0;
    QString m_dispatchName, m_themeKey, m_themeName;
    bool m_commitFailed = false;
};
