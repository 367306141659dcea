#include "wizard/CPersonalInfoPage4.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/UImageBox.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "widgets/common/RepeatableNavX.h"
#include "services/GPlainBox.h"
#include "services/GUrl.h"
#include "wizard/CAchievementsEditor.h"
#include "wizard/CMistakeComposite.h"
#include "wizard/CNoIsisForbiddenChars.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CTextRestrictionComposite.h"
#include "wizard/CTextSizeRestriction.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/GAdviceLanguage.h"
#include "wizard/GCheckContext.h"
#include "wizard/GPageControls.h"
#include "wizard/IHelpWindow.h"
#include "wizard/GReporter.h"
#include "wizard/GSamplePickers.h"
#include "wizard/GSemanticMistakes.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace GPageControls;

namespace {

constexpr const char* kCPersonalInfoPage4Module = "CPersonalInfoPage4";
constexpr int kPersonalInfoPage4Title = 41063;
constexpr int kTitleFirstJob = 41064;
constexpr int kProfileImage = 132;
constexpr int kEmploymentImage = 133;
constexpr int kProfileTopic = 340;
constexpr int kWorkTopic = 339;
constexpr int kProfileLimit = 1900;
constexpr int kProfileTooLong = 2503;
constexpr int kProfileTooLongTitle = 2504;
constexpr int kProfileOutlinePage = 2501;
constexpr int kProfileObjectivePage = 2502;
constexpr int kJobsTop = 1725;

// The profile's place with the jobs shown, and its size for a first job.
constexpr GUnits::TwipsRect kProfile{840, 400, 6285, 850};
constexpr GUnits::TwipsRect kProfileHints{7200, 420, 1875, 375};
// The bar runs to the right edge of the hints button, so its how-to link fits.
constexpr GUnits::TwipsRect kProfileNav{840, 1320, 8235, 315};
constexpr int kProfileFirstJobNavWidth = 6495;
constexpr int kProfileFirstJobNavHeight = 555;
constexpr int kProfileFirstJobWidth = 7905;
constexpr int kProfileFirstJobHeight = 3095;

enum Button { SkillsButton, DutiesButton, ProfileButton, AchievementsButton };
const GSamplePickers::Dialog kDialogs[] = {
    {"CareerSkills4", "PersonalSkills4", false, 8120, 8121, 9173, false},
    {"CareerDuties4", "PersonalDuties4", true, 8125, 8128, 8125, true},
    {"CareerProfiles", "PersonalProfiles", true, 8124, 8128, 8124, true},
    {"CareerAchievements4", "PersonalDutiesAchievements4", true, 8126, 8128, 8126, true},
};

} // namespace

CPersonalInfoPage4::CPersonalInfoPage4() : CPersonalInfoPageBase(QStringLiteral("CPersonalInfoPage4"), kPersonalInfoPage4Title) {}

CPersonalInfoPage4::~CPersonalInfoPage4() = default;

void CPersonalInfoPage4::buildForm(QWidget* form)
{
    m_wrappers.clear();
    initGUI(form);
    initVisualClasses();
}

void CPersonalInfoPage4::initGUI(QWidget* form)
{
    const QColor background = backgroundColor();
    title(form, "lblProfile", 2071, {30, 0, 6000, 375}, kProfileTopic);
    m_imgProfile = addPicture(form, kProfileImage);
    m_imgProfile->setObjectName(QStringLiteral("imgProfile"));
    GUnits::setGeometryTwips(m_imgProfile, {30, 400, 690, 690});
    m_txtProfile = memo(form, "txtProfile", kProfile, kProfileTopic);
    m_cmdProfileHints = button(form, "cmdProfileHints", 2400, 6414, kProfileHints, kProfileTopic);
    m_profileNav = navigatorBar(form, "ProfileNav", kProfileNav, kProfileTopic, kCPersonalInfoPage4Module);
    const auto version = GVersion::Current();
    const bool multipleProfiles = version && version->HasMultipleProfiles();
    m_profileNav->setVisible(multipleProfiles);
    if (multipleProfiles)
        m_profileNav->setBackColor(background);

    m_fraJobs = frame(form, "fraJobs", {0, kJobsTop, 9135, 3780});
    QPalette palette = m_fraJobs->palette();
    palette.setColor(QPalette::Window, background);
    m_fraJobs->setPalette(palette);
    m_fraJobs->setAutoFillBackground(true);
    QWidget* f = m_fraJobs;
    separator(f, "lnaSep", 0, 9135);
    title(f, "lblEmploymentExperience", 2072, {30, 45, 6000, 375}, kWorkTopic);
    m_imgEmploymentExperience = addPicture(f, kEmploymentImage);
    m_imgEmploymentExperience->setObjectName(QStringLiteral("imgEmploymentExperience"));
    GUnits::setGeometryTwips(m_imgEmploymentExperience, {0, 420, 690, 690});
    label(f, "lblField", 2066, {780, 405, 1245, 390});
    m_txtWorkExpSkills = lineEdit(f, "txtWorkExpSkills", {2040, 405, 5000, 390}, kWorkTopic);
    label(f, "lblTitle", 2073, {780, 855, 1245, 390});
    m_txtEmploymentExperienceTitle = lineEdit(f, "txtEmploymentExperienceTitle", {2055, 855, 7020, 390}, kWorkTopic);
    label(f, "lblEmployer", 2074, {780, 1305, 1245, 390});
    m_txtEmploymentExperienceEmployer =
        lineEdit(f, "txtEmploymentExperienceEmployer", {2055, 1305, 7020, 390}, kWorkTopic);
    label(f, "lblDuties", 2075, {780, 1755, 1245, 390});
    m_txtDuties = memo(f, "txtDuties", {2055, 1755, 5000, 600}, kWorkTopic);
    m_cmdDuties = button(f, "cmdDuties", 2289, 8125, {7140, 1800, 1875, 435}, 0);
    label(f, "lblAchievements", 2076, {780, 2415, 1245, 390});
    m_txtAchievements = memo(f, "txtAchievements", {2055, 2415, 5000, 600}, kWorkTopic);
    m_cboEmploymentExperienceStart = combo(f, "cboEmploymentExperienceStart", {2055, 3075, 2505, 360}, kWorkTopic);
    m_cboEmploymentExperienceEnd = combo(f, "cboEmploymentExperienceEnd", {6585, 3075, 2490, 360}, kWorkTopic);
    label(f, "lblStart", 2069, {780, 3075, 1245, 360});
    label(f, "lblEnd", 2070, {5175, 3075, 1350, 360});
    // Clear of the date boxes above it, and within the page.
    m_workNav = navigatorBar(f, "WorkNav", {2040, 3465, 7035, 315}, kWorkTopic, kCPersonalInfoPage4Module);
    m_workNav->setBackColor(background);
    m_hidden = hiddenBoxes(f);

    m_cmdSamples = button(form, "cmdSamples", 2289, 6412, {7140, 2160, 1935, 375}, kWorkTopic);
    // Beside the achievements' box as the duties' button is beside its own.
    m_cmdAchievementsSamples =
        button(form, "cmdAchievementsSamples", 2289, 6413, {7140, kJobsTop + 2460, 1875, 435}, kWorkTopic);
    // Each box's button follows it on the way by Tab, not the page's last box.
    QWidget::setTabOrder(m_txtWorkExpSkills, m_cmdSamples);
    QWidget::setTabOrder(m_txtAchievements, m_cmdAchievementsSamples);

    QObject::connect(m_cmdSamples, &QPushButton::clicked, [this] {
        guarded(kCPersonalInfoPage4Module, "cmdSamples_Click", [&] {
            const auto v = GVersion::Current();
            GSamplePickers::pickArea(this->form(), v ? v->SkillHeadingsLoader() : ObjectRef(), kDialogs[SkillsButton],
                                     m_txtWorkExpSkills);
        });
    });
    QObject::connect(m_cmdDuties, &QPushButton::clicked, [this] {
        guarded(kCPersonalInfoPage4Module, "cmdDuties_Click", [&] {
            const auto v = GVersion::Current();
            GSamplePickers::pickInto(this->form(), v ? v->DutiesSamplesLoader() : ObjectRef(), kDialogs[DutiesButton],
                                     m_txtDuties);
        });
    });
    QObject::connect(m_cmdProfileHints, &QPushButton::clicked, [this] {
        guarded(kCPersonalInfoPage4Module, "cmdProfileHints_Click", [&] {
            const auto v = GVersion::Current();
            GSamplePickers::pickInto(this->form(), v ? v->ProfileSamplesLoader() : ObjectRef(),
                                     kDialogs[ProfileButton], m_txtProfile);
        });
    });
    QObject::connect(m_cmdAchievementsSamples, &QPushButton::clicked, [this] {
        guarded(kCPersonalInfoPage4Module, "cmdAchievementsSamples_Click", [&] {
            const auto v = GVersion::Current();
            GSamplePickers::pickAchievement(this->form(), v ? v->AchievementsSamplesLoader() : ObjectRef(),
                                            kDialogs[AchievementsButton], *m_achievements);
        });
    });
}

std::shared_ptr<ISemanticMistake> CPersonalInfoPage4::makeProfileChecker() const
{
    const auto c = controller();
    const GSemanticMistakes::Help help = c ? c->Help() : nullptr;
    auto checker = std::make_shared<CMistakeComposite>();
    checker->Create(GReporter::makeNullReporter(), GReporter::makeNoErrorReporter(help));
    checker->Add(GSemanticMistakes::makeLongProfile(help, true));
    checker->Add(GSemanticMistakes::makeHasPersonalPronouns(help));
    checker->Add(GSemanticMistakes::makeHasBulletLikeChars(help, true));
    checker->Add(GSemanticMistakes::makeMisspelling(help, true));
    return checker;
}

void CPersonalInfoPage4::initVisualClasses()
{
    m_wrappers.yearPicker(m_cboEmploymentExperienceEnd);
    m_wrappers.yearPicker(m_cboEmploymentExperienceStart, false);

    // The profile: at most 1900 characters typed, no "^" or "§", checked as it is written.
    auto size = std::make_shared<CTextSizeRestriction>();
    size->Create(kProfileLimit);
    size->notifyMe(this);
    auto noIsis = std::make_shared<CNoIsisForbiddenChars>();
    noIsis->Create(QVariant());
    auto restriction = std::make_shared<CTextRestrictionComposite>();
    restriction->Add(size);
    restriction->Add(noIsis);
    auto profile = std::make_shared<CVRestrictedTextbox>();
    profile->Create(m_txtProfile, restriction, makeProfileChecker());
    m_wrappers.keep(profile);
    m_rProfileNav = bindRepeatable(50, {{"n", m_txtProfile}}, {}, GString::rcString(2172), m_profileNav,
                                   GString::rcString(2425), GString::rcString(2426));

    auto wrapText = [this](QWidget* box) { return m_wrappers.text(box); };
    auto wrapCombo = [this](QComboBox* box) { return m_wrappers.combo(box); };
    QMap<QString, QWidget*> texts{{"c", wrapText(m_txtEmploymentExperienceEmployer)},
                                  {"j", wrapText(m_txtEmploymentExperienceTitle)},
                                  {"e", wrapText(m_txtDuties)},
                                  {"a", wrapText(m_txtWorkExpSkills)}};
    for (int i = 0; i < m_hidden.size(); ++i)
        texts.insert(QString(QChar('q' + i)), wrapText(m_hidden[i]));
    m_rEmploymentNav = bindRepeatable(
        52, texts,
        {{"b", wrapCombo(m_cboEmploymentExperienceStart)}, {"f", wrapCombo(m_cboEmploymentExperienceEnd)}},
        GString::rcString(2128), m_workNav, GString::rcString(2413), GString::rcString(2414));
    m_achievements = new CAchievementsEditor(m_txtAchievements, m_hidden, controller(), m_rEmploymentNav);
    m_achievements->show();
    // Stored data shows the sections' pictures in their active form.
    if (m_rProfileNav->Field() && m_rProfileNav->Field()->Count() > 0)
        sectionChanged(m_imgProfile, kProfileImage);
    if (m_rEmploymentNav->Field() && m_rEmploymentNav->Field()->Count() > 0)
        sectionChanged(m_imgEmploymentExperience, kEmploymentImage);

    // A new job keeps the area of the one shown when it was asked for, selected,
    // so that what the person types replaces it.
    if (const auto field = m_rEmploymentNav->Field())
        QObject::connect(field.get(), &CVRepeatableField::AfterNewOcc, m_txtWorkExpSkills, [this](const QString& latest) {
            m_txtWorkExpSkills->setText(QXUTIL::GetSubField(latest, "a"));
            m_txtWorkExpSkills->selectAll();
        });

    auto jobs = [this] { repeatableChanged(m_rEmploymentNav, m_imgEmploymentExperience, kEmploymentImage); };
    for (QLineEdit* box : {m_txtWorkExpSkills, m_txtEmploymentExperienceTitle, m_txtEmploymentExperienceEmployer})
        QObject::connect(box, &QLineEdit::textChanged, jobs);
    QObject::connect(m_txtDuties, &QPlainTextEdit::textChanged, jobs);
    QObject::connect(m_achievements, &CAchievementsEditor::changed, jobs);
    for (QComboBox* box : {m_cboEmploymentExperienceStart, m_cboEmploymentExperienceEnd}) {
        QObject::connect(box, &QComboBox::editTextChanged, jobs);
        QObject::connect(box, &QComboBox::activated, [box, jobs] {
            if (!box->currentText().isEmpty())
                jobs();
        });
    }
    QObject::connect(m_txtProfile, &QPlainTextEdit::textChanged,
                     [this] { repeatableChanged(m_rProfileNav, m_imgProfile, kProfileImage); });
}

void CPersonalInfoPage4::save()
{
    // Employment first, then the profile.
    for (const auto& navigator : {m_rEmploymentNav, m_rProfileNav}) {
        if (const auto field = navigator ? navigator->Field() : nullptr) {
            field->UpdateContents();
            field->saveToShelf();
        }
    }
}

void CPersonalInfoPage4::beforePageShow(CWizard*, int)
{
    guarded(kCPersonalInfoPage4Module, "IWizardPage_beforePageShow", [&] {
        if (Form())
            layoutBySituation();
    });
}

bool CPersonalInfoPage4::firstJob() const
{
    const auto c = controller();
    return (c ? c->JobSearchSituation() : 3) == 0;
}

QString CPersonalInfoPage4::Title() const
{
    return GString::rcString(firstJob() ? kTitleFirstJob : kPersonalInfoPage4Title);
}

void CPersonalInfoPage4::layoutBySituation()
{
    const bool firstJob = this->firstJob();
    m_fraJobs->setVisible(!firstJob);
    m_cmdAchievementsSamples->setVisible(!firstJob);
    m_cmdSamples->setVisible(!firstJob);
    m_cmdDuties->setVisible(!firstJob);
    if (!firstJob) {
        GUnits::setGeometryTwips(m_txtProfile, kProfile);
        GUnits::setGeometryTwips(m_cmdProfileHints, kProfileHints);
        GUnits::setGeometryTwips(m_profileNav, kProfileNav);
        m_profileNav->setOneRow(true);
        // The hints stand beside the profile, before its bar.
        QWidget::setTabOrder(m_txtProfile, m_cmdProfileHints);
        QWidget::setTabOrder(m_cmdProfileHints, m_profileNav->button(RepeatableNavX::First));
        return;
    }
    GUnits::setGeometryTwips(m_txtProfile, {kProfile.left, kProfile.top, kProfileFirstJobWidth, kProfileFirstJobHeight});
    // Beside the hints button the bar is too short for its how-to link on the
    // buttons' row: the link goes under them, whole.
    const GUnits::TwipsRect bar{kProfile.left, kProfile.top + kProfileFirstJobHeight + 55, kProfileFirstJobNavWidth,
                                kProfileFirstJobNavHeight};
    GUnits::setGeometryTwips(m_profileNav, bar);
    m_profileNav->setOneRow(false);
    GUnits::setGeometryTwips(m_cmdProfileHints,
                             {bar.left + bar.width + 20, bar.top, kProfileFirstJobWidth - bar.width, kProfileNav.height});
    // The hints close the bar's row, before its how-to link on the row under it.
    QWidget::setTabOrder(m_profileNav->button(RepeatableNavX::Delete), m_cmdProfileHints);
    if (auto* howTo = m_profileNav->findChild<QLabel*>(QStringLiteral("lblHowTo")))
        QWidget::setTabOrder(m_cmdProfileHints, howTo);
}

void CPersonalInfoPage4::restrictionActivated(ITextRestriction*, const QString&)
{
    guarded(kCPersonalInfoPage4Module, "ITextRestrictionObserver_restrictionActivated", [&] {
        const int answer = GPlainBox::askYesNo(QStringLiteral("CPersonalInfoPage4.restrictionActivated"),
                                               GPlainBox::Icon::Information,
                                               GString::rcString(GAdviceLanguage::textId(kProfileTooLongTitle)),
                                               GString::rcString(GAdviceLanguage::textId(kProfileTooLong)), form());
        if (answer != 6)
            return;
        // The maker's pages exist for the English advice only; the other
        // editions show their own advice on profiles beside the wizard.
        if (GAdviceLanguage::spanish()) {
            showProfileAdvice();
            return;
        }
        QWidget* owner = form();
        GUrl::RunUrl(GString::rcString(kProfileOutlinePage), owner);
        GUrl::RunUrl(GString::rcString(kProfileObjectivePage), owner);
    });
}

void CPersonalInfoPage4::showProfileAdvice()
{
    const auto c = controller();
    const auto help = c ? c->Help() : nullptr;
    if (!help)
        return;
    {
        // Filed under the profile box, as its own check files it.
        const GCheckContext::Scope box(m_txtProfile, {});
        help->showAdvice(GSemanticMistakes::longProfileAdviceUrl());
    }
    help->Display();
}
