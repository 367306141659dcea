// Shared main of the test executables of the lowest layers: no widgets, no
// services; the user's folders point at a private temporary folder.
#include "TestFolders.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    TestSupport::pointUserFoldersAt(home.path());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
