#pragma once

#include "wizard/CInputWrappers.h"
#include "wizard/CPersonalInfoPageBase.h"
#include "wizard/ITextRestrictionObserver.h"

#include <QList>
#include <memory>
#include <vector>

class CAchievementsEditor;
class ISemanticMistake;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The profile (field 50, at most 1900 characters, checked as it is written) and
// the jobs (field 52) with their achievements edited as lines of one box; the
// jobs are hidden for a first job and the profile takes their room.
class CPersonalInfoPage4 : public CPersonalInfoPageBase, public ITextRestrictionObserver {
public:
    CPersonalInfoPage4();
    ~CPersonalInfoPage4() override;

    // Lays the page out for the job-search situation.
    void beforePageShow(CWizard* rWizard, int lCurrentStep) override;
    // Names the sections the situation shows: a first job has only the profile.
    QString Title() const override;
    // The profile reached its limit: offers the advice on writing profiles.
    void restrictionActivated(ITextRestriction* rRestriction, const QString& text) override;

protected:
    void buildForm(QWidget* form) override;
    void save() override;

private:
    void initGUI(QWidget* form);
    void initVisualClasses();
    void layoutBySituation();
    bool firstJob() const;
    std::shared_ptr<ISemanticMistake> makeProfileChecker() const;
    // The advice on writing a profile in the help window, shown now.
    void showProfileAdvice();

    QPlainTextEdit* m_txtProfile = nullptr;
    UImageBox* m_imgProfile = nullptr;
    QPushButton* m_cmdProfileHints = nullptr;
    RepeatableNavX* m_profileNav = nullptr;
    QFrame* m_fraJobs = nullptr;
    UImageBox* m_imgEmploymentExperience = nullptr;
    QLineEdit* m_txtWorkExpSkills = nullptr;
    QLineEdit* m_txtEmploymentExperienceTitle = nullptr;
    QLineEdit* m_txtEmploymentExperienceEmployer = nullptr;
    QPlainTextEdit* m_txtDuties = nullptr;
    QPlainTextEdit* m_txtAchievements = nullptr;
    QComboBox* m_cboEmploymentExperienceStart = nullptr;
    QComboBox* m_cboEmploymentExperienceEnd = nullptr;
    RepeatableNavX* m_workNav = nullptr;
    QList<QWidget*> m_hidden;
    QPushButton* m_cmdSamples = nullptr;
    QPushButton* m_cmdDuties = nullptr;
    QPushButton* m_cmdAchievementsSamples = nullptr;

    std::shared_ptr<CVRepeatableFieldNavigator> m_rProfileNav;
    std::shared_ptr<CVRepeatableFieldNavigator> m_rEmploymentNav;
    CAchievementsEditor* m_achievements = nullptr;
    CInputWrappers m_wrappers;
};
