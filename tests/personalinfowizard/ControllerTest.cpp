#include "CareerLogFixture.h"
#include "TestSupport.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CPair.h"
#include "core/GPair.h"
#include "editions/CVersionWrapper.h"
#include "wizard/CFieldBinding.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CPersonalInfoPageBase.h"
#include "wizard/CWizard.h"
#include "wizard/GPersonalInfoPages.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A page with the name's first name and surname boxes and the e-mail box.
class NamePage : public CPersonalInfoPageBase {
public:
    NamePage() : CPersonalInfoPageBase(QStringLiteral("NamePage"), 41000) {}
    QLineEdit* first = nullptr;
    QLineEdit* last = nullptr;
    QLineEdit* email = nullptr;
    int saves = 0;

protected:
    void buildForm(QWidget* form) override
    {
        first = new QLineEdit(form);
        last = new QLineEdit(form);
        email = new QLineEdit(form);
        bindField(CareerLogTag::Name).bind(QStringLiteral("n"), first).bind(QStringLiteral("a"), last);
        bindField(CareerLogTag::Email).bind(QString(), email);
    }
    void save() override
    {
        ++saves;
        CPersonalInfoPageBase::save();
    }
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariant pair(int key, const ObjectRef& page)
{
    return GVariant::fromObject(GPair::makePair(key, GVariant::fromObject(page)));
}

class Controller : public ::testing::Test {
protected:
    // Runs the wizard over the fixture's career log with the pages, as the career log does.
    std::shared_ptr<CPersonalInfoController> run(const QVariantList& pages, int situation = -1)
    {
        career.log->PersonalInfoChanged.connect([this](CPersonalInfo*) { ++changed; });
        career.log->runWizard(pages, situation);
        return std::dynamic_pointer_cast<CPersonalInfoController>(career.log->WizardController());
    }
    QPushButton* button(const std::shared_ptr<CPersonalInfoController>& c, const char* name)
    {
        return c->WizardContainer()->button(name);
    }

    CareerLogFixture career;
    int changed = 0;
};

} // namespace

TEST_F(Controller, StartsOnTheFirstPageOfTheEditionsList)
{
    struct Case {
        const char* what;
        bool filled;
        const char* title;
    };
    const Case cases[] = {
        {"empty career log", false, "Paso 1 de 9: Cómo empezar"},
        {"filled career log", true, "Paso 1 de 8: Información de Contacto"},
    };
    for (const Case& c : cases) {
        CareerLogFixture log;
        if (c.filled)
            log.set(CareerLogTag::Email, QStringLiteral("ana@correo.example"));
        bool skip = !log.log->IsEmpty();
        const auto pages = GVersion::Current()->getPagesForPersonalInfo(skip);
        log.log->runWizard(pages);
        const auto controller = std::dynamic_pointer_cast<CPersonalInfoController>(log.log->WizardController());
        EXPECT_NE(controller, nullptr) << c.what;
        if (!controller)
            continue;
        EXPECT_EQ(controller->WizardContainer()->titleText(), QString::fromUtf8(c.title)) << c.what;
        EXPECT_NE(controller->hWndWizard(), 0) << c.what;
        EXPECT_EQ(controller->WizardContainer()->button("cmdCancel")->text(), QStringLiteral("Detener")) << c.what;
        controller->silentClose();
        EXPECT_EQ(controller->hWndWizard(), 0) << c.what;
    }
}

TEST_F(Controller, StopSavesTheCurrentPageWritesTheFileAndTellsTheCareerLog)
{
    auto first = std::make_shared<NamePage>();
    auto second = std::make_shared<NamePage>();
    const auto controller = run({pair(1, first), pair(2, second), pair(3, GPersonalInfoPages::make(QStringLiteral("CPersonalInfoPage8")))});
    ASSERT_NE(controller, nullptr);
    const auto wizard = controller->WizardContainer();
    first->email->setText(QStringLiteral("ana@correo.example"));
    const QByteArray fileBefore = fileBytes(career.path());
    button(controller, "cmdStepFwd")->click();
    // Leaving a page saves it, and the step writes the file.
    EXPECT_EQ(first->saves, 1);
    EXPECT_NE(fileBytes(career.path()), fileBefore);
    EXPECT_EQ(wizard->CurrentStep(), 2);

    second->first->setText(QStringLiteral("Ana"));
    button(controller, "cmdCancel")->click();
    QApplication::processEvents();
    EXPECT_EQ(second->saves, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(controller->hWndWizard(), 0);
    EXPECT_FALSE(wizard->isLoaded());
    EXPECT_EQ(career.log->WizardController(), nullptr);
    // What was typed is in the file: a new career log over it reads it.
    CPersonalInfo again;
    again.Create(0, career.path());
    EXPECT_EQ(again.getFirstOcc(CareerLogTag::Name), QStringLiteral("^nAna"));
    EXPECT_EQ(again.getFirstOcc(CareerLogTag::Email), QStringLiteral("ana@correo.example"));
}

TEST_F(Controller, TheSituationOverrideReachesThePagesAndTheStoredFlagsStay)
{
    CJobSearchSituationPersister persister;
    persister.Create(career.log->DB());
    persister.setJobSearchSituation(jssPeriodsOfUnemployment);
    const QString before = career.record();
    const auto controller = run({pair(1, std::make_shared<NamePage>())}, jssLongConsistentHistory);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->JobSearchSituation(), jssLongConsistentHistory);
    EXPECT_EQ(career.record(), before);
    controller->silentClose();
    EXPECT_EQ(persister.JobSearchSituation(), jssPeriodsOfUnemployment);

    const auto plain = run({pair(1, std::make_shared<NamePage>())});
    EXPECT_EQ(plain->JobSearchSituation(), jssPeriodsOfUnemployment);
    plain->silentClose();
}

TEST_F(Controller, VisitingAPageWithoutTypingLeavesTheRecordAsItWas)
{
    career.set(CareerLogTag::Name, QStringLiteral("^dSra.^nAna ^aRuiz^sjr."));
    career.set(CareerLogTag::Email, QStringLiteral("ana@correo.example "));
    const QString before = career.record();
    const auto controller = run({pair(1, std::make_shared<NamePage>()), pair(2, std::make_shared<NamePage>())});
    button(controller, "cmdStepFwd")->click();
    button(controller, "cmdStepBack")->click();
    controller->silentClose();
    EXPECT_EQ(career.record(), before);
}

TEST(FieldBinding, WritesOnlyItsSubfieldsOnTopOfTheStoredOccurrence)
{
    struct Case {
        const char* what;
        const char* stored;
        const char* first;
        const char* last;
        const char* expected;
    };
    const Case cases[] = {
        {"a changed first name keeps treatment and suffix", "^dSra.^nAna^aRuiz^sjr.", "Ana María", "Ruiz",
         "^dSra.^nAna María^aRuiz^sjr."},
        {"nothing typed writes nothing", "^aRuiz^nAna ", "Ana", "Ruiz", "^aRuiz^nAna "},
        {"a subfield the field lacks is added", "^nAna", "Ana", "Ruiz", "^nAna^aRuiz"},
        {"both names emptied clear a field holding nothing else", "^nAna^aRuiz", "", "", ""},
        {"both names emptied keep a treatment", "^dSra.^nAna^aRuiz", "", "", "^dSra.^n^a"},
        {"an empty field stays empty", "", "", "", ""},
    };
    for (const Case& c : cases) {
        CareerLogFixture career;
        career.set(CareerLogTag::Name, QString::fromUtf8(c.stored));
        auto controller = std::make_shared<CPersonalInfoController>();
        controller->Create(career.log.get(), {});
        QLineEdit first, last;
        CFieldBinding binding(CareerLogTag::Name);
        binding.bind(QStringLiteral("n"), &first).bind(QStringLiteral("a"), &last);
        binding.load(*controller);
        first.setText(QString::fromUtf8(c.first));
        last.setText(QString::fromUtf8(c.last));
        binding.save(*controller);
        EXPECT_EQ(career.field(CareerLogTag::Name), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST(FieldBinding, AMultiLineBoxKeepsTheStoredLineBreaks)
{
    CareerLogFixture career;
    career.set(CareerLogTag::Profile, QStringLiteral("Primera línea\r\nSegunda línea"));
    const QString before = career.record();
    auto controller = std::make_shared<CPersonalInfoController>();
    controller->Create(career.log.get(), {});
    QPlainTextEdit box;
    CFieldBinding binding(CareerLogTag::Profile);
    binding.bind(QString(), &box);
    binding.load(*controller);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Primera línea\nSegunda línea"));
    EXPECT_FALSE(binding.save(*controller));
    EXPECT_EQ(career.record(), before);
    box.setPlainText(QStringLiteral("Primera línea\nSegunda línea\nTercera"));
    EXPECT_TRUE(binding.save(*controller));
    EXPECT_EQ(career.field(CareerLogTag::Profile), QStringLiteral("Primera línea\r\nSegunda línea\r\nTercera"));
}

TEST(ControllerHelpers, FormatSamples)
{
    struct Case {
        const char* old;
        const char* sample;
        const char* expected;
    };
    const Case cases[] = {
        {"", " Trabajo en equipo ", " Trabajo en equipo "},
        {"Puntual.", "  Trabajo en equipo  ", "Puntual. Trabajo en equipo"},
        {"Puntual. ", "Trabajo en equipo", "Puntual. Trabajo en equipo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPersonalInfoController::formatSamples(QString::fromUtf8(c.old), QString::fromUtf8(c.sample)),
                  QString::fromUtf8(c.expected))
            << c.old << "|" << c.sample;
}

TEST(ControllerHelpers, AchievementsSpreadOverTheBoxesAndBack)
{
    const auto controller = std::make_shared<CPersonalInfoController>();
    QLineEdit a, b, c, target;
    const QList<QWidget*> boxes{&a, &b, &c};
    controller->saveAchievements(QStringLiteral("uno\r\ndos\r\ntres\r\ncuatro"), boxes);
    EXPECT_EQ(a.text(), QStringLiteral("uno"));
    EXPECT_EQ(b.text(), QStringLiteral("dos"));
    EXPECT_EQ(c.text(), QStringLiteral("tres cuatro"));
    controller->saveAchievements(QStringLiteral("solo"), boxes);
    EXPECT_EQ(b.text(), QString());
    controller->showAchievements(&target, boxes);
    EXPECT_EQ(target.text(), QStringLiteral("solo"));
    controller->saveAchievements(QStringLiteral("  "), boxes);
    EXPECT_EQ(a.text(), QString());
}

TEST(ControllerHelpers, AnOptionIsSetOnlyByALowerCaseT)
{
    CareerLogFixture career;
    auto controller = std::make_shared<CPersonalInfoController>();
    controller->Create(career.log.get(), {});
    controller->saveBooleanField(508, true);
    EXPECT_TRUE(controller->setOptionButton(508));
    career.set(508, QStringLiteral("T"));
    EXPECT_FALSE(controller->setOptionButton(508));
    controller->saveBooleanField(508, false);
    EXPECT_EQ(career.field(508), QStringLiteral("nil"));
}

namespace {
// The running edition with its answer to Finish on the last page replaced.
class EditionKeepingTheLastPage : public CVersionWrapper {
public:
    explicit EditionKeepingTheLastPage(std::shared_ptr<IVersion> inner) : CVersionWrapper(std::move(inner)) {}
    bool OnPersonalInfoLastPageCancel() override { return false; }
};
} // namespace

TEST_F(Controller, FinishOnTheLastPageFollowsTheEdition)
{
    const auto running = GVersion::Current();
    for (bool closes : {true, false}) {
        if (!closes)
            GVersionTesting::setCurrent(std::make_shared<EditionKeepingTheLastPage>(running));
        CareerLogFixture log;
        auto last = std::make_shared<NamePage>();
        log.log->runWizard({pair(1, std::make_shared<NamePage>()), pair(2, last)});
        const auto controller = std::dynamic_pointer_cast<CPersonalInfoController>(log.log->WizardController());
        ASSERT_NE(controller, nullptr);
        controller->WizardContainer()->button("cmdStepFwd")->click();
        last->email->setText(QStringLiteral("ana@correo.example"));
        QPushButton* finish = controller->WizardContainer()->button("cmdCancel");
        EXPECT_EQ(finish->text(), QStringLiteral("Finalizar"));
        finish->click();
        QApplication::processEvents();
        EXPECT_EQ(controller->hWndWizard() == 0, closes) << closes;
        // Either way the page was saved.
        EXPECT_EQ(log.field(CareerLogTag::Email), QStringLiteral("ana@correo.example")) << closes;
        if (!closes)
            controller->silentClose();
    }
    GVersionTesting::setCurrent(running);
}
