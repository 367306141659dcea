// Shared main of the test executables that reach the services: a headless
// QApplication, the user's folders pointed at a private temporary folder (tests
// never touch real data), every modal box answered by the recorder instead of a
// person, no address opened in a real browser or mail program, and no printer
// but those a test sets up itself (never a queue of the machine). Where the
// upper layers are linked, their providers are registered as at start.
#include "TestPrinters.h"
#include "TestSupport.h"

#include "services/GError.h"
#include "services/GModelProviders.h"
#include "services/GFixedDialogs.h"
#include "services/GReturnKey.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    TestSupport::pointUserFoldersAt(home.path());
    QApplication app(argc, argv);
    GError::installReporter();
    GModelProviders::install();
    GPrintSystem::set(std::make_shared<TestPrintSystem>());
    GReturnKey::pressesFocusedButton();
    GFixedDialogs::keepThemFixed();
    if (TestSupport::providerInstaller())
        TestSupport::providerInstaller()();
    TestSupport::installModalRecorder();
    TestSupport::installUrlRecorder();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
