#include "PageRun.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "wizard/CAddressDetails.h"
#include "wizard/CHowToNewOcc.h"
#include "wizard/CNameDetails.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

void settle()
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

void screenshotTestFill(CareerLogFixture& career)
{
    career.set(CareerLogTag::Name, QStringLiteral("^dSra.^nLucía^aMartínez Ortega^s"));
    career.set(CareerLogTag::PostalAddress,
               QStringLiteral("^sCalle de Alcalá, 122, 3.º B^z28009^vMadrid^pMadrid^cEspaña"));
    career.setAll(CareerLogTag::Phones, {QStringLiteral("^tMóvil^z600 123 456"), QStringLiteral("^tTeléfono fijo^z91 555 12 12")});
    career.set(CareerLogTag::Email, QStringLiteral("lucia.martinez@correo.example"));
    career.set(CareerLogTag::WebPage, QStringLiteral("https://luciamartinez.example"));
    career.set(500, QStringLiteral("19850317"));
    career.set(502, QStringLiteral("Soltera"));
    career.set(504, QStringLiteral("Española"));
    career.set(505, QStringLiteral("^tDNI^n12345678Z"));
    career.set(506, QStringLiteral("nil"));
    career.set(501, QStringLiteral("B"));
    CJobSearchSituationPersister persister;
    persister.Create(career.log->DB());
    persister.setJobSearchSituation(jssShortConsistentExperience);
}

} // namespace

// Pictures of every page over an empty and a filled career log, for looking at.
TEST(WizardScreenshots, EveryPageOverAnEmptyAndAFilledCareerLog)
{
    const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    for (bool filled : {false, true}) {
        CareerLogFixture career;
        if (filled)
            screenshotTestFill(career);
        bool skip = filled;
        QVariantList pages = GVersion::Current()->getPagesForPersonalInfo(skip);
        pages.append(GVariant::fromObject(GPair::makePair(20, GVariant::fromObject(GPersonalInfoPages::make(QStringLiteral("CPersonalInfoES"))))));
        pages.append(GVariant::fromObject(GPair::makePair(21, GVariant::fromObject(GPersonalInfoPages::make(QStringLiteral("CPersonalInfoPage1"))))));
        career.log->runWizard(pages);
        const auto controller = std::dynamic_pointer_cast<CPersonalInfoController>(career.log->WizardController());
        ASSERT_NE(controller, nullptr);
        const auto wizard = controller->WizardContainer();
        for (int step = 1; step <= wizard->StepCount(); ++step) {
            if (step > 1)
                wizard->button("cmdStepFwd")->click();
            settle();
            const QString name = QStringLiteral("wizard-%1-%2.png").arg(filled ? QStringLiteral("filled") : QStringLiteral("empty")).arg(step, 2, 10, QLatin1Char('0'));
            EXPECT_TRUE(wizard->form()->grab().save(QDir(dir).filePath(name))) << name.toStdString();
        }
        controller->silentClose();
    }
    CHowToNewOcc howTo;
    howTo.prepare(QStringLiteral("teléfono"), QStringLiteral("teléfonos"));
    howTo.show();
    settle();
    EXPECT_TRUE(howTo.grab().save(QDir(dir).filePath(QStringLiteral("wizard-howto.png"))));
}
