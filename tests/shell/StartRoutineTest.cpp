/*
 * Runs the startup routine with an edition whose splash step raises an error, and checks that the
 * error is reported while the steps after it still take effect. The edition and the instance
 * folder are process-wide settings: they are set before GMain::Main is called and put back at the
 * end. The results are then read from the report recorder, from the edition's presenter and from
 * GApp.
 */
#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "core/CException.h"
#include "core/IValuePresenter.h"
#include "editions/CVersionWrapper.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/CBaseVersion.h"
#include "shell/GMain.h"
#include "model/careerdata/GVersion.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordingPresenter : public IValuePresenter {
public:
    ObjectRef shown;
    void Create(const ObjectRef&) override {}
    void displayThis(const ObjectRef& aModel) override { shown = aModel; }
    void beforeChange(IValueModel&) override {}
    void Changed(IValueModel&) override {}
};

// An edition whose splash window cannot be made.
class BrokenSplashEdition : public CVersionWrapper {
public:
    BrokenSplashEdition() : CVersionWrapper(std::make_shared<CBaseVersion>()) {}
    std::unique_ptr<QWidget> SplashScreen() override
    {
        // raiseError leaves by an exception, so no widget is ever returned from here.
        raiseError(53, QStringLiteral("test"), QStringLiteral("splash picture missing"));
    }
    std::shared_ptr<IValueModel> AppModel() override { return model; }
    std::shared_ptr<IValuePresenter> AppPresenter() override { return presenter; }

    // Kept as members so that Main and the test get the same two objects, and the shown model can
    // be compared by identity.
    std::shared_ptr<CAppModel> model = std::make_shared<CAppModel>();
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
};

} // namespace

TEST(GMain, AFailingStepIsReportedAndTheNextStepsStillRun)
{
    TempRegistry registry;
    OwnDataFolder data;
    QTemporaryDir instance;
    GAppTesting::setInstanceFolder(instance.path());
    TestSupport::ReportRecorder recorder;
    auto edition = std::make_shared<BrokenSplashEdition>();
    GVersionTesting::setCurrent(edition);

    GMain::Main();

    // An ASSERT, because front() below needs at least one report.
    ASSERT_TRUE(recorder.hasReport(QStringLiteral("GMain"), QStringLiteral("Main")));
    const auto& report = recorder.reports().front();
    EXPECT_EQ(report.step, 7);
    // 53 is the number given to raiseError, so the report carries the edition's own error.
    EXPECT_EQ(report.number, 53);
    EXPECT_EQ(edition->presenter->shown, ObjectRef(edition->model));
    // The conversion step ran: with no older career log there was nothing to do.
    EXPECT_TRUE(GApp::ConvertedToVelmIsis());
    GVersionTesting::setCurrent(nullptr);
    GAppTesting::setInstanceFolder(QString());
}
