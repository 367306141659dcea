// The edition's whole wizard walked page by page: each step shows only its own
// page under a title that names what the page holds, and walking it without
// typing leaves the career log as it was, whatever job-search situation the log
// holds (or none at all).
#include "CareerLogFixture.h"
#include "PageRun.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "wizard/CFocusFrame.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CPersonalInfoPageBase.h"
#include "wizard/CWizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr int kNoneStored = -1;

void fill(CareerLogFixture& career)
{
    career.set(CareerLogTag::Name, QStringLiteral("^dSra.^nLucía^aMartínez Ortega"));
    career.set(CareerLogTag::Initials, QStringLiteral("LMO"));
    career.set(CareerLogTag::PostalAddress, QStringLiteral("^sCalle de Alcalá, 122, 3.º B^z28009^vMadrid^pMadrid^cEspaña"));
    career.setAll(CareerLogTag::Phones, {QStringLiteral("^tMóvil^z600 123 456"), QStringLiteral("^tFijo^z91 555 12 12")});
    career.set(CareerLogTag::Email, QStringLiteral("lucia.martinez@correo.example"));
    career.set(CareerLogTag::WebPage, QStringLiteral("https://luciamartinez.example"));
    career.setAll(CareerLogTag::CollegeDegrees, {QStringLiteral("^a2009^bLicenciatura en Química^cUniversidad de Granada^g8^o10^x80")});
    career.setAll(CareerLogTag::Courses, {QStringLiteral("^a2019^bPrevención de riesgos^cMadrid^h60 horas")});
    career.setAll(CareerLogTag::Profile, {QStringLiteral("^nQuímica con diez años de experiencia.")});
    career.setAll(CareerLogTag::ProfessionalExperience,
                  {QStringLiteral("^aLaboratorio^b2015^fPresente^cLaboratorios Sur^jAnalista^eControl de calidad")});
    career.setAll(CareerLogTag::Languages, {QStringLiteral("^tInglés^zAlto")});
}

// The situation stored (none: no flag at all, as a new career log starts), and the file written.
void setSituation(CareerLogFixture& career, int situation)
{
    if (situation == kNoneStored) {
        for (int flag = CareerLogTag::FirstJobSearchFlag; flag <= CareerLogTag::LastJobSearchFlag; ++flag)
                career.db().zapField(flag, CareerLogShelf::Stored);
        career.db().Commit();
        return;
    }
    CJobSearchSituationPersister persister;
    persister.Create(career.log->DB());
    persister.setJobSearchSituation(situation);
    career.db().Commit();
}

// The wizard over the edition's pages for a filled career log (no introduction).
std::shared_ptr<CPersonalInfoController> runEditionsWizard(CareerLogFixture& career)
{
    bool skip = true;
    career.log->runWizard(GVersion::Current()->getPagesForPersonalInfo(skip));
    return std::dynamic_pointer_cast<CPersonalInfoController>(career.log->WizardController());
}

QWidget* pageForm(const std::shared_ptr<CPersonalInfoController>& c, int step)
{
    const auto page = std::dynamic_pointer_cast<CPersonalInfoPageBase>(c->WizardContainer()->Page(step));
    return page ? page->form() : nullptr;
}

void step(const std::shared_ptr<CPersonalInfoController>& c, const char* button)
{
    c->WizardContainer()->button(button)->click();
    QApplication::processEvents();
}

QString titleOfStep(const std::shared_ptr<CPersonalInfoController>& c)
{
    const QString text = c->WizardContainer()->titleText();
    return text.mid(text.indexOf(QStringLiteral(": ")) + 2);
}

} // namespace

TEST(PageVisits, EachStepShowsOnlyItsOwnPage)
{
    CareerLogFixture career;
    fill(career);
    setSituation(career, jssFirstJob);
    const auto c = runEditionsWizard(career);
    ASSERT_NE(c, nullptr);
    const int steps = c->WizardContainer()->StepCount();
    for (int current = 1; current <= steps; ++current) {
        if (current > 1)
            step(c, "cmdStepFwd");
        ASSERT_EQ(c->WizardContainer()->CurrentStep(), current);
        for (int other = 1; other <= steps; ++other) {
            QWidget* form = pageForm(c, other);
            if (!form)
                continue;
            EXPECT_EQ(form->isVisible(), other == current) << "step " << current << ", page of step " << other;
            if (other == current)
                continue;
            // Nothing of a page left behind shows through (the contact page's boxes, buttons and links).
            for (QWidget* child : form->findChildren<QWidget*>())
                EXPECT_FALSE(child->isVisible())
                    << "step " << current << ": " << child->metaObject()->className() << " "
                    << child->objectName().toStdString() << " of the page of step " << other;
        }
    }
    // And going back.
    step(c, "cmdStepBack");
    EXPECT_FALSE(pageForm(c, steps)->isVisible());
    EXPECT_TRUE(pageForm(c, steps - 1)->isVisible());
    c->silentClose();
}

TEST(PageVisits, EachTitleNamesWhatItsPageShows)
{
    struct Case {
        int situation;
        const char* courses;    // step 3
        bool experienceShown;   // the professional-experience section of step 3
        const char* work;       // step 4
        bool jobsShown;         // the jobs of step 4
    };
    const Case cases[] = {
        {jssFirstJob, "Otros Cursos y Experiencia Relacionada", true, "Perfil Profesional", false},
        {jssShortConsistentExperience, "Otros Cursos y Experiencia Relacionada", true, "Perfil y Experiencia Laboral", true},
        {jssLongConsistentHistory, "Otros Cursos", false, "Perfil y Experiencia Laboral", true},
        {jssLongTermUnemployed, "Otros Cursos", false, "Perfil y Experiencia Laboral", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.situation);
        CareerLogFixture career;
        fill(career);
        setSituation(career, k.situation);
        const auto c = runEditionsWizard(career);
        ASSERT_NE(c, nullptr);
        const QStringList expected = {"Información de Contacto",
                                      "Formación Académica",
                                      QString::fromUtf8(k.courses),
                                      QString::fromUtf8(k.work),
                                      "Idiomas, Conocimientos Informáticos y Publicaciones",
                                      "Congresos, Reuniones y Referencias",
                                      "Otra información",
                                      "¡Misión Cumplida!"};
        QStringList titles;
        for (int i = 1; i <= c->WizardContainer()->StepCount(); ++i) {
            if (i > 1)
                step(c, "cmdStepFwd");
            titles << titleOfStep(c);
            if (i == 3) {
                auto* experience = pageForm(c, 3)->findChild<QWidget*>(QStringLiteral("fraProfessionalExperience"));
                ASSERT_TRUE(experience);
                EXPECT_EQ(experience->isVisible(), k.experienceShown);
            }
            if (i == 4) {
                auto* jobs = pageForm(c, 4)->findChild<QWidget*>(QStringLiteral("fraJobs"));
                ASSERT_TRUE(jobs);
                EXPECT_EQ(jobs->isVisible(), k.jobsShown);
            }
        }
        EXPECT_EQ(titles, expected);
        c->silentClose();
    }
}

TEST(PageVisits, WalkingEveryPageWithoutTypingLeavesTheRecordAsItWas)
{
    const int situations[] = {kNoneStored,
                              jssFirstJob,
                              jssShortConsistentExperience,
                              jssLongTermUnemployed,
                              jssLongConsistentHistory,
                              jssErraticUnrelatedJobs,
                              jssPeriodsOfUnemployment,
                              jssUnrelatedExperience};
    for (bool filled : {false, true}) {
        for (int situation : situations) {
            SCOPED_TRACE(QStringLiteral("situation %1, %2").arg(situation).arg(filled ? "filled" : "empty").toStdString());
            CareerLogFixture career;
            if (filled)
                fill(career);
            setSituation(career, situation);
            const QString before = career.record();
            const auto c = runEditionsWizard(career);
            ASSERT_NE(c, nullptr);
            const int steps = c->WizardContainer()->StepCount();
            for (int i = 1; i < steps; ++i)
                step(c, "cmdStepFwd");
            for (int i = 1; i < steps; ++i)
                step(c, "cmdStepBack");
            c->silentClose();
            EXPECT_EQ(career.record(), before);
        }
    }
}

// A new career log that holds an e-mail address and no job-search flag in its
// file, opened on the edition's contact page alone and stopped without a change:
// the files are as they were, byte for byte. Whether the flags were written away
// (the page shows the long consistent history, as a log without flags reads) or
// the new log still holds, unwritten, the first-job situation it was made with.
TEST(PageVisits, StoppingTheContactPageAloneLeavesTheFilesAsTheyWere)
{
    struct Case {
        const char* what;
        bool flagsRemoved;
        const char* shown;
    };
    const Case cases[] = {
        {"no flag stored", true, "optExperience(3)"},
        {"a new log as it was made", false, "optExperience(0)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CareerLogFixture career;
        career.set(CareerLogTag::Email, QStringLiteral("ana@correo.example"));
        if (k.flagsRemoved)
            setSituation(career, kNoneStored);
        const QString record = career.record();
        const auto bytes = [&career] {
            QByteArray all;
            for (const char* suffix : {".mst", ".xrf"}) {
                QFile file(career.path().chopped(4) + QLatin1String(suffix));
                if (file.open(QIODevice::ReadOnly))
                    all += file.readAll();
                all += QByteArrayLiteral("|");
            }
            return all;
        };
        const QByteArray before = bytes();

        const auto c = runPages(career, {GVersion::Current()->PersonalInfoPageForField(CareerLogTag::Name)});
        ASSERT_NE(c, nullptr);
        QApplication::processEvents();
        QWidget* form = pageForm(c, 1);
        ASSERT_TRUE(form);
        auto* shown = form->findChild<QAbstractButton*>(QString::fromLatin1(k.shown));
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isChecked());
        step(c, "cmdCancel");
        QApplication::processEvents();

        EXPECT_EQ(career.record(), record);
        EXPECT_EQ(bytes(), before);
    }
}

// Each page opens with its first field focused, so typing goes there at once;
// and the control with the focus has a frame over it, whatever its kind.
TEST(PageVisits, EachPageOpensWithItsFirstFieldFocusedAndTheFocusFramed)
{
    CareerLogFixture career;
    fill(career);
    setSituation(career, jssShortConsistentExperience);
    const auto c = runEditionsWizard(career);
    ASSERT_NE(c, nullptr);
    QWidget* window = c->WizardContainer()->form();
    window->activateWindow();
    QApplication::processEvents();
    const int steps = c->WizardContainer()->StepCount();
    QStringList focused;
    for (int current = 1; current <= steps; ++current) {
        if (current > 1)
            step(c, "cmdStepFwd");
        QWidget* page = pageForm(c, current);
        ASSERT_TRUE(page);
        QWidget* w = window->focusWidget();
        ASSERT_TRUE(w) << "step " << current;
        focused << QString::fromLatin1(w->metaObject()->className());
        // The closing page has nothing to type in: its button takes the focus.
        if (current == steps) {
            EXPECT_EQ(w, c->WizardContainer()->button("cmdCancel"));
            continue;
        }
        EXPECT_TRUE(page->isAncestorOf(w)) << "step " << current << ": " << w->objectName().toStdString();
        EXPECT_EQ(w, CFocusFrame::firstField(page)) << "step " << current;
    }
    // The contact page's first field is the first name; every page with a box starts in one.
    EXPECT_EQ(focused.value(0), QStringLiteral("QLineEdit")) << focused.join(' ').toStdString();
    for (int i = 0; i + 1 < focused.size(); ++i)
        EXPECT_TRUE(focused[i] == "QLineEdit" || focused[i] == "QComboBox" || focused[i] == "QPlainTextEdit"
                    || focused[i] == "QTextEdit" || focused[i].contains("Combo") || focused[i].contains("Edit"))
            << "step " << i + 1 << ": " << focused[i].toStdString();

    // A flat navigator button given the focus is framed.
    auto* frame = window->findChild<CFocusFrame*>();
    ASSERT_TRUE(frame);
    for (int i = 1; i < steps; ++i)
        step(c, "cmdStepBack");
    QToolButton* navButton = nullptr;
    for (auto* b : pageForm(c, 1)->findChildren<QToolButton*>())
        if (b->isEnabled() && b->isVisible() && !navButton)
            navButton = b;
    ASSERT_TRUE(navButton);
    navButton->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(frame->target(), navButton);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), navButton->geometry());
    c->silentClose();
}
