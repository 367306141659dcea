#include "services/GSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Whether Qt Multimedia was in the process before any test ran, that is, linked.
// Read while the process starts, before any sound could open the module.
bool multimediaMapped()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libQt6Multimedia") != std::string::npos)
            return true;
    return false;
}
const bool kMultimediaAtStart = multimediaMapped();

} // namespace

TEST(GSound, QtMultimediaIsNotLoadedUntilTheFirstSound)
{
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        GTEST_SKIP() << "no /proc/self/maps to read the loaded libraries from";
    EXPECT_FALSE(kMultimediaAtStart);
}

#ifdef BM_HAVE_MULTIMEDIA
TEST(GSound, ThePlayerOpensFromTheProgramsFolder)
{
    QString reason;
    const auto player = GSound::openPlayer(QCoreApplication::applicationDirPath(), reason);
    ASSERT_TRUE(player) << reason.toStdString();
    EXPECT_TRUE(player->hasOutput && player->play);
}
#endif

// A missing module, a file that is no library and a library that is not the player
// all open nothing and say why: the program then plays no sound.
TEST(GSound, NoPlayerOpensFromAFolderWithoutTheModule)
{
    const QString moduleFile = QStringLiteral("libbmsound.so");
    struct Case {
        const char* what;
        QString source;  // copied in as the module; empty: no file at all
    };
    const QString foreign =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqoffscreen.so");
    const Case cases[] = {
        {"no module", QString()},
        {"not a library", QStringLiteral(":/")},
        {"another library", foreign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        if (c.source == QStringLiteral(":/")) {
            QFile file(folder.filePath(moduleFile));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a library\n");
        } else if (!c.source.isEmpty()) {
            if (!QFile::exists(c.source))
                continue;
            ASSERT_TRUE(QFile::copy(c.source, folder.filePath(moduleFile)));
        }
        QString reason;
        EXPECT_FALSE(GSound::openPlayer(folder.path(), reason));
        EXPECT_FALSE(reason.isEmpty());
    }
}

// Before the application object, or given no folder, the player is not looked for
// in the current folder, where anyone could have put a file of that name.
TEST(GSound, NoPlayerOpensFromTheCurrentFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct BackToFolder {
        QString path = QDir::currentPath();
        ~BackToFolder() { QDir::setCurrent(path); }
    } previous;
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    QFile file(QStringLiteral("libbmsound.so"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& given : {QString(), QStringLiteral("."), QStringLiteral("sub/..")}) {
        QString reason;
        EXPECT_FALSE(GSound::openPlayer(given, reason)) << given.toStdString();
        EXPECT_TRUE(reason.contains(QStringLiteral("own folder"))) << reason.toStdString();
    }
}
