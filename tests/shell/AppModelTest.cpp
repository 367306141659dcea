#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "services/ICompanyDB.h"
#include "shell/CAppModel.h"
#include "shell/IDemoUsers.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Records the build steps as they run, and lets one of them fail.
class RecordingAppModel : public CAppModel {
public:
    QStringList steps;
    QList<qint32> demoKeys;
    QString failing;

protected:
    void initIsis() override { step(QStringLiteral("initIsis")); CAppModel::initIsis(); }
    void makeLabels() override { step(QStringLiteral("makeLabels")); CAppModel::makeLabels(); }
    void initAddressList() override { step(QStringLiteral("initAddressList")); CAppModel::initAddressList(); }
    void makeDemoUsers() override { step(QStringLiteral("makeDemoUsers")); CAppModel::makeDemoUsers(); }
    void makeCompanyDb() override { step(QStringLiteral("makeCompanyDb")); CAppModel::makeCompanyDb(); }
    void makeDispatches() override { step(QStringLiteral("makeDispatches")); CAppModel::makeDispatches(); }
    // Notes the key and returns null without calling the base, so no demo user is built here.
    ObjectRef makeDemoUser(qint32 key) override
    {
        demoKeys << key;
        return nullptr;
    }

private:
    void step(const QString& name)
    {
        // The name is noted before the throw, so a failing step still appears in the list, while
        // its base version never runs.
        steps << name;
        if (name == failing)
            throw std::runtime_error("step fails");
    }
};

} // namespace

TEST(CAppModel, BuildsEverythingInOrderOverTheRealDataFolder)
{
    TempRegistry registry;
    OwnDataFolder data;
    RecordingAppModel model;
    model.Create();
    EXPECT_EQ(model.steps, QStringList({"initIsis", "makeLabels", "initAddressList", "makeDemoUsers",
                                        "makeCompanyDb", "makeDispatches"}));
    EXPECT_EQ(model.demoKeys, QList<qint32>({784, 785, 786, 787}));
    EXPECT_GT(model.IsisApp(), 0);
    ASSERT_TRUE(model.careerLog());
    EXPECT_TRUE(model.careerLog()->IsEmpty());
    EXPECT_TRUE(QFileInfo::exists(GApp::CareerLogPath())) << GApp::CareerLogPath().toStdString();
    ASSERT_TRUE(model.CompanyDb());
    // The pointer is set, yet the database behind it reports itself as null.
    EXPECT_TRUE(model.CompanyDb()->isNull());
    ASSERT_TRUE(model.Dispatches());
    EXPECT_EQ(model.Dispatches()->Active()->DispatchType(), dtNone);
    EXPECT_EQ(model.Dispatches()->Active()->Name(), QString());
    EXPECT_TRUE(model.AddressList());
    EXPECT_TRUE(model.DemoUsers());
}

TEST(CAppModel, AFailingStepIsReportedAndTheNextOneRuns)
{
    TempRegistry registry;
    OwnDataFolder data;
    TestSupport::ReportRecorder recorder;
    RecordingAppModel model;
    model.failing = QStringLiteral("makeCompanyDb");
    model.Create();
    EXPECT_TRUE(model.steps.endsWith(QStringLiteral("makeDispatches")));
    // makeCompanyDb threw before its base call, so nothing was assigned.
    EXPECT_FALSE(model.CompanyDb());
    EXPECT_TRUE(model.Dispatches());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CAppModel"), QStringLiteral("makeCompanyDb")));
}
