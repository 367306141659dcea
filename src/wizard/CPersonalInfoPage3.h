#pragma once

#include "wizard/CInputWrappers.h"
#include "wizard/CPersonalInfoPageBase.h"

#include <QList>
#include <memory>
#include <vector>

class CAchievementsEditor;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Other courses and certificates (field 42) and, for a first job or a short
// experience, professional experience around the studies (field 43) with its
// achievements edited as lines of one box and three sample buttons.
class CPersonalInfoPage3 : public CPersonalInfoPageBase {
public:
    CPersonalInfoPage3();
    ~CPersonalInfoPage3() override;

    // Shows or hides the experience section by the job-search situation.
    void beforePageShow(CWizard* rWizard, int lCurrentStep) override;
    // Names the sections the situation shows.
    QString Title() const override;

protected:
    void buildForm(QWidget* form) override;

private:
    void initGUI(QWidget* form);
    void initVisualClasses();
    void layoutBySituation();
    bool showsExperience() const;
    void cmdSamples_Click();
    void cmdDuties_Click();
    void cmdAchievementsSamples_Click();

    QFrame* m_fraCourses = nullptr;
    QFrame* m_fraProfessionalExperience = nullptr;
    QList<QWidget*> m_separators;
    UImageBox* m_imgCourses = nullptr;
    UImageBox* m_imgProfessionalExperience = nullptr;
    QComboBox* m_cboCoursesWhen = nullptr;
    QLineEdit* m_txtCoursesDegree = nullptr;
    QLineEdit* m_txtCoursesPlace = nullptr;
    QLineEdit* m_txtCoursesDuration = nullptr;
    RepeatableNavX* m_coursesNav = nullptr;
    QLineEdit* m_txtProfExpSkills = nullptr;
    QLineEdit* m_txtProfessionalExperiencePlace = nullptr;
    QPlainTextEdit* m_txtProfessionalExperienceDuties = nullptr;
    QPlainTextEdit* m_txtProfessionalExperienceAchievements = nullptr;
    QComboBox* m_cboProfessionalExperienceStart = nullptr;
    QComboBox* m_cboProfessionalExperienceEnd = nullptr;
    RepeatableNavX* m_profExpNav = nullptr;
    QList<QWidget*> m_hidden;
    QPushButton* m_cmdSamples = nullptr;
    QPushButton* m_cmdDuties = nullptr;
    QPushButton* m_cmdAchievementsSamples = nullptr;

    std::shared_ptr<CVRepeatableFieldNavigator> m_coursesNavigator;
    std::shared_ptr<CVRepeatableFieldNavigator> m_profExpNavigator;
    CAchievementsEditor* m_achievements = nullptr;
    CInputWrappers m_wrappers;
};
