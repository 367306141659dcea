// Shared main of every test executable: a headless QApplication, the user's
// folders pointed at a private temporary folder (tests never touch real data),
// every modal box answered by the recorder instead of a person, and no address opened
// in a real browser or mail program.
#include "TestSupport.h"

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
    TestSupport::installModalRecorder();
    TestSupport::installUrlRecorder();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
