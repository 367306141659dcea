#include "SmallDisk.h"
#include "TestFiles.h"

#include "core/GSafeFile.h"
#include "core/GString.h"
#include "core/registry/RegistryStore.h"
#include "platform/ini/ProfileFile.h"
#include "platform/system/DiskSync.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Every writer of the program's files replaces a file whole or leaves it as it
// was, and says why in words for the person.

namespace {

// One writer of a kind of file: writes a text into the file at path; True when written.
struct Writer {
    const char* what;
    std::function<bool(const QString& path, const QByteArray& text)> write;
    std::function<QString()> reason;
};

QString lastSafeFileReason() { return GSafeFile::lastReason(); }

const Writer writers[] = {
    {"any file", [](const QString& path, const QByteArray& text) { return GSafeFile::write(path, text); },
     lastSafeFileReason},
    {"an ini file",
     [](const QString& path, const QByteArray& text) {
         return ProfileFile::writeAll(path, {{QStringLiteral("main"), QStringLiteral("a"), QString::fromLatin1(text)},
                                             {QStringLiteral("main"), QStringLiteral("b"), QStringLiteral("2")}});
     },
     lastSafeFileReason},
    {"the settings",
     [](const QString& path, const QByteArray& text) {
         RegistryStoreTesting::useFile(path);
         const QString key = QStringLiteral("Software\\Prueba");
         const bool set = (RegistryStore::keyExists(HKEY_CURRENT_USER, key)
                           || RegistryStore::createKey(HKEY_CURRENT_USER, key))
             && RegistryStore::setText(HKEY_CURRENT_USER, key,
                                                 QStringLiteral("valor"), QString::fromLatin1(text));
         RegistryStoreTesting::useFile(QString());
         return set;
     },
     [] { return RegistryStore::lastFailure(); }},
};

QByteArray big(char letter) { return QByteArray(64 * 1024, letter); }

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(SafeFile, AFullDiskKeepsEveryKindOfFileAsItWasAndSaysSo)
{
    QTemporaryDir root;
    SmallDisk disk(root.filePath(QStringLiteral("disk")), 256);
    SKIP_WITHOUT_SMALL_DISK(disk);
    for (const Writer& w : writers) {
        const QString path = disk.folder() + QStringLiteral("/file-") + QString::number(&w - writers);
        ASSERT_TRUE(w.write(path, "first")) << w.what;
        const QByteArray before = TestFiles::read(path);
        disk.fill();
        EXPECT_FALSE(w.write(path, big('x'))) << w.what;
        EXPECT_EQ(TestFiles::read(path), before) << w.what;
        EXPECT_EQ(w.reason(), GString::rcString(48400)) << w.what;
        QFile::remove(disk.folder() + QStringLiteral("/.filler"));
    }
    // No half-written new file stays behind.
    EXPECT_EQ(namesIn(disk.folder()), (QStringList{QStringLiteral("file-0"), QStringLiteral("file-1"),
                                                   QStringLiteral("file-2")}));
}

TEST(SafeFile, AReadOnlyFolderKeepsEveryKindOfFileAsItWasAndSaysSo)
{
    QTemporaryDir root;
    SmallDisk disk(root.filePath(QStringLiteral("disk")));
    SKIP_WITHOUT_SMALL_DISK(disk);
    QByteArray before[std::size(writers)];
    for (const Writer& w : writers) {
        const QString path = disk.folder() + QStringLiteral("/file-") + QString::number(&w - writers);
        ASSERT_TRUE(w.write(path, "first")) << w.what;
        before[&w - writers] = TestFiles::read(path);
    }
    ASSERT_TRUE(disk.makeReadOnly());
    for (const Writer& w : writers) {
        const QString path = disk.folder() + QStringLiteral("/file-") + QString::number(&w - writers);
        EXPECT_FALSE(w.write(path, "changed")) << w.what;
        EXPECT_EQ(TestFiles::read(path), before[&w - writers]) << w.what;
        EXPECT_EQ(w.reason(), GString::rcString(48401)) << w.what;
    }
}

// Where no file system can be mounted, the helper's own hook fails the write as a full disk would.
TEST(SafeFile, AnInjectedWriteFailureKeepsEveryKindOfFileAsItWas)
{
    QTemporaryDir folder;
    for (const Writer& w : writers) {
        const QString path = folder.filePath(QStringLiteral("file-") + QString::number(&w - writers));
        ASSERT_TRUE(w.write(path, "first")) << w.what;
        const QByteArray before = TestFiles::read(path);
        GSafeFileTesting::failWhen([&](const QString& p) { return p == path; });
        EXPECT_FALSE(w.write(path, "second")) << w.what;
        GSafeFileTesting::failWhen(nullptr);
        EXPECT_EQ(TestFiles::read(path), before) << w.what;
        EXPECT_EQ(w.reason(), GString::rcString(48400)) << w.what;
        EXPECT_TRUE(w.write(path, "third")) << w.what;
        EXPECT_TRUE(w.reason().isEmpty()) << w.what;
    }
    EXPECT_EQ(namesIn(folder.path()).size(), 3);
}

// Settings changed during a batch that could not be written stay in memory and
// are written by the next change.
TEST(SafeFile, SettingsNotWrittenAtTheEndOfABatchAreWrittenLater)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("registry.json"));
    RegistryStoreTesting::useFile(path);
    const QString key = QStringLiteral("Software\\Prueba");
    ASSERT_TRUE(RegistryStore::createKey(HKEY_CURRENT_USER, key));
    ASSERT_TRUE(RegistryStore::setText(HKEY_CURRENT_USER, key, QStringLiteral("a"), QStringLiteral("1")));
    const QByteArray before = TestFiles::read(path);
    GSafeFileTesting::failWhen([&](const QString& p) { return p == path; });
    {
        const RegistryStore::Batch batch;
        RegistryStore::setText(HKEY_CURRENT_USER, key, QStringLiteral("b"), QStringLiteral("2"));
    }
    GSafeFileTesting::failWhen(nullptr);
    EXPECT_EQ(TestFiles::read(path), before);
    EXPECT_EQ(RegistryStore::lastFailure(), GString::rcString(48400));
    ASSERT_TRUE(RegistryStore::setText(HKEY_CURRENT_USER, key, QStringLiteral("c"), QStringLiteral("3")));
    RegistryStoreTesting::useFile(path); // read the file again
    EXPECT_EQ(RegistryStore::text(HKEY_CURRENT_USER, key, QStringLiteral("b")), QStringLiteral("2"));
    RegistryStoreTesting::useFile(QString());
}

TEST(SafeFile, AReplacedFileHasItsFolderSynced)
{
    QTemporaryDir folder;
    QStringList syncedFolders;
    int syncedFiles = 0;
    GSafeFile::setSyncer({[&](int handle) { ++syncedFiles; return DiskSync::syncFile(handle); },
                          [&](const QString& f) { syncedFolders << f; return DiskSync::syncFolder(f); }});
    const QString path = folder.filePath(QStringLiteral("a.txt"));
    EXPECT_TRUE(GSafeFile::write(path, "uno"));
    EXPECT_TRUE(GSafeFile::write(folder.filePath(QStringLiteral("b.txt")), "dos"));
    EXPECT_TRUE(GSafeFile::replace(folder.filePath(QStringLiteral("b.txt")), path));
    DiskSync::install();
    EXPECT_EQ(syncedFiles, 2);
    EXPECT_EQ(syncedFolders, QStringList(3, QDir(folder.path()).absolutePath()));
    EXPECT_EQ(TestFiles::read(path), QByteArray("dos"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("b.txt"))));
}
