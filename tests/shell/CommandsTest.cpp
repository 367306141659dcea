#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/GVersion.h"
#include "editions/CVersionES.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/CAppViewObservers.h"
#include "shell/GActions.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(GActions, TheThemeOfEachStyleComesFromTheThemeIndex)
{
    EXPECT_TRUE(GActions::getTheme(0).startsWith(QStringLiteral("Anagrama condensado con fechas destacadas")));
    EXPECT_TRUE(GActions::getTheme(0).contains(QStringLiteral("_normal_cv.pft")));
    EXPECT_TRUE(GActions::getTheme(2).startsWith(QStringLiteral("Centrado expandido con perfil encajonado")));
    EXPECT_EQ(GActions::NullAction(), GActions::NullAction());
}

TEST(Editions, ForeignerByTheStoredNationality)
{
    TempRegistry registry;
    OwnDataFolder data;
    auto edition = std::make_shared<CVersionES>();
    GVersionTesting::setCurrent(edition);
    const auto model = std::dynamic_pointer_cast<CAppModel>(edition->AppModel());
    const auto db = model->careerLog()->getActive()->DB();
    struct Case {
        const char* nationality;
        bool foreigner;
    };
    const Case cases[] = {{"", true}, {"española", false}, {"ESPAÑOLA", false}, {"Española y francesa", false},
                          {"francesa", true}};
    for (const Case& c : cases) {
        db->setField(QString::fromUtf8(c.nationality), 504, 0);
        db->Commit();
        EXPECT_EQ(edition->isForeigner(), c.foreigner) << c.nationality;
    }
    GVersionTesting::setCurrent(nullptr);
}

TEST(Editions, TheOlderFolderIsTheDataFolderSoNothingIsCopied)
{
    TempRegistry registry;
    OwnDataFolder data;
    QFile older(GApp::DataFolder() + QStringLiteral("careerlog.mst"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    CVersionES().convertFromAccentedName();
    EXPECT_FALSE(GApp::AlreadyConvertedFromAccentedVersion());
    older.open(QIODevice::ReadOnly);
    EXPECT_EQ(older.readAll(), QByteArray("older"));
}

namespace {
class CountingObserver : public IAppViewObserver {
public:
    int heard = 0;
    bool fails = false;
    void viewStateChanged(qint32, qint32) override
    {
        ++heard;
        if (fails)
            throw std::runtime_error("observer fails");
    }
};
} // namespace

TEST(CAppViewObservers, AFailingObserverDoesNotStopTheOthers)
{
    CAppViewObservers observers;
    auto failing = std::make_shared<CountingObserver>();
    failing->fails = true;
    auto second = std::make_shared<CountingObserver>();
    observers.Add(failing);
    observers.Add(second);
    observers.viewStateChanged(0, 6);
    EXPECT_EQ(failing->heard, 1);
    EXPECT_EQ(second->heard, 1);
    EXPECT_EQ(observers.Item(3), nullptr);
    second.reset(); // held weakly: a dropped observer hears nothing more
    observers.viewStateChanged(6, 7);
    EXPECT_EQ(failing->heard, 2);
}
