/*
 * Checks guards that move the process's current folder for the length of a scope and move it back
 * when the scope ends. The tests start in a fresh temporary folder, build one or more guards and
 * compare the current folder before, inside and after the scope. A recorder tells whether a failed
 * switch was reported. The current folder and the dispatch source belong to the whole process, so
 * the fixture puts both back after a test.
 */
#include "services/CCareerLogDirSwitcher.h"
#include "services/CCurrentResumePathSwitcher.h"
#include "services/CLabelDirSwitcher.h"
#include "services/CToAppSwitcher.h"
#include "services/CToDesktopFolderSwitcher.h"
#include "services/CToTempDirSwitcher.h"
#include "services/GActiveDispatch.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Resolves links and dots, so two spellings of one folder compare equal. A path that does not
// exist gives an empty string.
QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }
QString current() { return canonical(QDir::currentPath()); }

struct FixedDispatch : IActiveDispatchName {
    QString name;
    QString ActiveDispatchName() override { return name; }
};

struct DirSwitcherFixture : ::testing::Test {
    // Read while the fixture is built, before SetUp moves the process into the temporary folder.
    QString saved = QDir::currentPath();
    QTemporaryDir start;
    void SetUp() override
    {
        QDir().mkpath(GApp::DataFolder());
        ASSERT_TRUE(QDir::setCurrent(start.path()));
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the process has left the temporary
        // folder by the time it is removed.
        QDir::setCurrent(saved);
        // Clears the source a test may have set; the test without a dispatches model relies on
        // finding none.
        GActiveDispatch::setSource(nullptr);
    }
};

} // namespace

TEST_F(DirSwitcherFixture, EachGuardSwitchesToItsFolderAndBack)
{
    auto dispatch = std::make_shared<FixedDispatch>();
    dispatch->name = QStringLiteral("Oferta Madrid");
    GActiveDispatch::setSource(dispatch);
    QDir().mkpath(GApp::DispatchPath() + dispatch->name);
    QDir().mkpath(GFileSystem::DesktopFolder());

    struct Case {
        const char* guard;
        // A factory, not a ready guard: building a guard is what switches the folder, so each must
        // be built in its own turn.
        std::function<std::unique_ptr<CDirSwitcher>()> make;
        QString folder;
    };
    const Case cases[] = {
        {"temp", [] { return std::make_unique<CToTempDirSwitcher>(); }, GFileSystem::TempDir()},
        {"career log", [] { return std::make_unique<CCareerLogDirSwitcher>(); }, GApp::DataFolder()},
        {"labels", [] { return std::make_unique<CLabelDirSwitcher>(); }, GApp::DataFolder()},
        {"dispatch", [] { return std::make_unique<CCurrentResumePathSwitcher>(); },
         GApp::DispatchPath() + QStringLiteral("Oferta Madrid")},
        {"desktop", [] { return std::make_unique<CToDesktopFolderSwitcher>(); }, GFileSystem::DesktopFolder()},
        {"program", [] { return std::make_unique<CToAppSwitcher>(); }, QCoreApplication::applicationDirPath()},
    };
    const QString before = current();
    for (const Case& c : cases) {
        TestSupport::ReportRecorder recorder;
        {
            const auto guard = c.make();
            // Compared while the guard lives; the closing brace below destroys it, and only then
            // may the starting folder be expected again.
            EXPECT_EQ(current(), canonical(c.folder)) << c.guard;
        }
        EXPECT_EQ(current(), before) << c.guard;
        EXPECT_TRUE(recorder.reports().empty()) << c.guard;
    }
}

TEST_F(DirSwitcherFixture, NestedGuardsRestoreInReverseOrder)
{
    const QString before = current();
    {
        CToTempDirSwitcher outer;
        {
            CCareerLogDirSwitcher inner;
            EXPECT_EQ(current(), canonical(GApp::DataFolder()));
        }
        // The inner guard goes back to the folder that was current when it was built, not to the
        // one the test began in.
        EXPECT_EQ(current(), canonical(GFileSystem::TempDir()));
    }
    EXPECT_EQ(current(), before);
}

TEST_F(DirSwitcherFixture, AMissingDispatchFolderLeavesTheFolderWhereItWas)
{
    auto dispatch = std::make_shared<FixedDispatch>();
    dispatch->name = QStringLiteral("No existe");
    GActiveDispatch::setSource(dispatch);
    const QString before = current();
    TestSupport::ReportRecorder recorder;
    {
        CCurrentResumePathSwitcher guard;
        EXPECT_EQ(current(), before);
        // The failed change is reported by the file system layer, and the guard stays usable: its
        // end must not move the folder either.
        EXPECT_TRUE(recorder.hasReport(QStringLiteral("GFileSystem"), QStringLiteral("cdd")));
    }
    EXPECT_EQ(current(), before);
}

TEST_F(DirSwitcherFixture, WithoutADispatchesModelTheGuardReportsAndStays)
{
    const QString before = current();
    TestSupport::ReportRecorder recorder;
    {
        CCurrentResumePathSwitcher guard;
        EXPECT_TRUE(recorder.hasReport(QStringLiteral("CCurrentResumePathSwitcher"), QStringLiteral("Class_Initialize")));
        EXPECT_EQ(current(), before);
    }
    EXPECT_EQ(current(), before);
}

TEST_F(DirSwitcherFixture, AnUnreadableFolderIsRestoredAsTheProgramFolder)
{
    // The current folder removed under the process: it cannot be read back.
    const QString doomed = start.filePath(QStringLiteral("borrada"));
    ASSERT_TRUE(QDir().mkpath(doomed));
    ASSERT_TRUE(QDir::setCurrent(doomed));
    ASSERT_TRUE(QDir().rmdir(doomed));
    if (!GFileSystem::CurrentFolder().isEmpty())
        GTEST_SKIP() << "this system still names a removed current folder";
    {
        CToTempDirSwitcher guard;
    }
    // The guard was built when the current folder had no readable path, so there was nothing to go
    // back to and the program's folder takes its place.
    EXPECT_EQ(current(), canonical(QCoreApplication::applicationDirPath()));
}
