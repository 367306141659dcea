/*
 * Checks how GFileSystem splits paths, judges names, reads and writes whole files, and copies,
 * lists and deletes folders. Cases that need a disk build their own tree in a QTemporaryDir, which
 * is removed when the case ends, so they do not see each other's files. The write and read helpers
 * go through TestFiles and not through the calls being tested. Failures show in the return value,
 * and several also in a ReportRecorder, which has to exist before the call whose report is
 * expected.
 */
#include "TestFiles.h"
#include "TestSupport.h"

#include "core/CException.h"
#include "core/CSet.h"
#include "core/GVariant.h"
#include "core/IDateEx.h"
#include "services/GFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {
// ASSERT_TRUE returns from the function it stands in, which therefore has to be void. A failed
// write marks the test as failed, but the calling test carries on. Callers pass paths such as
// src/x/y.txt without making the folders first, so they count on TestFiles::write for that.
void write(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(TestFiles::write(path, bytes)); }
QByteArray read(const QString& path) { return TestFiles::read(path); }
} // namespace

TEST(GFileSystemPaths, SplittersAcceptBothSeparators)
{
    struct Case { const char* path; const char* parent; const char* name; const char* ext; const char* title; };
    const Case cases[] = {
        {"C:\\a\\b.txt", "C:\\a\\", "b.txt", "txt", "b"},
        {"C:\\a\\b\\", "C:\\a\\", "b", "", "b"},
        {"C:\\a.b\\file", "C:\\a.b\\", "file", "b\\file", "file"},
        {"/home/u/cv.rtf", "/home/u/", "cv.rtf", "rtf", "cv"},
        {"/home/u/dir/", "/home/u/", "dir", "", "dir"},
        {"  /x/y.tar.gz \t", "/x/", "y.tar.gz", "gz", "y.tar"},
        {"plain", "", "", "", "plain"},
    };
    for (const Case& c : cases) {
        const QString p = QString::fromUtf8(c.path);
        EXPECT_EQ(GFileSystem::GetParentDir(p), QString::fromUtf8(c.parent)) << c.path;
        EXPECT_EQ(GFileSystem::GetFilename(p), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(GFileSystem::GetFileExtension(p), QString::fromUtf8(c.ext)) << c.path;
        // Only the title call gets trimmed text; the three calls above receive the blanks and the
        // tab and have to drop them themselves.
        EXPECT_EQ(GFileSystem::GetFileTitle(p.trimmed()), QString::fromUtf8(c.title)) << c.path;
    }
}

// An empty path is reported, yet the caller still gets an ordinary value, an empty text or false.
// One of the reports is filed under Modify, a name that neither call bears, which matters when
// searching reports by procedure.
TEST(GFileSystemPaths, EmptyTextsAreReportedAndGiveTheDefault)
{
    ReportRecorder recorder;
    EXPECT_EQ(GFileSystem::GetParentDir(QString()), QString());
    EXPECT_FALSE(GFileSystem::directoryExists(QString()));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GFileSystem"), QStringLiteral("Modify")));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GFileSystem"), QStringLiteral("directoryExists")));
}

// A path with a drive gets three slashes in front, while a Unix path brings the third one itself.
// On the way back the drive also decides the separators: C:/My%20Files becomes C:\My Files, and
// /home keeps its slashes.
TEST(GFileSystemPaths, FileUrlsRoundTrip)
{
    struct Case { const char* path; const char* url; };
    const Case cases[] = {
        {"C:\\My Files\\a.html", "file:///C:/My%20Files/a.html"},
        {"/home/u/My Files/a.html", "file:///home/u/My%20Files/a.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GFileSystem::urlifyPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.url));
        EXPECT_EQ(GFileSystem::deUrlifyPath(QString::fromUtf8(c.url)), QString::fromUtf8(c.path));
    }
    // Text that is no file URL comes back unchanged, so a plain path may be passed as well.
    EXPECT_EQ(GFileSystem::deUrlifyPath(QStringLiteral("C:\\x y")), QStringLiteral("C:\\x y"));
}

// A device name is compared without regard to case and only up to the first dot, so PRN.tar.gz is
// refused. The whole piece has to match: con1 and lpt10 pass. Blanks at either end, a dot at
// either end and a tab are refused too, while inner spaces and accented letters are fine.
TEST(GFileSystemNames, ReservedNamesAndForbiddenCharactersAreRefused)
{
    struct Case { const char* name; bool valid; };
    const Case cases[] = {
        {"con.txt", false}, {"Lpt1", false}, {"nul", false}, {"PRN.tar.gz", false}, {"com9", false},
        {"..", false}, {".", false}, {"", false}, {"a/b", false}, {"a\\b", false}, {"a:b", false},
        {"a*b", false}, {"a?b", false}, {"a\"b", false}, {"a<b", false}, {"a|b", false},
        {" lead", false}, {"trail ", false}, {"trail.", false}, {".hidden", false}, {"tab\tin", false},
        {"con1", true}, {"a.b", true}, {"Acme", true}, {"Señora Pérez 2024", true}, {"lpt10", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GFileSystem::isValidFileOrFolderName(QString::fromUtf8(c.name)), c.valid) << c.name;
    // Put together from a QChar because the table holds C strings, which would end at the zero
    // character and test just "a".
    EXPECT_FALSE(GFileSystem::isValidFileOrFolderName(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    // IsValidName is the looser check: it accepts a device name but still refuses a forbidden
    // character.
    EXPECT_TRUE(GFileSystem::IsValidName(QStringLiteral("con")));
    EXPECT_FALSE(GFileSystem::IsValidName(QStringLiteral("a>b")));
}

// The caption has to show the text as it was typed, separators included: /x/con.txt appears as
// «/x/con.txt» and not as «con.txt».
TEST(GFileSystemNames, WrongNameMessageQuotesTheWholeName)
{
    const char* const names[] = {"Oferta Moncayo/Bosque", "con.txt", "..", "a\\b", "/x/con.txt", "Ventas: 2024"};
    for (const char* typed : names) {
        SCOPED_TRACE(typed);
        const QString name = QString::fromUtf8(typed);
        EXPECT_FALSE(GFileSystem::isValidFileOrFolderName(name));
        TestSupport::modalRequests().clear();
        GFileSystem::reportWrongFileName(name);
        EXPECT_EQ(TestSupport::modalRequests().size(), 1u);
        // The count above does not end the test, so the remaining names are still tried; this skip
        // keeps index 0 from being read when no box was asked for.
        if (TestSupport::modalRequests().empty())
            continue;
        EXPECT_TRUE(TestSupport::modalRequests()[0].caption.contains(QStringLiteral("«") + name + QStringLiteral("»")))
            << TestSupport::modalRequests()[0].caption.toStdString();
        EXPECT_FALSE(TestSupport::modalRequests()[0].text.isEmpty());
    }
}

TEST(GFileSystemFiles, ExistenceTests)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("a.txt")), "x");
    // FileExists is wider than its name: it also accepts a folder, and a pattern as long as some
    // file matches. directoryExists takes folders alone, with or without a closing slash.
    EXPECT_TRUE(GFileSystem::FileExists(dir.path()));
    EXPECT_TRUE(GFileSystem::FileExists(dir.filePath(QStringLiteral("*.txt"))));
    EXPECT_FALSE(GFileSystem::FileExists(dir.filePath(QStringLiteral("*.doc"))));
    EXPECT_TRUE(GFileSystem::directoryExists(dir.path() + QLatin1Char('/')));
    EXPECT_FALSE(GFileSystem::directoryExists(dir.filePath(QStringLiteral("a.txt"))));
    // There is no separate short form here: an existing file gives back its own path, a missing
    // one an empty text.
    EXPECT_EQ(GFileSystem::getShortPath(dir.filePath(QStringLiteral("a.txt"))), dir.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(GFileSystem::getShortPath(dir.filePath(QStringLiteral("none"))), QString());
    EXPECT_TRUE(GFileSystem::isFileSystemError(53));
    EXPECT_FALSE(GFileSystem::isFileSystemError(13));
}

TEST(GFileSystemFiles, WholeFilesAreWrittenWholeAndReadBack)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("f.rtf"));
    // A missing file reads as empty text, so the result alone does not tell it from an empty file.
    EXPECT_EQ(GFileSystem::loadFileToString(p), QString());
    write(p, "abc");
    EXPECT_EQ(GFileSystem::loadFileToString(p), QStringLiteral("abc"));
    // The byte E9 at the end is not valid UTF-8, so the loader has to fall back to the one-byte
    // code page, where it stands for é.
    write(p, QByteArray("caf\xe9", 4)); // an older file in Windows-1252
    EXPECT_EQ(GFileSystem::loadFileToString(p), QStringLiteral("café"));
    write(p, QByteArray());
    // The buffer is filled beforehand to show that an empty file answers false and leaves the
    // caller's bytes alone.
    QByteArray buffer("keep");
    EXPECT_FALSE(GFileSystem::loadFileToByteBuffer(p, buffer));
    EXPECT_EQ(buffer, QByteArray("keep"));

    // 22 bytes are replaced by 8, as ñ takes two in UTF-8. Writing over the start without cutting
    // the file would leave 14 old bytes behind.
    write(p, "a much longer old text");
    EXPECT_TRUE(GFileSystem::saveString(p, QStringLiteral("short ñ")));
    EXPECT_EQ(read(p), QByteArray("short \xc3\xb1")); // no tail of the old text is left
    // With true as the last argument an existing file is kept, and the answer is still true. That
    // answer therefore does not prove that the text was written.
    EXPECT_TRUE(GFileSystem::saveStringToFile(p, QStringLiteral("other"), true));
    EXPECT_EQ(read(p), QByteArray("short \xc3\xb1"));
    EXPECT_TRUE(GFileSystem::saveStringToFile(p, QStringLiteral("other"), false));
    EXPECT_EQ(read(p), QByteArray("other"));

    // Missing folders are not created on saving. The report carries the name saveString although
    // saveStringToFile was called.
    ReportRecorder recorder;
    EXPECT_FALSE(GFileSystem::saveStringToFile(dir.filePath(QStringLiteral("no/such/f")), QStringLiteral("x"), false));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GFileSystem"), QStringLiteral("saveString")));
}

TEST(GFileSystemFiles, CopiesRespectTheOverwriteFlag)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
    write(a, "new");
    write(b, "old");
    // A refused copy has to leave the target as it was, not merely answer false.
    EXPECT_FALSE(GFileSystem::copyFile(a, b, false));
    EXPECT_EQ(read(b), QByteArray("old"));
    EXPECT_TRUE(GFileSystem::copyFile(a, b, true));
    EXPECT_EQ(read(b), QByteArray("new"));
    EXPECT_FALSE(GFileSystem::copyFile(dir.filePath(QStringLiteral("none")), b, true));

    write(dir.filePath(QStringLiteral("src/x/y.txt")), "y");
    // The contents of src go straight into dst, which does not exist yet: src/x/y.txt arrives as
    // dst/x/y.txt.
    EXPECT_TRUE(GFileSystem::copyFolder(dir.filePath(QStringLiteral("src")), dir.filePath(QStringLiteral("dst"))));
    EXPECT_EQ(read(dir.filePath(QStringLiteral("dst/x/y.txt"))), QByteArray("y"));
}

TEST(GFileSystemFolders, CurrentFolderAndCreation)
{
    ReportRecorder recorder;
    QTemporaryDir dir;
    // The current folder belongs to the whole process, so it is noted here and put back below. The
    // checks in between do not end the test, as that would skip the way back.
    const QString before = GFileSystem::CurrentFolder();
    EXPECT_TRUE(GFileSystem::cdd(dir.path()));
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which gives two spellings of one folder.
    EXPECT_EQ(QDir(GFileSystem::CurrentFolder()).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_FALSE(GFileSystem::cdd(dir.filePath(QStringLiteral("missing"))));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GFileSystem"), QStringLiteral("cdd")));
    EXPECT_EQ(QDir(GFileSystem::CurrentFolder()).canonicalPath(), QDir(dir.path()).canonicalPath());
    GFileSystem::cdd(before);

    // Drops the report of the failed cdd, so that the count of two below covers createDir alone.
    recorder.clear();
    EXPECT_TRUE(GFileSystem::createDir(dir.filePath(QStringLiteral("one"))));
    EXPECT_TRUE(recorder.reports().empty());
    // A folder that already exists is an error, and so is a missing parent: two/three does not
    // bring two into being.
    EXPECT_FALSE(GFileSystem::createDir(dir.filePath(QStringLiteral("one"))));
    EXPECT_FALSE(GFileSystem::createDir(dir.filePath(QStringLiteral("two/three"))));
    ASSERT_EQ(recorder.reports().size(), 2u);
    EXPECT_EQ(recorder.reports()[0].number, vbObjectError);
    EXPECT_TRUE(recorder.reports()[0].description.startsWith(dir.filePath(QStringLiteral("one")) + QStringLiteral("\r\n")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("two"))));
}

TEST(GFileSystemFolders, SpecialFoldersAndTemporaryNames)
{
    // The folder follows XDG_DATA_HOME and ends in a slash. Folders known only to Windows give an
    // empty text, so callers have to test for that before joining a name to it.
    EXPECT_EQ(GFileSystem::AppDataFolder(),
              QDir(qEnvironmentVariable("XDG_DATA_HOME")).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(GFileSystem::ProgramFilesFolder(), QString());
    EXPECT_EQ(GFileSystem::CommonAppDataFolder(), QString());
    EXPECT_EQ(GFileSystem::WindowsFolder(), QString());
    EXPECT_EQ(GFileSystem::SystemFolder(), QString());
    EXPECT_TRUE(GFileSystem::DesktopFolder().endsWith(QLatin1Char('/')));

    const QString temp = GFileSystem::TempDir();
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    // Both bits have to be off, so that other accounts on the machine can neither list the folder
    // nor read its entries through it.
    EXPECT_EQ(QFileInfo(temp).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    const QString iso = GFileSystem::newTempName(QStringLiteral("iso"));
    const QString bare = GFileSystem::newTempName(QString());
    EXPECT_TRUE(iso.startsWith(temp));
    EXPECT_TRUE(iso.endsWith(QStringLiteral(".iso")));
    EXPECT_FALSE(GFileSystem::GetFilename(bare).contains(QLatin1Char('.')));
    // Two names in a row differ although this case creates no file between the calls.
    EXPECT_NE(GFileSystem::newTempName(QStringLiteral("iso")), iso);
}

TEST(GFileSystemFolders, DelTreeNeverFollowsASymbolicLinkOutOfTheTree)
{
    ReportRecorder recorder;
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside/keep.txt"));
    write(outside, "precious");
    write(dir.filePath(QStringLiteral("tree/sub/deep/f.txt")), "x");
    // A plain listing leaves out names that begin with a dot; a file overlooked that way would
    // keep its folder from being removed.
    write(dir.filePath(QStringLiteral("tree/.hidden")), "x");
    // A deletion that took this link for a folder would descend into outside and remove keep.txt.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside")), dir.filePath(QStringLiteral("tree/sub/link"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside")), dir.filePath(QStringLiteral("linkroot"))));

    GFileSystem::DelTree(dir.filePath(QStringLiteral("tree/")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("tree"))));
    EXPECT_EQ(read(outside), QByteArray("precious"));
    // A link given as the folder itself goes, its target stays.
    GFileSystem::DelTree(dir.filePath(QStringLiteral("linkroot/")));
    // The path was given with a closing slash, which makes the system resolve a link to its
    // target. isSymLink() asks about the link itself, whereas exists() would look at the target.
    EXPECT_FALSE(QFileInfo(dir.filePath(QStringLiteral("linkroot"))).isSymLink());
    EXPECT_EQ(read(outside), QByteArray("precious"));

    // A missing folder is nothing to report; the recorder has been running since the start, so
    // this covers the earlier deletions too.
    GFileSystem::DelTree(dir.filePath(QStringLiteral("missing/")));
    EXPECT_TRUE(recorder.reports().empty());
    // An empty path must not be taken for the current folder, which is why that folder is looked
    // up afterwards.
    EXPECT_FALSE(GFileSystem::killDir(QString()));
    EXPECT_TRUE(QFileInfo::exists(GFileSystem::CurrentFolder()));
    write(dir.filePath(QStringLiteral("k/a")), "x");
    // The answer is false here as well, although the folder and its file are gone, so it says
    // nothing about whether anything was deleted.
    EXPECT_FALSE(GFileSystem::killDir(dir.filePath(QStringLiteral("k"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("k"))));
}

// An empty text answers 255, a pattern without a match 254, and a finished job 0. Files outside
// the pattern stay.
TEST(GFileSystemFolders, RecycleAnswersItsCodes)
{
    QTemporaryDir dir;
    EXPECT_EQ(GFileSystem::recycleFiles(QString()), 255);
    EXPECT_EQ(GFileSystem::recycleFiles(dir.filePath(QStringLiteral("*.bak"))), 254);
    write(dir.filePath(QStringLiteral("a.bak")), "x");
    write(dir.filePath(QStringLiteral("b.bak")), "x");
    write(dir.filePath(QStringLiteral("c.txt")), "x");
    EXPECT_EQ(GFileSystem::recycleFiles(dir.filePath(QStringLiteral("*.bak"))), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a.bak"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("c.txt"))));
}

TEST(GFileSystemFiles, TimeStampComparison)
{
    QTemporaryDir dir;
    const QString older = dir.filePath(QStringLiteral("old")), newer = dir.filePath(QStringLiteral("new"));
    write(older, "x");
    write(newer, "x");
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The time is moved to 2001 because two files written one after the other can end up with the
    // same time. Setting it needs an open file.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    f.close();
    // The answer is true when the first file is the later one, the reverse of what the name
    // suggests. A file compared with itself gives false, and a missing second file gives true.
    EXPECT_TRUE(GFileSystem::isFileEarlier(newer, older, 2));
    EXPECT_FALSE(GFileSystem::isFileEarlier(older, newer, 2));
    EXPECT_FALSE(GFileSystem::isFileEarlier(newer, newer, 2));
    EXPECT_TRUE(GFileSystem::isFileEarlier(newer, dir.filePath(QStringLiteral("none")), 2));
}

TEST(GFileSystemFolders, ListingsKeepFilesAndFoldersApart)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("b.ini")), "x");
    write(dir.filePath(QStringLiteral("a.rtf")), "x");
    write(dir.filePath(QStringLiteral(".hidden")), "x");
    write(dir.filePath(QStringLiteral("Acme/Acme.ini")), "x");
    write(dir.filePath(QStringLiteral("Zeta/z")), "x");
    write(dir.filePath(QStringLiteral(".trash/z")), "x");
    // Keeps the order of the set, so the comparisons below also check that names come out sorted.
    auto items = [](const std::shared_ptr<CSet>& set) {
        QStringList out;
        for (const QVariant& v : GVariant::elements(set->Items()))
            out << v.toString();
        return out;
    };
    EXPECT_EQ(items(GFileSystem::getFiles(dir.path(), QString())), (QStringList{"a.rtf", "b.ini"}));
    EXPECT_EQ(items(GFileSystem::getFiles(dir.path(), QStringLiteral("*.*"))), (QStringList{"a.rtf", "b.ini"}));
    // Capitals in the pattern make no difference, nor does a closing slash on the folder.
    EXPECT_EQ(items(GFileSystem::getFiles(dir.path() + QLatin1Char('/'), QStringLiteral("*.INI"))), QStringList{"b.ini"});
    EXPECT_EQ(items(GFileSystem::getFolders(dir.path(), QString())), (QStringList{"Acme", "Zeta"}));
    EXPECT_EQ(items(GFileSystem::getFullPathFolders(dir.path(), QStringLiteral("A*"))),
              QStringList{dir.path() + QStringLiteral("/Acme")});
    // A folder that is not there gives an empty set and not a null pointer, so callers can go
    // straight to Count().
    EXPECT_EQ(GFileSystem::getFolders(dir.filePath(QStringLiteral("none")), QString())->Count(), 0);
}

TEST(GFileSystemFiles, DatesAreCalendarDaysOrNever)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("f"));
    write(p, "x");
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Half past eleven at night in UTC is already 5 March in zones to the east. The expected
    // 20200304 needs the day to be taken in UTC or in a zone where it is still the 4th.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 3, 4), QTime(23, 30), Qt::UTC), QFileDevice::FileModificationTime));
    f.close();
    const auto written = GFileSystem::LastWriteDate(p);
    ASSERT_TRUE(written);
    EXPECT_FALSE(written->IsNever());
    EXPECT_EQ(written->ISODateFormat(), QStringLiteral("20200304"));
    EXPECT_FALSE(GFileSystem::CreationDate(p)->IsNever());
    // The missing file still gives a result that can be dereferenced; its date simply says never.
    EXPECT_TRUE(GFileSystem::LastAccessDate(dir.filePath(QStringLiteral("none")))->IsNever());
}
