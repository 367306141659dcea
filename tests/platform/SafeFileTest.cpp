#include "SmallDisk.h"
#include "TestFiles.h"

#include "core/GSafeFile.h"
#include "core/GString.h"
#include "core/registry/RegistryStore.h"
#include "platform/ini/ProfileFile.h"
#include "platform/system/DiskSync.h"

#include <QDir>
#include <QDateTime>
#include <QFileInfo>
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

// A run stopped at a write's rename leaves the new file, whole and synced,
// beside the old one (made here by keeping what the folder held at the sync).
// The next start keeps it as a recovered copy when it differs, drops it when
// it holds what the file holds or was cut short, and leaves the rest alone.
TEST(SafeFile, TheNewFileOfAWriteStoppedAtItsRenameIsKeptOnlyWhenItHoldsTheLastSave)
{
    struct Case {
        const char* what;
        QByteArray last;  // what the stopped write was writing
        qsizetype cut;    // the new file cut to this many bytes (-1: whole)
        bool recovered;
    };
    const Case cases[] = {
        {"a whole, different last save", "segunda versión", -1, true},
        {"the same bytes again", "primera", -1, false},
        {"a new file cut short", "segunda versión", 4, false},
        {"an empty new file cut short", "segunda versión", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Uno_cv.rtf"));
        ASSERT_TRUE(GSafeFile::write(path, "primera"));
        QStringList leftovers;
        GSafeFile::setSyncer({[&](int) {
                                  for (const QString& name : namesIn(folder.path()))
                                      if (name != QStringLiteral("Uno_cv.rtf"))
                                          leftovers << name
                                                    << QString::fromLatin1(TestFiles::read(folder.filePath(name)).toHex());
                                  return true;
                              },
                              nullptr});
        ASSERT_TRUE(GSafeFile::write(path, c.last));
        DiskSync::install();
        ASSERT_EQ(leftovers.size(), 2);
        // The run stopped before the rename: the file as it was, the new file beside it.
        ASSERT_TRUE(TestFiles::write(path, "primera"));
        QByteArray left = QByteArray::fromHex(leftovers.at(1).toLatin1());
        if (c.cut >= 0)
            left.truncate(c.cut);
        ASSERT_TRUE(TestFiles::write(folder.filePath(leftovers.at(0)), left));
        const QStringList others = {QStringLiteral("Uno_cv.rtf.backup"), QStringLiteral("Uno_cv.rtf.iUaoBd")};
        for (const QString& name : others)
            ASSERT_TRUE(TestFiles::write(folder.filePath(name), "mío"));

        const GSafeFile::Leftovers found = GSafeFile::clearLeftovers({folder.path()});
        EXPECT_EQ(TestFiles::read(path), QByteArray("primera"));
        for (const QString& name : others)
            EXPECT_EQ(TestFiles::read(folder.filePath(name)), QByteArray("mío"));
        EXPECT_FALSE(QFile::exists(folder.filePath(leftovers.at(0))));
        EXPECT_EQ(found.recovered.size(), c.recovered ? 1 : 0);
        EXPECT_EQ(found.removed.size(), c.recovered ? 0 : 1);
        if (c.recovered) {
            EXPECT_EQ(found.documents, QStringList{QFileInfo(path).absoluteFilePath()});
            EXPECT_EQ(TestFiles::read(found.recovered.first()), c.last);
            EXPECT_TRUE(QFileInfo(found.recovered.first()).fileName().startsWith(QStringLiteral("Uno_cv-recuperada-")));
        }
        EXPECT_EQ(namesIn(folder.path()).size(), 3 + (c.recovered ? 1 : 0));
    }
}

// A file reached through a link is written where the link points; the link stays.
TEST(SafeFile, AWriteThroughALinkReplacesTheFileItNames)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("real.ini")), link = folder.filePath(QStringLiteral("link.ini"));
    ASSERT_TRUE(GSafeFile::write(file, "uno"));
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_TRUE(GSafeFile::write(link, "dos"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(TestFiles::read(file), QByteArray("dos"));
    EXPECT_EQ(namesIn(folder.path()).size(), 2);
}

// A save to a person's own folder is recorded in the program's data folder while
// it runs. Stopped at its rename (made here by keeping what both folders held at
// the new file's sync), it leaves its new file beside the person's file; the next
// start finishes it when it is whole and the file is as it was when the person
// saved, and removes it otherwise. A file of the same form that no save recorded
// is the person's and stays.
TEST(SafeFile, ACopySavedToAPersonsFolderIsFinishedOrRemovedAtTheNextStart)
{
    struct Case {
        const char* what;
        const char* before;  // the person's file when they saved (nullptr: none)
        qsizetype cut;       // the new file cut to this many bytes (-1: whole)
        bool changedSince;   // the person wrote their file again before the next start
        bool finished;
    };
    const Case cases[] = {
        {"a new file", nullptr, -1, false, true},
        {"over an older file", "antiguo", -1, false, true},
        {"over a file changed since", "antiguo", -1, true, false},
        {"a new file cut short", nullptr, 3, false, false},
        {"over an older file, cut short", "antiguo", 3, false, false},
    };
    const QByteArray saved = "%PDF-1.4 el currículo entero";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir data, person;
        const QString record = data.filePath(QStringLiteral("pendingSaves.json"));
        const QString pdf = person.filePath(QStringLiteral("Ana - Currículo.pdf"));
        const QString others[] = {person.filePath(QStringLiteral("Ana - Currículo.pdf.~bm-3-00000000-AbCdEf")),
                                  person.filePath(QStringLiteral("notas.txt"))};
        for (const QString& other : others)
            ASSERT_TRUE(TestFiles::write(other, "mío"));
        QDateTime beforeTime;
        if (c.before) {
            ASSERT_TRUE(TestFiles::write(pdf, c.before));
            beforeTime = QFileInfo(pdf).lastModified().addSecs(-60);
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(beforeTime, QFileDevice::FileModificationTime));
        }
        GSafeFile::setRecordFile(record);
        QString leftover;
        QByteArray leftBytes, recordBytes;
        GSafeFile::setSyncer({[&](int) {
                                  for (const QString& name : namesIn(person.path()))
                                      if (name.startsWith(QStringLiteral("Ana - Currículo.pdf.~bm-"))
                                          && !name.endsWith(QStringLiteral("AbCdEf"))) {
                                          leftover = person.filePath(name);
                                          leftBytes = TestFiles::read(leftover);
                                      }
                                  recordBytes = TestFiles::read(record);
                                  return true;
                              },
                              nullptr});
        ASSERT_TRUE(GSafeFile::writeRecorded(pdf, saved));
        DiskSync::install();
        EXPECT_FALSE(QFileInfo::exists(record)); // nothing left to do once it took its name
        ASSERT_FALSE(leftover.isEmpty());
        // The run stopped before the rename: the person's file as it was, the new file beside it.
        QFile::remove(pdf);
        if (c.before) {
            ASSERT_TRUE(TestFiles::write(pdf, c.changedSince ? "lo cambié" : c.before));
            QFile file(pdf);
            if (!c.changedSince)
                ASSERT_TRUE(file.open(QIODevice::ReadWrite)
                            && file.setFileTime(beforeTime, QFileDevice::FileModificationTime));
        }
        ASSERT_TRUE(TestFiles::write(leftover, c.cut < 0 ? leftBytes : leftBytes.left(c.cut)));
        ASSERT_TRUE(TestFiles::write(record, recordBytes));

        const GSafeFile::Recorded done = GSafeFile::finishRecorded();
        EXPECT_EQ(done.finished, c.finished ? QStringList{pdf} : QStringList());
        EXPECT_EQ(done.removed, c.finished ? QStringList() : QStringList{pdf});
        EXPECT_FALSE(QFileInfo::exists(leftover));
        EXPECT_FALSE(QFileInfo::exists(record));
        const QByteArray expected = c.finished ? saved : c.changedSince ? QByteArray("lo cambié")
                                                     : c.before        ? QByteArray(c.before)
                                                                       : QByteArray("<none>");
        EXPECT_EQ(QFileInfo::exists(pdf) ? TestFiles::read(pdf) : QByteArray("<none>"), expected);
        for (const QString& other : others)
            EXPECT_EQ(TestFiles::read(other), QByteArray("mío"));
        EXPECT_EQ(namesIn(person.path()).size(), 2 + (QFileInfo::exists(pdf) ? 1 : 0));
        GSafeFile::setRecordFile(QString());
    }
}
