#include "WizardFixture.h"

#include "dispatch/CNewDispatchPage2.h"
#include "model/documents/CTheme.h"
#include "generation/CVThemesPicker.h"

#include "dispatch/CDispatchesModel.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "core/GString.h"
#include "services/CHits.h"
#include "services/GApp.h"

#include <QApplication>
#include <QDir>

void WizardTest::SetUp()
{
    TestSupport::installModalRecorder();
    TestSupport::modalRequests().clear();
    TestSupport::setModalAnswer(0);
    QDir(GApp::DispatchPath()).removeRecursively();
    QDir().mkpath(GApp::DispatchPath());
    GNewDispatchWizard::setMainWindow([]() -> QWidget* { return nullptr; },
                                      [this](qint32 state) { viewStates << state; });
}

void WizardTest::TearDown()
{
    if (controller && running()) {
        if (const auto w = controller->WizardContainer())
            w->unload();
    }
    controller.reset();
    if (dispatches)
        dispatches->closeIfOpenDispatch();
    dispatches.reset();
    dispatchesCareerLog.reset();
    QApplication::processEvents();
    GNewDispatchWizard::setMainWindow({}, {});
    TestSupport::setModalAnswer(0);
    QDir(GApp::DispatchPath()).removeRecursively();
}

void WizardTest::chooseTheme()
{
    auto* themes = page<CNewDispatchPage2>();
    ASSERT_TRUE(themes && themes->picker()) << "not on the theme page";
    themes->gallery()->clickItem(themes->picker()->Themes().front()->Hash());
}

void WizardTest::start(EDispatchType type, const QStringList& careerLog)
{
    log = std::make_unique<CareerLogFixture>(careerLog);
    controller = std::make_shared<CNewDispatchController>();
    QObject::connect(controller.get(), &INewDispatchController::NewDispatchFinished, controller.get(),
                     [this](const CNewDispatchData& d) {
                         finished = d;
                         ++finishedCount;
                     });
    if (type == dtQuick) {
        controller->setLabelId(GString::rcString(2360).toInt());
        controller->setCompanyName(GString::rcString(2361));
        controller->setContactName(GString::rcString(2362));
        controller->setContactPosition(GString::rcString(2363));
        controller->setGreeting(GString::rcString(2364));
        controller->setAddress(GString::rcString(2365));
    }
    controller->Create(log->shared(), type, std::make_shared<CHits>(), log->careerLog().JobSearchSituation());
    controller->startWizard();
}

CDispatchesModel& WizardTest::dispatchesModel()
{
    if (!dispatches) {
        dispatchesCareerLog = std::make_shared<CPersonalInfoComposite>();
        dispatchesCareerLog->Create(0);
        CareerLogFixture::fill(*dispatchesCareerLog->getActive(), CareerLogFixture::longCareer());
        dispatches = std::make_unique<CDispatchesModel>();
        dispatches->Create(0, dispatchesCareerLog, nullptr, nullptr);
        QObject::connect(dispatches.get(), &CDispatchesModel::beforeRunningWizard, dispatches.get(),
                         [this](CDispatchesModel*, QObject* c) {
                             if (auto* run = dynamic_cast<CNewDispatchController*>(c))
                                 controller = run->shared_from_this();
                         });
    }
    return *dispatches;
}

QStringList WizardTest::takeMessages()
{
    QStringList texts;
    for (const auto& r : TestSupport::modalRequests())
        texts << r.text;
    TestSupport::modalRequests().clear();
    return texts;
}
