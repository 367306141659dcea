#include "wizard/CPersonalInfoPage2.h"

#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CStringList.h"
#include "core/GString.h"
#include "wizard/CGradeNumerizer.h"
#include "wizard/CVGradeSanityCheck.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/CVYearPicker.h"
#include "wizard/GPageWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// One degree section as the page lays it out and binds it.
struct SectionSpec {
    int tag;
    const char* heading;
    int headingId;
    const char* image;
    int imageId;
    int helpTopic;
    const char* year;
    const char* degree;
    const char* place;
    const char* grade;
    const char* outOf;
    const char* majorGrade; // only university degrees have a major
    const char* majorOutOf;
    const char* nav;
    int templateId;
};

const SectionSpec kSecondary = {CareerLogTag::UndergraduateDegrees, "lblUndergraduate", 2055, "imgUndergraduate", 128,
                                336, "cboUndergraduateWhen", "txtUndergraduatedDegree", "txtUndergraduatePlace",
                                "txtUndergraduateGPA", "txtUndergraduateOutOf", nullptr, nullptr, "UNdergradNav", 2120};
const SectionSpec kUniversity = {CareerLogTag::CollegeDegrees, "lblCollege", 2293, "imgCollege", 129, 335,
                                 "cboCollegeWhen", "txtCollegeDegree", "txtCollegePlace", "txtCollegeGPA",
                                 "txtCollegeOutOf", "txtCollegeMajorGPA", "txtCollegeMajorOutOf", "CollegeNav", 2121};

constexpr int kTitle = 41001;
constexpr int kYearLabel = 2059;
constexpr int kDegreeLabel = 2057;
constexpr int kPlaceLabel = 2058;
constexpr int kGradeLabel = 2060;
constexpr int kOutOfLabel = 2061;
constexpr int kMajorLabel = 2062;
constexpr int kSingular = 2407;
constexpr int kPlural = 2408;
constexpr int kUpToThePresent = 2201;
constexpr int kPersonalInfoPage2NoYear = 2202;
constexpr int kUpperHeadingTopic = 334;

bool educationHasMajor()
{
    const auto version = GVersion::Current();
    return version && version->EducationHasMajor();
}

// The entries of a degree section under its title: year, degree, institution,
// grade with its scale at the right, and the grade in the major when shown.
void addEntries(const SectionSpec& spec, QWidget* frame, QGridLayout* grid, bool withMajor)
{
    using namespace GPageWidgets;
    grid->setColumnStretch(2, 1);
    auto* year = comboBox(frame, spec.year);
    year->setMinimumWidth(110);
    grid->addWidget(label(frame, "lblWhen", kYearLabel), 1, 1);
    grid->addWidget(year, 1, 2, Qt::AlignLeft);
    grid->addWidget(label(frame, "lblDegree", kDegreeLabel), 2, 1);
    grid->addWidget(textBox(frame, spec.degree), 2, 2, 1, 3);
    grid->addWidget(label(frame, "lblPlace", kPlaceLabel), 3, 1);
    grid->addWidget(textBox(frame, spec.place), 3, 2, 1, 3);
    const auto gradeRow = [&](int row, int labelId, const char* gradeName, const char* outOfName, bool visible) {
        auto* grade = textBox(frame, gradeName);
        auto* outOf = textBox(frame, outOfName);
        grade->setFixedWidth(110);
        outOf->setFixedWidth(90);
        QLabel* gradeLabel = label(frame, "lblGPA", labelId);
        QLabel* outOfLabel = label(frame, "lblOutOf", kOutOfLabel);
        grid->addWidget(gradeLabel, row, 1);
        grid->addWidget(grade, row, 2, Qt::AlignLeft);
        grid->addWidget(outOfLabel, row, 3, Qt::AlignRight);
        grid->addWidget(outOf, row, 4);
        for (QWidget* w : {static_cast<QWidget*>(gradeLabel), static_cast<QWidget*>(grade),
                           static_cast<QWidget*>(outOfLabel), static_cast<QWidget*>(outOf)})
            w->setVisible(visible);
    };
    gradeRow(4, kGradeLabel, spec.grade, spec.outOf, true);
    if (spec.majorGrade)
        gradeRow(5, kMajorLabel, spec.majorGrade, spec.majorOutOf, withMajor);
}

} // namespace

CPersonalInfoPage2::CPersonalInfoPage2()
    : CPersonalInfoSectionsPage(QStringLiteral("CPersonalInfoPage2"), kTitle)
{
}

CPersonalInfoPage2::~CPersonalInfoPage2() = default;

void CPersonalInfoPage2::buildForm(QWidget* form)
{
    const bool withMajor = educationHasMajor();
    for (const SectionSpec* spec : {&kSecondary, &kUniversity}) {
        CPageSection& section = addSection(form, spec->heading, spec->headingId, spec->image, spec->imageId, 4);
        addEntries(*spec, section.frame, section.grid, withMajor);
        addNavigatorBar(section, spec->nav, 6);
        GPageWidgets::setTagOfChildren(section.frame, spec->helpTopic);
        (spec == &kSecondary ? m_secondary : m_university) = &section;
    }
    GPageWidgets::setTag({form->findChild<QLabel*>(QString::fromLatin1(kSecondary.heading))}, kUpperHeadingTopic);
    fitHeight(form);
}

void CPersonalInfoPage2::loadData()
{
    using namespace GPageWidgets;
    m_yearPickers.clear();
    m_gradeChecks.clear();
    for (const auto& [spec, section] : {std::pair{&kSecondary, m_secondary}, std::pair{&kUniversity, m_university}}) {
        auto* year = section->frame->findChild<QComboBox*>(QString::fromLatin1(spec->year));
        auto picker = std::make_unique<CVYearPicker>();
        picker->Create(year, GString::rcString(kUpToThePresent), GString::rcString(kPersonalInfoPage2NoYear));
        m_yearPickers.push_back(std::move(picker));

        QMap<QString, QWidget*> textboxes = byLetter(
            section->frame, {{"b", spec->degree}, {"c", spec->place}, {"g", spec->grade}, {"o", spec->outOf}});
        if (spec->majorGrade)
            textboxes.insert(byLetter(section->frame, {{"m", spec->majorGrade}, {"n", spec->majorOutOf}}));
        bindSection(*section, spec->tag, textboxes, byLetter(section->frame, {{"a", spec->year}}), spec->templateId,
                    kSingular, kPlural);

        const auto changed = changeOf(*section);
        for (QWidget* box : textboxes)
            QObject::connect(qobject_cast<QLineEdit*>(box), &QLineEdit::textChanged, box, changed);
        QObject::connect(year, &QComboBox::editTextChanged, year, changed);
        QObject::connect(year, &QComboBox::activated, year, [year, changed] {
            if (!year->currentText().isEmpty())
                changed();
        });
    }
    // Grade and scale of each degree, then the grade in the major.
    for (const auto& [gradeName, outOfName] :
         {std::pair{kUniversity.grade, kUniversity.outOf}, std::pair{kSecondary.grade, kSecondary.outOf},
          std::pair{kUniversity.majorGrade, kUniversity.majorOutOf}}) {
        auto check = std::make_unique<CVGradeSanityCheck>();
        check->Create(form()->findChild<QLineEdit*>(QString::fromLatin1(gradeName)),
                      form()->findChild<QLineEdit*>(QString::fromLatin1(outOfName)));
        m_gradeChecks.push_back(std::move(check));
    }
}

void CPersonalInfoPage2::save()
{
    // University degrees first, as the page always wrote them.
    for (const CPageSection* section : {m_university, m_secondary}) {
        const auto field = section && section->navigator ? section->navigator->Field() : nullptr;
        if (!field)
            continue;
        field->UpdateContents();
        CGradeNumerizer numerizer;
        for (int i = 1; i <= field->Count(); ++i) {
            QString occurrence = field->Occurrences().Item(i);
            numerizer.numerify(occurrence, DegreeSub::Grade, DegreeSub::GradeScaleTop, DegreeSub::GradePercentage);
            field->setOccurrence(i, occurrence);
        }
        field->saveToShelf();
    }
    CPersonalInfoPageBase::save();
}
