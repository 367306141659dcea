#pragma once

#include "CareerLogFixture.h"
#include "TestSupport.h"
#include "dispatch/CNewDispatchController.h"
#include "dispatch/CNewDispatchData.h"
#include "wizard/CWizard.h"
#include "wizard/IWizardPage.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

// One run of the new-dispatch wizard over a career log, with its boxes recorded
// and its end captured.
class CDispatchesModel;
class CPersonalInfoComposite;

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a run of the type as the dispatch does (a quick dispatch with its presets).
    void start(EDispatchType type, const QStringList& careerLog = CareerLogFixture::longCareer());
    // A dispatches model over the long career, made at the first call: its
    // new-dispatch runs become this test's controller.
    CDispatchesModel& dispatchesModel();
    CWizard& wizard() const { return *controller->WizardContainer(); }
    template <class Page>
    Page* page() const
    {
        return dynamic_cast<Page*>(wizard().Page(wizard().CurrentStep()).get());
    }
    void next() { wizard().button("cmdStepFwd")->click(); }
    void back() { wizard().button("cmdStepBack")->click(); }
    // On the theme page: clicks the gallery's first item, as going forward needs a choice.
    void chooseTheme();
    // From the recipient page past the selection and the designs (the first one
    // chosen) to the step after them.
    void passSelectionAndDesigns()
    {
        next();
        next();
        chooseTheme();
        next();
    }
    // Cancel, or Finish on the last page.
    void cancel() { wizard().button("cmdCancel")->click(); }
    // The texts of the boxes shown since the last call.
    QStringList takeMessages();
    bool running() const { return controller->WizardContainer() && wizard().isLoaded(); }

    std::unique_ptr<CareerLogFixture> log;
    std::shared_ptr<CPersonalInfoComposite> dispatchesCareerLog;
    std::unique_ptr<CDispatchesModel> dispatches;
    std::shared_ptr<CNewDispatchController> controller;
    std::optional<CNewDispatchData> finished;
    int finishedCount = 0;
    QList<qint32> viewStates;
};
