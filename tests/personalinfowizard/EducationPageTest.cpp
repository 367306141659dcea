#include "PageFixture.h"
#include "TempRegistry.h"

#include "core/registry/RegistryStore.h"
#include "widgets/common/RepeatableNavX.h"
#include "services/CRegistry.h"
#include "services/GApp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr int kSecondary = CareerLogTag::UndergraduateDegrees;
constexpr int kUniversity = CareerLogTag::CollegeDegrees;

} // namespace

TEST(EducationPage, StoresEachDegreeWithItsGradeAsAShareOfItsScale)
{
    struct Case {
        const char* what;
        const char* year;
        const char* grade;
        const char* outOf;
        const char* expected;
    };
    const Case cases[] = {
        {"grade over ten", "2010", "8,5", "10", "^a2010^bGrado en Derecho^cUniversidad de Sevilla^g8,5^m^n^o10^x85"},
        {"grade in words", "Presente", "Notable", "", "^aPresente^bGrado en Derecho^cUniversidad de Sevilla^gNotable^m^n^o^x70"},
        {"no grade", "", "", "", "^a^bGrado en Derecho^cUniversidad de Sevilla^g^m^n^o^x50"},
        {"a scale of zero gives no share", "2011", "8", "0", "^a2011^bGrado en Derecho^cUniversidad de Sevilla^g8^m^n^o0"},
        {"blanks around the entries are dropped", " 2012 ", " 9 ", " 10 ",
         "^a2012^bGrado en Derecho^cUniversidad de Sevilla^g9^m^n^o10^x90"},
    };
    for (const Case& c : cases) {
        PageFixture run("CPersonalInfoPage2");
        EXPECT_TRUE(run.form) << c.what;
        if (!run.form)
            continue;
        run.find<QLineEdit>("txtCollegeDegree")->setText(QStringLiteral("Grado en Derecho"));
        run.find<QLineEdit>("txtCollegePlace")->setText(QStringLiteral("Universidad de Sevilla"));
        run.find<QComboBox>("cboCollegeWhen")->setEditText(QString::fromUtf8(c.year));
        run.find<QLineEdit>("txtCollegeGPA")->setText(QString::fromUtf8(c.grade));
        run.find<QLineEdit>("txtCollegeOutOf")->setText(QString::fromUtf8(c.outOf));
        run.save();
        EXPECT_EQ(run.career.occurrences(kUniversity), QStringList{QString::fromUtf8(c.expected)}) << c.what;
        EXPECT_TRUE(run.career.occurrences(kSecondary).isEmpty()) << c.what;
    }
}

TEST(EducationPage, EveryStoredDegreeGetsItsShareNotOnlyTheOneShown)
{
    PageFixture run("CPersonalInfoPage2", [](CareerLogFixture& career) {
        career.setAll(kSecondary, {QStringLiteral("^a1998^bBachillerato^cIES Murillo^g7^o10"),
                                   QStringLiteral("^a1996^bESO^cIES Murillo^gsobresaliente^o")});
    });
    // The first is shown; the second is never displayed.
    EXPECT_EQ(run.find<QLineEdit>("txtUndergraduatedDegree")->text(), QStringLiteral("Bachillerato"));
    run.save();
    EXPECT_EQ(run.career.occurrences(kSecondary),
              (QStringList{QStringLiteral("^a1998^bBachillerato^cIES Murillo^g7^o10^x70"),
                           QStringLiteral("^a1996^bESO^cIES Murillo^gsobresaliente^o^x90")}));
}

TEST(EducationPage, AVisitWithoutTypingKeepsWhatTheDegreesHold)
{
    // Subfields the page has no box for (^h, the major of a university degree
    // while the edition shows none) and the grades stay as they are.
    PageFixture run("CPersonalInfoPage2", [](CareerLogFixture& career) {
        career.setAll(kUniversity, {QStringLiteral("^a2010^bGrado en Química^cUniversidad de Granada^g8^o10^m9^n10^hCum laude^x80"),
                                    QStringLiteral("^a2014^bMáster en Enología^cUniversidad de La Rioja^gB+^o^x83.3")});
        career.setAll(kSecondary, {QStringLiteral("^a2005^bBachillerato^cIES Alhambra^g6,5^o10^x65")});
    });
    const QString before = run.career.record();
    EXPECT_FALSE(run.find<QLineEdit>("txtCollegeMajorGPA")->isVisibleTo(run.form));
    auto* nav = run.find<RepeatableNavX>("CollegeNav");
    ASSERT_TRUE(nav);
    nav->button(RepeatableNavX::Next)->click();
    EXPECT_EQ(run.find<QLineEdit>("txtCollegeGPA")->text(), QStringLiteral("B+"));
    run.save();
    EXPECT_EQ(run.career.record(), before);

    // Editing the grade keeps the rest and updates the share.
    nav->button(RepeatableNavX::First)->click();
    run.find<QLineEdit>("txtCollegeGPA")->setText(QStringLiteral("9"));
    run.save();
    EXPECT_EQ(run.career.occurrences(kUniversity).value(0),
              QStringLiteral("^a2010^bGrado en Química^cUniversidad de Granada^g9^hCum laude^m9^n10^o10^x90"));
}

TEST(EducationPage, TypingInAnEmptySectionMakesItsFirstDegree)
{
    PageFixture run("CPersonalInfoPage2");
    auto* nav = run.find<RepeatableNavX>("UNdergradNav");
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->count(), 0);
    EXPECT_FALSE(nav->isButtonEnabled(RepeatableNavX::Delete));
    run.find<QLineEdit>("txtUndergraduatePlace")->setText(QStringLiteral("I"));
    EXPECT_EQ(nav->count(), 1);
    EXPECT_EQ(nav->position(), 1);
    EXPECT_TRUE(nav->isButtonEnabled(RepeatableNavX::Delete));
    // The university section is untouched.
    EXPECT_EQ(run.find<RepeatableNavX>("CollegeNav")->count(), 0);
}

TEST(EducationPage, ANumericGradeLeftWithoutScaleGetsTheStoredDefault)
{
    TempRegistry registry;
    RegistryStore::createKey(HKEY_CURRENT_USER, GApp::RegistryRootKey());
    CRegistry settings;
    settings.OpenKey(GApp::RegistryRootKey());
    settings.WriteString(QStringLiteral("GradeScale"), QStringLiteral("10"));
    PageFixture run("CPersonalInfoPage2");
    auto* grade = run.find<QLineEdit>("txtUndergraduateGPA");
    grade->setText(QStringLiteral("7"));
    PageFixture::leave(grade);
    EXPECT_EQ(run.find<QLineEdit>("txtUndergraduateOutOf")->text(), QStringLiteral("10"));
    run.save();
    EXPECT_EQ(run.career.occurrences(kSecondary), QStringList{QStringLiteral("^a^b^c^g7^o10^x70")});
}
