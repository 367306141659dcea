// Shared main of the test executables of the lowest layers: no widgets, no
// services; the user's folders point at a private temporary folder. The
// model's tests (BM_TEST_GUI) get a QGuiApplication, since documents lay out
// text with fonts.
#include "TestFolders.h"

#ifdef BM_TEST_GUI
#include <QGuiApplication>
#else
#include <QCoreApplication>
#endif
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    TestSupport::pointUserFoldersAt(home.path());
#ifdef BM_TEST_GUI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
