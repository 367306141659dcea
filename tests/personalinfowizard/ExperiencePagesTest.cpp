#include "CareerLogFixture.h"
#include "TestSupport.h"
#include "WhenModalShows.h"

#include "model/careerdata/CareerLogLayout.h"
#include "controls/GUnits.h"
#include "core/CPair.h"
#include "core/GPair.h"
#include "widgets/common/RepeatableNavX.h"
#include "widgets/common/TextPicker.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CPersonalInfoPageBase.h"
#include "wizard/CPersonalInfoPage3.h"
#include "wizard/CPersonalInfoPage4.h"
#include "wizard/CWizard.h"
#include "wizard/GSamplePickers.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kCourses = 42;
constexpr int kExperience = 43;
constexpr int kProfile = 50;
constexpr int kJobs = 52;

QVariant experiencePagesTestPair(int key, const ObjectRef& page)
{
    return GVariant::fromObject(GPair::makePair(key, GVariant::fromObject(page)));
}

template <class W = QWidget>
W* child(const std::shared_ptr<CPersonalInfoPageBase>& page, const char* name)
{
    W* w = page->form() ? page->form()->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Pixels of a twips value on the page, as the layout places them.
int px(int twips) { return GUnits::toPixelsX(twips); }
int py(int twips) { return GUnits::toPixelsY(twips); }

// The two experience pages run over a career log of their own.
class ExperiencePages : public ::testing::Test {
protected:
    void start(int situation = -1)
    {
        page3 = std::make_shared<CPersonalInfoPage3>();
        page4 = std::make_shared<CPersonalInfoPage4>();
        career.log->runWizard({experiencePagesTestPair(1, page3), experiencePagesTestPair(2, page4)}, situation);
        controller = std::dynamic_pointer_cast<CPersonalInfoController>(career.log->WizardController());
        ASSERT_NE(controller, nullptr);
    }
    void step() { controller->WizardContainer()->button("cmdStepFwd")->click(); }
    void stepBack() { controller->WizardContainer()->button("cmdStepBack")->click(); }
    void TearDown() override
    {
        if (controller && controller->hWndWizard())
            controller->silentClose();
    }

    CareerLogFixture career;
    std::shared_ptr<CPersonalInfoPage3> page3;
    std::shared_ptr<CPersonalInfoPage4> page4;
    std::shared_ptr<CPersonalInfoController> controller;
};


// Picks the first phrase of the career list's first category and accepts.
void pickFirstPhrase(QDialog* d)
{
    auto* list = d->findChild<TextPicker*>("CareerSkills");
    list->selectItem(list->Categories().value(0), 0);
    d->findChild<QPushButton*>("cmdAccept")->click();
}

QString firstPhrase(const std::shared_ptr<CPersonalInfoPageBase>& page, const char* button, QString& picked)
{
    TestSupport::whenModalShows([&picked](QDialog* d) {
        auto* list = d->findChild<TextPicker*>("CareerSkills");
        picked = list->Items(list->Categories().value(0)).value(0);
        pickFirstPhrase(d);
    });
    child<QPushButton>(page, button)->click();
    return picked;
}

} // namespace

TEST_F(ExperiencePages, CoursesPageShowsTheExperienceOnlyAtTheStartOfAWorkingLife)
{
    struct Case {
        int situation;
        bool experience;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}};
    for (const Case& c : cases) {
        start(c.situation);
        EXPECT_EQ(child(page3, "fraProfessionalExperience")->isVisible(), c.experience) << c.situation;
        EXPECT_EQ(child(page3, "cmdSamples")->isVisible(), c.experience) << c.situation;
        EXPECT_EQ(child(page3, "cmdAchievementsSamples")->isVisible(), c.experience) << c.situation;
        EXPECT_EQ(child(page3, "lnaSep(0)")->isVisible(), c.experience) << c.situation;
        EXPECT_TRUE(child(page3, "fraCourses")->isVisible()) << c.situation;
        // Alone, the courses lead the page as the other pages' first sections do:
        // no empty band above them.
        EXPECT_EQ(child(page3, "fraCourses")->y(), 0) << c.situation;
        controller->silentClose();
    }
}

TEST_F(ExperiencePages, WorkPageGivesAFirstJobTheWholePageForTheProfile)
{
    start(jssFirstJob);
    step();
    EXPECT_FALSE(child(page4, "fraJobs")->isVisible());
    for (const char* name : {"cmdSamples", "cmdAchievementsSamples", "cmdDuties"})
        EXPECT_FALSE(child(page4, name)->isVisible()) << name;
    const QRect profile = child(page4, "txtProfile")->geometry();
    EXPECT_EQ(profile, QRect(px(840), py(400), px(7905), py(3095)));
    const QRect bar = child(page4, "ProfileNav")->geometry();
    EXPECT_EQ(bar.topLeft(), QPoint(px(840), py(400 + 3095 + 55)));
    const QRect hints = child(page4, "cmdProfileHints")->geometry();
    EXPECT_EQ(hints.topLeft(), QPoint(px(840 + 6495 + 20), bar.y()));
    EXPECT_EQ(hints.height(), py(315));

    // A situation changed meanwhile takes effect the next time the page shows.
    controller->setJobSearchSituationOverride(jssLongConsistentHistory);
    stepBack();
    step();
    EXPECT_TRUE(child(page4, "fraJobs")->isVisible());
    EXPECT_EQ(child(page4, "txtProfile")->geometry(), QRect(px(840), py(400), px(6285), py(850)));
    EXPECT_EQ(child(page4, "cmdProfileHints")->geometry(), QRect(px(7200), py(420), px(1875), py(375)));
}

TEST_F(ExperiencePages, AVisitWithoutTypingLeavesTheRecordByteForByte)
{
    // Subfields no box shows, achievements with gaps, several profiles and jobs.
    career.setAll(kCourses, {"^a2019^bPrevención de riesgos^cMadrid^g8^o10^h60 horas"});
    career.setAll(kExperience, {"^aVentas^cTienda^nAtender clientes^b2018^e2019^qUno^sTres^kotro"});
    career.setAll(kProfile, {"^nPrimer perfil.", "^nSegundo perfil."});
    career.setAll(kJobs, {"^aVentas^jDependienta^cTienda^eAtender^b2015^fPresente^qUno^zDiez^kextra",
                          "^aLogística^jMozo^cAlmacén^b2010^f2014"});
    for (int situation : {jssFirstJob, jssLongTermUnemployed, jssLongConsistentHistory}) {
        const QString before = career.record();
        start(situation);
        step();
        stepBack();
        step();
        controller->silentClose();
        EXPECT_EQ(career.record(), before) << situation;
    }
}

TEST_F(ExperiencePages, AchievementsAreLinesSpreadOverQToZ)
{
    struct Case {
        const char* name;
        int page;
        int tag;
        const char* box;
        QString typed;
        QString stored;
    };
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven.append(QStringLiteral("Logro %1").arg(i));
    const QString elevenStored = "^qLogro 1^rLogro 2^sLogro 3^tLogro 4^uLogro 5^vLogro 6^wLogro 7^xLogro 8^yLogro 9"
                                 "^zLogro 10 Logro 11";
    const Case cases[] = {
        {"courses page, eleven lines", 3, kExperience, "txtProfessionalExperienceAchievements", eleven.join("\n"),
         "^aArea" + elevenStored},
        {"work page, eleven lines", 4, kJobs, "txtAchievements", eleven.join("\n"), "^aArea" + elevenStored},
        {"work page, three lines", 4, kJobs, "txtAchievements", "Uno\nDos\nTres", "^aArea^qUno^rDos^sTres^t^u^v^w^x^y^z"},
        {"work page, emptied", 4, kJobs, "txtAchievements", "", "^aArea^q^r^s^t^u^v^w^x^y^z"},
    };
    for (const Case& c : cases) {
        CareerLogFixture log;
        log.setAll(c.tag, {"^aArea^qViejo^rViejo^sViejo^tViejo^uViejo^vViejo^wViejo^xViejo^yViejo^zViejo"});
        auto p3 = std::make_shared<CPersonalInfoPage3>();
        auto p4 = std::make_shared<CPersonalInfoPage4>();
        log.log->runWizard({experiencePagesTestPair(1, p3), experiencePagesTestPair(2, p4)}, c.page == 3 ? jssFirstJob : jssLongConsistentHistory);
        auto ctl = std::dynamic_pointer_cast<CPersonalInfoController>(log.log->WizardController());
        if (c.page == 4)
            ctl->WizardContainer()->button("cmdStepFwd")->click();
        const std::shared_ptr<CPersonalInfoPageBase> page = c.page == 3 ? std::shared_ptr<CPersonalInfoPageBase>(p3) : p4;
        auto* box = child<QPlainTextEdit>(page, c.box);
        EXPECT_EQ(box->toPlainText().count('\n'), 9) << c.name;
        box->setPlainText(c.typed);
        ctl->silentClose();
        EXPECT_EQ(log.field(c.tag), c.stored) << c.name;
    }
}

TEST_F(ExperiencePages, ShowingAJobAgainPacksItsAchievementsIntoTenLines)
{
    start(jssLongConsistentHistory);
    step();
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven.append(QStringLiteral("Logro %1").arg(i));
    child<QPlainTextEdit>(page4, "txtAchievements")->setPlainText(eleven.join("\n"));
    controller->silentClose();
    start(jssLongConsistentHistory);
    step();
    const QStringList shown = child<QPlainTextEdit>(page4, "txtAchievements")->toPlainText().split('\n');
    ASSERT_EQ(shown.size(), 10);
    EXPECT_EQ(shown.last(), "Logro 10 Logro 11");
}

// A new job, and a new first-job experience ("Prácticas"), keeps the area of the one
// shown, selected, so that typing replaces it ("Comercial" typed over it never gives
// "VentasComercial"); every other box is empty.
TEST_F(ExperiencePages, ANewJobKeepsTheAreaSelectedAndStartsOtherwiseEmpty)
{
    struct Case {
        const char* what;
        int tag;
        int situation;
        bool jobPage;
        const char *nav, *area, *title;
        const char* stored;
    };
    const Case cases[] = {
        {"job", kJobs, jssLongConsistentHistory, true, "WorkNav", "txtWorkExpSkills", "txtEmploymentExperienceTitle",
         "^aVentas^jDependienta^qAbrí la tienda"},
        {"first job", kExperience, 0, false, "ProfExpNav", "txtProfExpSkills", "txtProfessionalExperiencePlace",
         "^aVentas^cTienda^qAbrí la tienda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        career.setAll(c.tag, {c.stored});
        start(c.situation);
        if (c.jobPage)
            step();
        const auto& page = c.jobPage ? std::static_pointer_cast<CPersonalInfoPageBase>(page4)
                                     : std::static_pointer_cast<CPersonalInfoPageBase>(page3);
        child<RepeatableNavX>(page, c.nav)->button(RepeatableNavX::New)->click();
        auto* area = child<QLineEdit>(page, c.area);
        EXPECT_EQ(area->text(), "Ventas");
        EXPECT_EQ(area->selectedText(), "Ventas");
        area->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(area, QStringLiteral("Compras"));
        EXPECT_EQ(area->text(), "Compras");
        EXPECT_EQ(child<QLineEdit>(page, c.title)->text(), "");
        controller->silentClose();
        EXPECT_EQ(career.occurrences(c.tag).value(0), c.stored);
    }
}

// Only an end can be "Presente": the start's year list does not offer it.
TEST_F(ExperiencePages, OnlyTheEndYearOffersPresente)
{
    struct Case {
        int situation;
        bool jobPage;
        const char* box;
        bool offered;
    };
    const Case cases[] = {
        {0, false, "cboProfessionalExperienceStart", false},
        {0, false, "cboProfessionalExperienceEnd", true},
        {jssLongConsistentHistory, true, "cboEmploymentExperienceStart", false},
        {jssLongConsistentHistory, true, "cboEmploymentExperienceEnd", true},
    };
    for (const Case& c : cases) {
        start(c.situation);
        if (c.jobPage)
            step();
        const auto& page = c.jobPage ? std::static_pointer_cast<CPersonalInfoPageBase>(page4)
                                     : std::static_pointer_cast<CPersonalInfoPageBase>(page3);
        auto* years = child<QComboBox>(page, c.box);
        EXPECT_EQ(years->findText(QStringLiteral("Presente")) >= 0, c.offered) << c.box;
        EXPECT_GE(years->findText(QString::number(QDate::currentDate().year())), 0) << c.box;
        controller->silentClose();
    }
}

TEST_F(ExperiencePages, SamplesGoIntoTheirBoxes)
{
    TestSupport::ReportRecorder quiet;
    career.setAll(kJobs, {"^aVentas^eAtender clientes. ^qPrimer logro"});
    start(jssLongConsistentHistory);
    step();
    QString duty;
    firstPhrase(page4, "cmdDuties", duty);
    ASSERT_FALSE(duty.isEmpty());
    EXPECT_EQ(child<QPlainTextEdit>(page4, "txtDuties")->toPlainText(), "Atender clientes. " + duty);

    QString achievement;
    firstPhrase(page4, "cmdAchievementsSamples", achievement);
    EXPECT_EQ(child<QPlainTextEdit>(page4, "txtAchievements")->toPlainText(), "Primer logro\n" + achievement);

    QString area;
    firstPhrase(page4, "cmdSamples", area);
    EXPECT_EQ(child<QLineEdit>(page4, "txtWorkExpSkills")->text(), area);

    // Cancelling leaves the profile as it was.
    TestSupport::whenModalShows([](QDialog* d) { d->reject(); });
    child<QPushButton>(page4, "cmdProfileHints")->click();
    EXPECT_EQ(child<QPlainTextEdit>(page4, "txtProfile")->toPlainText(), "");

    controller->silentClose();
    EXPECT_EQ(career.field(kJobs), "^a" + area + "^eAtender clientes. " + duty + "^qPrimer logro^r" + achievement);
}

TEST_F(ExperiencePages, IsisMarksNeverReachTheStoredJob)
{
    start(jssLongConsistentHistory);
    step();
    auto* title = child<QLineEdit>(page4, "txtEmploymentExperienceTitle");
    title->setText("Dependienta");
    for (const char* mark : {"^", "§"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(mark));
        QApplication::sendEvent(title, &press);
    }
    EXPECT_EQ(title->text(), "Dependienta");
    // In the achievements box the marks show while typing but are left out of the subfields.
    child<QPlainTextEdit>(page4, "txtAchievements")->setPlainText(QString::fromUtf8("Abrí^ la § tienda"));
    controller->silentClose();
    EXPECT_EQ(career.field(kJobs), QString::fromUtf8("^a^b^c^e^f^jDependienta^qAbrí la  tienda^x"));
}

TEST_F(ExperiencePages, NavigatorBarFailuresAreReported)
{
    TestSupport::ReportRecorder reports;
    start(jssFirstJob);
    emit child<RepeatableNavX>(page3, "ProfExpNav")->OnError("sin memoria");
    EXPECT_TRUE(reports.hasReport("CPersonalInfoPage3", "ProfExpNav_OnError"));
    step();
    emit child<RepeatableNavX>(page4, "ProfileNav")->OnError("sin memoria");
    EXPECT_TRUE(reports.hasReport("CPersonalInfoPage4", "ProfileNav_OnError"));
}

TEST(SamplePickers, TheListsOwnHeadingIsNoArea)
{
    struct Case {
        qint32 answer;
        const char* text;
        bool usable;
    };
    const Case cases[] = {
        {1, "Ventas", true}, {2, "Ventas", false}, {1, "", false}, {1, "Áreas Específicas de Conocimiento", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GSamplePickers::isUsable(c.answer, QString::fromUtf8(c.text)), c.usable) << c.text << c.answer;
}

TEST_F(ExperiencePages, AFullProfileRefusesTypingAndOffersAdvice)
{
    TestSupport::installModalRecorder();
    TestSupport::installUrlRecorder();
    start(jssLongConsistentHistory);
    step();
    auto* profile = child<QPlainTextEdit>(page4, "txtProfile");
    struct Case {
        int length;
        int key;
        const char* text;
        int expectedLength;
        bool message;
    };
    const Case cases[] = {
        {1899, Qt::Key_B, "b", 1900, false},
        {1900, Qt::Key_B, "b", 1900, true},
        {1900, Qt::Key_Backspace, "", 1899, false},
    };
    for (const Case& c : cases) {
        profile->setPlainText(QString(c.length, 'a'));
        profile->moveCursor(QTextCursor::End);
        TestSupport::modalRequests().clear();
        TestSupport::setModalAnswer(7);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        QApplication::sendEvent(profile, &press);
        EXPECT_EQ(profile->toPlainText().size(), c.expectedLength) << c.length << " " << c.text;
        EXPECT_EQ(!TestSupport::modalRequests().empty(), c.message) << c.length << " " << c.text;
    }
    // "Yes" opens the two advice pages.
    TestSupport::openedUrls().clear();
    TestSupport::setModalAnswer(6);
    profile->setPlainText(QString(1900, 'a'));
    profile->moveCursor(QTextCursor::End);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(profile, &press);
    ASSERT_EQ(TestSupport::openedUrls().size(), 2u);
    EXPECT_TRUE(TestSupport::openedUrls()[0].toString().endsWith("/resume/resume-outline.html"));
    EXPECT_TRUE(TestSupport::openedUrls()[1].toString().endsWith("/resume/resume-outline-objective.html"));
}

// Run with BM_SCREENSHOT_DIR set (under xvfb-run) to save pictures of both pages.
TEST_F(ExperiencePages, Screenshot)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    career.setAll(kCourses, {"^a2021^bPrevención de riesgos laborales^cFundación Laboral, Madrid^h60 horas"});
    career.setAll(kExperience, {"^aAtención al cliente^cUniversidad de Sevilla^nAtender a los estudiantes en la "
                                "secretaría.^b2019^e2020^qOrganicé las jornadas de acogida para 300 alumnos."});
    career.setAll(kProfile, {"^nTécnica comercial con seis años de experiencia en venta al por menor y gestión de "
                             "equipos pequeños."});
    career.setAll(kJobs, {"^aVentas^jDependienta^cModas Lucía, S. L.^eAtender a los clientes y llevar la caja."
                          "^b2018^fPresente^qAumenté las ventas de la tienda un 12 % en un año."
                          "^rFormé a cuatro dependientas nuevas."});
    start(jssFirstJob);
    QWidget* wizard = controller->WizardContainer()->form();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(wizard->grab().save(folder + "/page3.png"));
    controller->setJobSearchSituationOverride(jssLongConsistentHistory);
    step();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(wizard->grab().save(folder + "/page4.png"));
}

// Every navigator bar of both pages shows "Nuevo" and "Borrar" beside their pictures,
// with room for them and for its how-to link on the one row.
TEST_F(ExperiencePages, EveryNavigatorShowsItsNewAndDeleteCaptions)
{
    const auto check = [](const std::shared_ptr<CPersonalInfoPageBase>& page) {
        TestSupport::settleEvents();
        int shown = 0;
        for (RepeatableNavX* bar : page->form()->findChildren<RepeatableNavX*>()) {
            if (!bar->isVisible())
                continue;
            ++shown;
            SCOPED_TRACE(bar->objectName().toStdString());
            for (const auto which : {RepeatableNavX::New, RepeatableNavX::Delete}) {
                QToolButton* b = bar->button(which);
                EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << b->text().toStdString();
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
            EXPECT_LE(bar->childrenRect().right(), bar->width()) << "everything inside the bar";
        }
        return shown;
    };
    // At the start of a working life the first page shows courses and related
    // experience; with a long history the second shows the profile and the jobs.
    start(jssFirstJob);
    EXPECT_EQ(check(page3), 2);
    controller->setJobSearchSituationOverride(jssLongConsistentHistory);
    step();
    EXPECT_EQ(check(page4), 2);
}

// The profile alone (a first job) has a shorter bar, beside the hints button:
// "Nuevo" and "Borrar" still show, and the how-to link too, under them.
TEST_F(ExperiencePages, TheProfileBarOfAFirstJobKeepsItsNewAndDeleteCaptions)
{
    start(jssFirstJob);
    step();
    TestSupport::settleEvents();
    auto* bar = page4->form()->findChild<RepeatableNavX*>(QStringLiteral("ProfileNav"));
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->isVisible());
    for (const auto which : {RepeatableNavX::New, RepeatableNavX::Delete}) {
        QToolButton* b = bar->button(which);
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << b->text().toStdString();
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
    EXPECT_LE(bar->childrenRect().right(), bar->width());
    EXPECT_EQ(bar->howToText(), QStringLiteral("¿Cómo añadir perfiles?"));
    // The link shows whole, on the row under the buttons.
    auto* link = bar->findChild<QLabel*>(QStringLiteral("lblHowTo"));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->text().contains(QStringLiteral(">¿Cómo añadir perfiles?<"))) << link->text().toStdString();
    EXPECT_GE(link->width(), link->sizeHint().width());
    EXPECT_LE(link->geometry().bottom(), bar->height());
}

// With hundreds of jobs every bar still shows its whole position ("300 de 300").
TEST_F(ExperiencePages, ALongListShowsItsWholePosition)
{
    QStringList jobs;
    for (int i = 1; i <= 300; ++i)
        jobs << QStringLiteral("^aVentas^jDependienta %1").arg(i);
    career.setAll(kJobs, jobs);
    start(jssLongConsistentHistory);
    step();
    TestSupport::settleEvents();
    auto* bar = page4->form()->findChild<RepeatableNavX*>(QStringLiteral("JobsNav"));
    if (!bar)
        for (RepeatableNavX* candidate : page4->form()->findChildren<RepeatableNavX*>())
            if (candidate->count() == 300)
                bar = candidate;
    ASSERT_TRUE(bar);
    bar->button(RepeatableNavX::Last)->click();
    TestSupport::settleEvents();
    auto* counter = bar->findChild<QLabel*>(QStringLiteral("lblPosition"));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text(), QStringLiteral("300 de 300"));
    EXPECT_GE(counter->width(), counter->fontMetrics().horizontalAdvance(counter->text()));
    EXPECT_LE(bar->childrenRect().right(), bar->width());
}
