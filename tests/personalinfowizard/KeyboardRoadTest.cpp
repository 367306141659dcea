// The career-log wizard taken with the keyboard alone: on every page Tab goes
// as the page reads, every stop shows the focus and does something with what
// is typed there, Return goes on from every box, and what is typed box after
// box lands in the boxes it was meant for.
#include "CareerLogFixture.h"
#include "FocusWalk.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "widgets/common/RepeatableNavX.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CPersonalInfoPageBase.h"
#include "wizard/CSimpleHelp.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/GFieldControls.h"
#include "wizard/CWizard.h"
#include "wizard/GPersonalInfoPages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

constexpr int kFirstJob = 0;
constexpr int kLongHistory = 3;

// The edition's whole wizard, the introduction first, over an empty career log
// of the given job-search situation, its window active.
struct WizardRun {
    explicit WizardRun(int situation)
    {
        CJobSearchSituationPersister persister;
        persister.Create(career.log->DB());
        persister.setJobSearchSituation(situation);
        career.db().Commit();
        bool skip = false;
        career.log->runWizard(GVersion::Current()->getPagesForPersonalInfo(skip));
        controller = std::dynamic_pointer_cast<CPersonalInfoController>(career.log->WizardController());
        if (!controller)
            return;
        wizard = controller->WizardContainer();
        window = wizard->form();
        FocusWalk::activate(window);
    }
    ~WizardRun()
    {
        if (wizard && wizard->isLoaded())
            wizard->button("cmdCancel")->click();
        QApplication::processEvents();
    }
    QWidget* goTo(int step) const
    {
        while (wizard->CurrentStep() > step && wizard->button("cmdStepBack")->isEnabled())
            wizard->button("cmdStepBack")->click();
        while (wizard->CurrentStep() < step)
            wizard->button("cmdStepFwd")->click();
        QApplication::processEvents();
        return wizard->Page(step)->Form();
    }
    std::string where() const
    {
        return QStringLiteral("step %1 %2")
            .arg(wizard->CurrentStep())
            .arg(GPersonalInfoPages::classOf(wizard->Page(wizard->CurrentStep())))
            .toStdString();
    }

    CareerLogFixture career;
    std::shared_ptr<CPersonalInfoController> controller;
    std::shared_ptr<CWizard> wizard;
    QWidget* window = nullptr;
};

// Keys as a person types them, each to the widget with the focus then.
void type(const QString& text)
{
    for (const QChar c : text) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QApplication::processEvents();
    }
}

void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
}

QString textOf(QWidget* form, const char* name)
{
    return FocusWalk::textOf(form->findChild<QWidget*>(QString::fromLatin1(name)));
}

} // namespace

// A first job shows the related experience and the profile alone; a long
// working life the jobs: between them every box of every page is walked.
TEST(KeyboardRoad, EveryPageTabsAsItReadsShowsTheFocusAndKeepsWhatIsTyped)
{
    for (int situation : {kFirstJob, kLongHistory}) {
        WizardRun run(situation);
        ASSERT_TRUE(run.wizard);
        for (int step = 1; step <= run.wizard->StepCount(); ++step) {
            QWidget* form = run.goTo(step);
            const std::string where = "situation " + std::to_string(situation) + ", " + run.where();
            const auto chain = FocusWalk::startingIn(FocusWalk::tabChain(run.window), form);
            const auto stops = FocusWalk::inside(chain, form);
            EXPECT_EQ(FocusWalk::readingOrderFaults(chain).join('\n'), QString())
                << where << ", the chain:\n" << FocusWalk::describe(chain).toStdString();
            if (stops.empty()) {
                // Nothing to type in (the introduction, the closing page): the
                // page opens on the button Return presses.
                auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
                ASSERT_TRUE(focused) << where;
                EXPECT_TRUE(focused->isDefault()) << where;
                continue;
            }
            EXPECT_EQ(FocusWalk::hiddenFocusFaults(run.window, stops).join('\n'), QString()) << where;
            EXPECT_EQ(FocusWalk::lostKeyFaults(run.window, stops).join('\n'), QString()) << where;
        }
    }
}

// Return in a year box goes on to the next page, as in every other box, also
// while the box shows the year the list completes what was typed with.
TEST(KeyboardRoad, ReturnInAYearBoxGoesToTheNextPage)
{
    struct Case {
        int situation;
        int step;
        const char* box;
    };
    const Case cases[] = {
        {kFirstJob, 3, "cboUndergraduateWhen"},
        {kFirstJob, 3, "cboCollegeWhen"},
        {kFirstJob, 4, "cboCoursesWhen"},
        {kFirstJob, 4, "cboProfessionalExperienceStart"},
        {kFirstJob, 4, "cboProfessionalExperienceEnd"},
        {kLongHistory, 5, "cboEmploymentExperienceStart"},
        {kLongHistory, 5, "cboEmploymentExperienceEnd"},
        {kFirstJob, 7, "cboEventsDate"},
    };
    for (const Case& c : cases) {
        for (const char* typed : {"2013", "201"}) {
            WizardRun run(c.situation);
            QWidget* form = run.goTo(c.step);
            auto* box = form->findChild<QComboBox*>(QString::fromLatin1(c.box));
            ASSERT_TRUE(box) << c.box;
            box->setFocus(Qt::TabFocusReason);
            type(QString::fromLatin1(typed));
            press(Qt::Key_Return);
            EXPECT_EQ(run.wizard->CurrentStep(), c.step + 1) << c.box << " " << typed;
            EXPECT_EQ(box->currentText().size(), 4) << c.box << " " << typed;
        }
    }
}

// An empty degree section ("0 de 0") filled from the keyboard: Tab from the
// section above, the year (which makes the section's first entry), Tab, the
// title, Tab, the institution, Tab. Each text is in its own box.
TEST(KeyboardRoad, TextTypedBoxAfterBoxInAnEmptySectionLandsInItsBoxes)
{
    WizardRun run(kLongHistory);
    QWidget* form = run.goTo(3);
    auto* secondary = form->findChild<RepeatableNavX*>(QStringLiteral("UNdergradNav"));
    auto* college = form->findChild<RepeatableNavX*>(QStringLiteral("CollegeNav"));
    ASSERT_TRUE(secondary && college);
    ASSERT_EQ(college->positionText(), QStringLiteral("0 de 0"));
    // The last stop of the section above.
    secondary->findChild<QLabel*>(QStringLiteral("lblHowTo"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    type(QStringLiteral("2012"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Licenciatura en Quimica"));
    press(Qt::Key_Tab);
    type(QStringLiteral("Universidad de Granada"));
    press(Qt::Key_Tab);
    EXPECT_EQ(textOf(form, "cboCollegeWhen"), QStringLiteral("2012"));
    EXPECT_EQ(textOf(form, "txtCollegeDegree"), QStringLiteral("Licenciatura en Quimica"));
    EXPECT_EQ(textOf(form, "txtCollegePlace"), QStringLiteral("Universidad de Granada"));
    EXPECT_EQ(QApplication::focusWidget(), form->findChild<QWidget*>(QStringLiteral("txtCollegeGPA")));
    EXPECT_EQ(college->positionText(), QStringLiteral("1 de 1"));
    EXPECT_EQ(secondary->positionText(), QStringLiteral("0 de 0"));
}

// Return on a button presses that button, never the page's default one: every
// button of every page in turn, and every button of each dialog a page's button
// opens.
TEST(KeyboardRoad, ReturnOnAButtonPressesThatButtonOnEveryPageAndDialog)
{
    for (int situation : {kFirstJob, kLongHistory}) {
        std::unique_ptr<WizardRun> run;
        const auto fresh = [&]() -> WizardRun& {
            if (!run || !run->wizard || !run->wizard->isLoaded()) {
                run.reset();
                run = std::make_unique<WizardRun>(situation);
            }
            return *run;
        };
        const int steps = fresh().wizard->StepCount();
        for (int step = 1; step <= steps; ++step) {
            const auto openPage = [&](const FocusWalk::Visit& visit) {
                WizardRun& r = fresh();
                r.goTo(step);
                FocusWalk::activate(r.window);
                visit(FocusWalk::tabChain(r.window));
            };
            const std::string where = "situation " + std::to_string(situation) + ", step " + std::to_string(step)
                + " " + GPersonalInfoPages::classOf(fresh().wizard->Page(step)).toStdString();
            EXPECT_EQ(FocusWalk::returnPressFaultsWithDialogs(openPage).join('\n'), QString()) << where;
        }
    }
}

// "Nuevo" in every section of every page, pressed with Return after each box was
// filled: the new entry shows every box empty and the focus is in the box the
// section reads first, where typing goes in without anything before it.
TEST(KeyboardRoad, NewInEverySectionStartsEmptyWithTheFocusInItsFirstBox)
{
    int sections = 0;
    for (int situation : {kFirstJob, kLongHistory}) {
        WizardRun run(situation);
        ASSERT_TRUE(run.wizard);
        for (int step = 1; step <= run.wizard->StepCount(); ++step) {
            run.goTo(step);
            const auto page = std::dynamic_pointer_cast<CPersonalInfoPageBase>(run.wizard->Page(step));
            if (!page)
                continue;
            for (const auto& navigator : page->repeatables()) {
                RepeatableNavX* bar = navigator->Bar();
                if (!bar || !bar->isVisible())
                    continue;
                const std::string where = run.where() + " " + bar->objectName().toStdString();
                QList<QWidget*> boxes;
                for (QWidget* box : navigator->Field()->controls())
                    if (box->isVisible() && box->isEnabled())
                        boxes << box;
                ASSERT_FALSE(boxes.isEmpty()) << where;
                for (QWidget* box : boxes) {
                    box->setFocus(Qt::TabFocusReason);
                    auto* combo = qobject_cast<QComboBox*>(box);
                    if (combo && !combo->isEditable())
                        combo->setCurrentIndex(combo->count() - 1);
                    else
                        type(combo ? QStringLiteral("2010") : QStringLiteral("Comercial"));
                }
                QToolButton* add = bar->button(RepeatableNavX::New);
                add->setFocus(Qt::TabFocusReason);
                press(Qt::Key_Return);
                ++sections;
                for (QWidget* box : boxes) {
                    // A new job (a first job too) keeps the last one's area, selected so that
                    // typing replaces it.
                    auto* line = qobject_cast<QLineEdit*>(box);
                    if (line
                        && (line->objectName() == QStringLiteral("txtWorkExpSkills")
                            || line->objectName() == QStringLiteral("txtProfExpSkills")))
                        EXPECT_EQ(line->selectedText(), line->text()) << where;
                    else
                        EXPECT_EQ(GFieldControls::text(box), QString()) << where << " " << box->objectName().toStdString();
                }
                // The first box as the section reads: no other box above it, nor left of it on its row.
                QWidget* first = boxes.first();
                for (QWidget* box : boxes) {
                    const QRect a = box->geometry().translated(box->parentWidget()->mapTo(run.window, QPoint()));
                    const QRect b = first->geometry().translated(first->parentWidget()->mapTo(run.window, QPoint()));
                    const bool sameRow = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > 2;
                    if ((sameRow && a.left() < b.left()) || (!sameRow && a.top() < b.top()))
                        first = box;
                }
                QWidget* focused = QApplication::focusWidget();
                if (focused && qobject_cast<QComboBox*>(focused->parentWidget()))
                    focused = focused->parentWidget();
                EXPECT_EQ(focused, first) << where << ": the focus is in "
                                          << (focused ? focused->objectName().toStdString() : "nothing");
            }
        }
    }
    EXPECT_GT(sections, 8);
}

// A first job's profile page has the hints beside its bar: Tab reaches the bar's
// buttons, then "Sugerencias", then the how-to link under them.
TEST(KeyboardRoad, TheProfileHintsComeAfterTheBarOfAFirstJob)
{
    WizardRun run(kFirstJob);
    QWidget* form = run.goTo(5);
    ASSERT_TRUE(form->findChild<QWidget*>(QStringLiteral("cmdProfileHints"))) << run.where();
    auto* bar = form->findChild<RepeatableNavX*>(QStringLiteral("ProfileNav"));
    ASSERT_TRUE(bar);
    bar->button(RepeatableNavX::New)->click();
    form->findChild<QWidget*>(QStringLiteral("txtProfile"))->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (const FocusWalk::Stop& stop : FocusWalk::inside(FocusWalk::tabChain(run.window), form))
        names << stop.widget->objectName();
    const auto at = [&](const char* name) { return names.indexOf(QString::fromLatin1(name)); };
    EXPECT_LT(at("txtProfile"), at("cmdNew")) << names.join(' ').toStdString();
    EXPECT_LT(at("cmdNew"), at("cmdProfileHints")) << names.join(' ').toStdString();
    EXPECT_LT(at("cmdDelete"), at("cmdProfileHints")) << names.join(' ').toStdString();
    EXPECT_LT(at("cmdProfileHints"), at("lblHowTo")) << names.join(' ').toStdString();
}

// After each step a person takes with the keyboard, the help pane already shows
// the help of the box the focus is in (a box's check button speaks for the box),
// and "Nuevo" leaves the kept area chosen, so typing replaces it.
TEST(KeyboardRoad, TheHelpFollowsTheFocusAfterEachAction)
{
    WizardRun run(kFirstJob);
    ASSERT_TRUE(run.wizard);
    auto help = std::dynamic_pointer_cast<CSimpleHelp>(run.controller->Help());
    ASSERT_TRUE(help);
    const auto find = [&](const char* name) -> QWidget* {
        for (int step = 1; step <= run.wizard->StepCount(); ++step) {
            QWidget* form = run.goTo(step);
            if (auto* w = form ? form->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr)
                return w;
        }
        return nullptr;
    };
    const auto focusOn = [&](const char* name) {
        if (QWidget* w = find(name))
            w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    struct Action {
        const char* name;
        std::function<void()> act;
        const char* focused;
        int topic;
    };
    const Action actions[] = {
        {"into the e-mail box", [&] { focusOn("txtEmail"); }, "txtEmail", 329},
        {"Tab to its check button", [&] { press(Qt::Key_Tab); }, "cmdValidateEmail", 329},
        {"into a course", [&] { focusOn("txtCoursesDegree"); }, "txtCoursesDegree", 337},
        {"Tab from the courses' last stop into the related experience",
         [&] {
             QWidget* bar = find("CoursesNav");
             ASSERT_TRUE(bar);
             if (auto* howTo = bar->findChild<QLabel*>(QStringLiteral("lblHowTo")))
                 howTo->setFocus(Qt::TabFocusReason);
             press(Qt::Key_Tab);
         },
         "txtProfExpSkills", 338},
        {"an area typed, then New",
         [&] {
             type(QStringLiteral("Produccion"));
             auto* bar = qobject_cast<RepeatableNavX*>(find("ProfExpNav"));
             ASSERT_TRUE(bar);
             bar->button(RepeatableNavX::New)->setFocus(Qt::TabFocusReason);
             press(Qt::Key_Return);
         },
         "txtProfExpSkills", 338},
    };
    for (const Action& a : actions) {
        a.act();
        QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused ? focused->objectName().toStdString() : std::string("nothing"), a.focused) << a.name;
        EXPECT_EQ(help->shownTopic(), a.topic) << a.name;
    }
    auto* area = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->selectedText(), QStringLiteral("Produccion"));
    type(QStringLiteral("Calidad"));
    EXPECT_EQ(area->text(), QStringLiteral("Calidad"));
}
