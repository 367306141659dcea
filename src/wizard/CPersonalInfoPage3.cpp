#include "wizard/CPersonalInfoPage3.h"

#include "model/careerdata/CJobSearchSituationPersister.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/UImageBox.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "widgets/common/RepeatableNavX.h"
#include "wizard/CAchievementsEditor.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/GPageControls.h"
#include "wizard/GSamplePickers.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace GPageControls;

namespace {

constexpr const char* kCPersonalInfoPage3Module = "CPersonalInfoPage3";
constexpr int kPersonalInfoPage3Title = 41061;
// Named apart from the jobs of the next page, as the career-log page names it.
constexpr int kRelatedExperienceTitle = 43700;
constexpr int kTitleWithoutExperience = 41062;
constexpr int kCoursesImage = 130;
constexpr int kExperienceImage = 131;
constexpr int kCoursesTopic = 337;
constexpr int kExperienceTopic = 338;
constexpr int kPageWidth = 9165;
constexpr int kExperienceTop = 2400;

const GSamplePickers::Dialog kSkillsDialog{"CareerSkills", "PersonalSkills", false, 8120, 8121, 9173, false};
const GSamplePickers::Dialog kDutiesDialog{"CareerDuties3", "PersonalDuties3", true, 8125, 8128, 8125, true};
const GSamplePickers::Dialog kAchievementsDialog{"CareerAchievements3", "PersonalDutiesAchievements3", true,
                                                 8126, 8128, 8126, true};

} // namespace

CPersonalInfoPage3::CPersonalInfoPage3() : CPersonalInfoPageBase(QStringLiteral("CPersonalInfoPage3"), kPersonalInfoPage3Title) {}

CPersonalInfoPage3::~CPersonalInfoPage3() = default;

void CPersonalInfoPage3::buildForm(QWidget* form)
{
    m_wrappers.clear();
    initGUI(form);
    initVisualClasses();
}

void CPersonalInfoPage3::initGUI(QWidget* form)
{
    m_fraCourses = frame(form, "fraCourses", {0, 0, kPageWidth, 2220});
    QWidget* f = m_fraCourses;
    title(f, "lblCourses", 2063, {30, 0, 6000, 375}, kCoursesTopic);
    m_imgCourses = addPicture(f, kCoursesImage);
    m_imgCourses->setObjectName(QStringLiteral("imgCourses"));
    GUnits::setGeometryTwips(m_imgCourses, {30, 400, 690, 690});
    label(f, "lblCoursesDegree", 2291, {780, 360, 1260, 480});
    m_txtCoursesDegree = lineEdit(f, "txtCoursesDegree", {2055, 405, 7020, 390}, kCoursesTopic);
    label(f, "lblCoursesPlace", 2292, {780, 825, 1260, 390});
    m_txtCoursesPlace = lineEdit(f, "txtCoursesPlace", {2055, 825, 7020, 390}, kCoursesTopic);
    label(f, "lblCoursesWhen", 2059, {780, 1245, 1260, 360});
    m_cboCoursesWhen = combo(f, "cboCoursesWhen", {2055, 1245, 2505, 360}, kCoursesTopic);
    label(f, "lblCoursesDuration", 2065, {5175, 1245, 1350, 360});
    m_txtCoursesDuration = lineEdit(f, "txtCoursesDuration", {6585, 1245, 2490, 390}, kCoursesTopic);
    m_coursesNav = navigatorBar(f, "CoursesNav", {2040, 1665, 7035, 555}, kCoursesTopic, kCPersonalInfoPage3Module);

    m_separators = separator(form, "lnaSep", 2310, kPageWidth);

    m_fraProfessionalExperience = frame(form, "fraProfessionalExperience", {0, kExperienceTop, kPageWidth, 3105});
    f = m_fraProfessionalExperience;
    title(f, "lblProfessionalExperience", kRelatedExperienceTitle, {30, 0, 6000, 375}, kExperienceTopic);
    m_imgProfessionalExperience = addPicture(f, kExperienceImage);
    m_imgProfessionalExperience->setObjectName(QStringLiteral("imgProfessionalExperience"));
    GUnits::setGeometryTwips(m_imgProfessionalExperience, {30, 420, 690, 690});
    label(f, "lblProfExpSkills", 2066, {780, 405, 1260, 390});
    m_txtProfExpSkills = lineEdit(f, "txtProfExpSkills", {2055, 405, 5000, 390}, kExperienceTopic);
    label(f, "lblProfessionalExperiencePlace", 2058, {780, 825, 1260, 390});
    m_txtProfessionalExperiencePlace =
        lineEdit(f, "txtProfessionalExperiencePlace", {2055, 825, 7020, 390}, kExperienceTopic);
    label(f, "lblProfessionalExperienceDuties", 2067, {780, 1245, 1260, 390});
    m_txtProfessionalExperienceDuties =
        memo(f, "txtProfessionalExperienceDuties", {2055, 1245, 5000, 450}, kExperienceTopic);
    m_cmdDuties = button(f, "cmdDuties", 2289, 8125, {7140, 1245, 1875, 420}, 0);
    label(f, "lblProfessionalExperienceAchievements", 2068, {780, 1755, 1260, 390});
    m_txtProfessionalExperienceAchievements =
        memo(f, "txtProfessionalExperienceAchievements", {2055, 1755, 5000, 450}, kExperienceTopic);
    label(f, "lblProfessionalExperienceStart", 2069, {780, 2265, 1260, 360});
    m_cboProfessionalExperienceStart =
        combo(f, "cboProfessionalExperienceStart", {2055, 2265, 2505, 360}, kExperienceTopic);
    label(f, "lblProfessionalExperienceEnd", 2070, {5175, 2265, 1350, 360});
    m_cboProfessionalExperienceEnd =
        combo(f, "cboProfessionalExperienceEnd", {6585, 2265, 2490, 360}, kExperienceTopic);
    // From the labels' column, as the profile's bar: under the boxes alone its longer
    // how-to link leaves "Nuevo" and "Borrar" no room for their captions.
    m_profExpNav = navigatorBar(f, "ProfExpNav", {780, 2670, 8295, 435}, kExperienceTopic, kCPersonalInfoPage3Module);
    m_hidden = hiddenBoxes(f);

    m_cmdSamples = button(form, "cmdSamples", 2289, 6412, {7140, kExperienceTop + 405, 1875, 390}, kExperienceTopic);
    m_cmdAchievementsSamples =
        button(form, "cmdAchievementsSamples", 2289, 6413, {7140, kExperienceTop + 1755, 1875, 420}, kExperienceTopic);

    // Each box's button follows it on the way by Tab, not the page's last box.
    QWidget::setTabOrder(m_txtProfExpSkills, m_cmdSamples);
    QWidget::setTabOrder(m_txtProfessionalExperienceAchievements, m_cmdAchievementsSamples);

    const QColor background = backgroundColor();
    for (QWidget* w : {static_cast<QWidget*>(m_fraCourses), static_cast<QWidget*>(m_fraProfessionalExperience)}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, background);
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
    m_coursesNav->setBackColor(background);
    m_profExpNav->setBackColor(background);

    QObject::connect(m_cmdSamples, &QPushButton::clicked, [this] { cmdSamples_Click(); });
    QObject::connect(m_cmdDuties, &QPushButton::clicked, [this] { cmdDuties_Click(); });
    QObject::connect(m_cmdAchievementsSamples, &QPushButton::clicked, [this] { cmdAchievementsSamples_Click(); });
}

void CPersonalInfoPage3::initVisualClasses()
{
    auto wrapText = [this](QWidget* box) { return m_wrappers.text(box); };
    auto wrapCombo = [this](QComboBox* box) { return m_wrappers.combo(box); };
    m_wrappers.yearPicker(m_cboCoursesWhen);
    m_coursesNavigator = bindRepeatable(
        42,
        {{"c", wrapText(m_txtCoursesPlace)}, {"b", wrapText(m_txtCoursesDegree)}, {"h", wrapText(m_txtCoursesDuration)}},
        {{"a", wrapCombo(m_cboCoursesWhen)}}, GString::rcString(2125), m_coursesNav, GString::rcString(2409),
        GString::rcString(2410));

    m_wrappers.yearPicker(m_cboProfessionalExperienceEnd);
    m_wrappers.yearPicker(m_cboProfessionalExperienceStart, false);
    QMap<QString, QWidget*> texts{{"c", wrapText(m_txtProfessionalExperiencePlace)},
                                  {"n", wrapText(m_txtProfessionalExperienceDuties)},
                                  {"a", wrapText(m_txtProfExpSkills)}};
    for (int i = 0; i < m_hidden.size(); ++i)
        texts.insert(QString(QChar('q' + i)), wrapText(m_hidden[i]));
    m_profExpNavigator = bindRepeatable(
        43, texts,
        {{"b", wrapCombo(m_cboProfessionalExperienceStart)}, {"e", wrapCombo(m_cboProfessionalExperienceEnd)}},
        GString::rcString(2126), m_profExpNav, GString::rcString(2411), GString::rcString(2412));
    m_achievements = new CAchievementsEditor(m_txtProfessionalExperienceAchievements, m_hidden, controller(),
                                             m_profExpNavigator);
    m_achievements->show();
    // Stored data shows the sections' pictures in their active form.
    if (m_coursesNavigator->Field() && m_coursesNavigator->Field()->Count() > 0)
        sectionChanged(m_imgCourses, kCoursesImage);
    if (m_profExpNavigator->Field() && m_profExpNavigator->Field()->Count() > 0)
        sectionChanged(m_imgProfessionalExperience, kExperienceImage);

    // A new experience keeps the area of the one shown, selected, so that what the
    // person types replaces it: the job page's rule.
    if (const auto field = m_profExpNavigator->Field())
        QObject::connect(field.get(), &CVRepeatableField::AfterNewOcc, m_txtProfExpSkills, [this](const QString& latest) {
            m_txtProfExpSkills->setText(QXUTIL::GetSubField(latest, "a"));
            m_txtProfExpSkills->selectAll();
        });

    // Reactions to editing: the section's picture turns active, a first occurrence is made.
    auto courses = [this] { repeatableChanged(m_coursesNavigator, m_imgCourses, kCoursesImage); };
    auto experience = [this] { repeatableChanged(m_profExpNavigator, m_imgProfessionalExperience, kExperienceImage); };
    for (QLineEdit* box : {m_txtCoursesPlace, m_txtCoursesDegree, m_txtCoursesDuration})
        QObject::connect(box, &QLineEdit::textChanged, courses);
    QObject::connect(m_cboCoursesWhen, &QComboBox::editTextChanged, [this] {
        if (m_coursesNavigator->Field() && m_coursesNavigator->Field()->Changed())
            sectionChanged(m_imgCourses, kCoursesImage);
    });
    QObject::connect(m_cboCoursesWhen, &QComboBox::activated, [this] {
        if (!m_cboCoursesWhen->currentText().isEmpty())
            sectionChanged(m_imgCourses, kCoursesImage);
    });
    for (QLineEdit* box : {m_txtProfessionalExperiencePlace, m_txtProfExpSkills})
        QObject::connect(box, &QLineEdit::textChanged, experience);
    QObject::connect(m_txtProfessionalExperienceDuties, &QPlainTextEdit::textChanged, experience);
    QObject::connect(m_achievements, &CAchievementsEditor::changed, experience);
    QObject::connect(m_cboProfessionalExperienceEnd, &QComboBox::editTextChanged, experience);
    QObject::connect(m_cboProfessionalExperienceEnd, &QComboBox::activated, experience);
    auto start = [this, experience] {
        if (!m_cboProfessionalExperienceStart->currentText().isEmpty())
            experience();
    };
    QObject::connect(m_cboProfessionalExperienceStart, &QComboBox::editTextChanged, start);
    QObject::connect(m_cboProfessionalExperienceStart, &QComboBox::activated, start);
}

void CPersonalInfoPage3::beforePageShow(CWizard*, int)
{
    guarded(kCPersonalInfoPage3Module, "IWizardPage_beforePageShow", [&] {
        if (Form())
            layoutBySituation();
    });
}

bool CPersonalInfoPage3::showsExperience() const
{
    const auto c = controller();
    return CJobSearchSituationPersister::offersRelatedExperience(c ? c->JobSearchSituation() : jssFirstJob);
}

QString CPersonalInfoPage3::Title() const
{
    return GString::rcString(showsExperience() ? kPersonalInfoPage3Title : kTitleWithoutExperience);
}

void CPersonalInfoPage3::layoutBySituation()
{
    const bool experience = showsExperience();
    m_fraCourses->setVisible(true);
    m_fraProfessionalExperience->setVisible(experience);
    for (QWidget* line : m_separators)
        line->setVisible(experience);
    m_cmdSamples->setVisible(experience);
    m_cmdAchievementsSamples->setVisible(experience);
}

void CPersonalInfoPage3::cmdSamples_Click()
{
    guarded(kCPersonalInfoPage3Module, "cmdSamples_Click", [&] {
        const auto version = GVersion::Current();
        GSamplePickers::pickArea(form(), version ? version->SkillHeadingsLoader() : ObjectRef(), kSkillsDialog,
                                 m_txtProfExpSkills);
    });
}

void CPersonalInfoPage3::cmdDuties_Click()
{
    guarded(kCPersonalInfoPage3Module, "cmdDuties_Click", [&] {
        const auto version = GVersion::Current();
        GSamplePickers::pickInto(form(), version ? version->DutiesSamplesLoader() : ObjectRef(), kDutiesDialog,
                                 m_txtProfessionalExperienceDuties);
    });
}

void CPersonalInfoPage3::cmdAchievementsSamples_Click()
{
    guarded(kCPersonalInfoPage3Module, "cmdAchievementsSamples_Click", [&] {
        const auto version = GVersion::Current();
        GSamplePickers::pickAchievement(form(), version ? version->AchievementsSamplesLoader() : ObjectRef(),
                                        kAchievementsDialog, *m_achievements);
    });
}
