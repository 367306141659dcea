/*
 * Drives CRarArchive, and ArchiveFile directly, over RAR, zip and tar archives, built on the spot
 * in a temporary folder except for one taken from the built-in resources. Member lists go into
 * writeRar or writeWithLibarchive, or raw bytes into streamedZip; a test then hands the file to
 * Create and asks for names, texts or extracted files. A failing File call gives an empty text
 * plus a report, so a ReportRecorder has to be alive before it. An archive created with true as
 * second argument deletes its file when destroyed, which is why some tests put it in a block of
 * its own.
 */
#include "core/GString.h"
#include "platform/archive/ArchiveFile.h"
#include "services/CRarArchive.h"
#include "core/CResourceStream.h"

#include "TestFiles.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

// One entry of an archive to be made. data counts only for a File and linkTarget only for a Link;
// writeRar looks at name and data alone, so folders and links need writeWithLibarchive.
struct Member {
    QString name;
    QByteArray data;
    enum Kind { File, Folder, Link } kind = File;
    QString linkTarget = QString();
};

// An archive written by libarchive: "zip" or "tar".
bool writeWithLibarchive(const QString& path, const char* format, const std::vector<Member>& members)
{
    archive* a = archive_write_new();
    archive_write_set_format_by_name(a, format);
    if (archive_write_open_filename(a, QFile::encodeName(path).constData()) != ARCHIVE_OK)
        return false;
    for (const Member& m : members) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, m.name.toUtf8().constData());
        if (m.kind == Member::Folder) {
            archive_entry_set_filetype(e, AE_IFDIR);
            archive_entry_set_perm(e, 0755);
        } else if (m.kind == Member::Link) {
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_perm(e, 0777);
            archive_entry_set_symlink_utf8(e, m.linkTarget.toUtf8().constData());
        } else {
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, 0644);
            archive_entry_set_size(e, m.data.size());
        }
        archive_write_header(a, e);
        if (m.kind == Member::File)
            archive_write_data(a, m.data.constData(), static_cast<size_t>(m.data.size()));
        archive_entry_free(e);
    }
    // Closing writes what ends the file, such as the zip's central directory, so the archive is
    // whole only from here on and this result is the one returned.
    const bool ok = archive_write_close(a) == ARCHIVE_OK;
    archive_write_free(a);
    return ok;
}

// A RAR archive written by the build's own writer from files made in a scratch folder.
bool writeRar(const QString& path, const std::vector<Member>& members)
{
    QTemporaryDir source;
    QStringList arguments{path, source.path()};
    for (const Member& m : members) {
        const QString file = source.filePath(m.name);
        if (!TestFiles::write(file, m.data))
            return false;
        arguments << file;
    }
    return QProcess::execute(QStringLiteral(BM_RARWRITER), arguments) == 0;
}

// Every byte value once, 0x00 to 0xFF, so 256 bytes: a reader or writer that stops at a zero byte
// or converts line ends changes the result.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

// Covers names with accents, double spaces, a folder and non-Latin letters, and contents that are
// empty, binary or end in CRLF. Keep the list sorted by character code, capitals before small
// letters: the writer stores in name order and the tests compare with this order. The first entry
// is also the member whose header is damaged further down.
const std::vector<Member> kThemeLike = {
    {QStringLiteral("Centrado expandido_normal_cv.pft"), "'(doc',v10,')'\r\n"},
    {QStringLiteral("Escuadra con fechas a los márgenes_cover.pft"), "Carta: ñandú\n"},
    {QStringLiteral("Horizontal condensado  con fechas destacadas_cover.pft"), ""},
    {QStringLiteral("binario/todos.bin"), allBytes()},
    {QStringLiteral("日本語.pft"), "wide names\n"},
};

// Each test gets a new folder, removed with everything in it when the test ends. path only joins
// the name; it creates nothing.
struct ArchiveFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

// Lists files as sorted relative paths, hidden ones included. Linked folders are not entered, as
// FollowSymlinks is not set, and are not listed either since they count as folders; a test for
// links must look at them separately.
QStringList filesBelow(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

TEST_F(ArchiveFixture, ReadsTheRarArchivesOfItsOwnWriter)
{
    const QString rar = path(QStringLiteral("temas.rar"));
    ASSERT_TRUE(writeRar(rar, kThemeLike));
    CRarArchive archive;
    archive.Create(rar, false);
    const auto names = archive.Files();
    ASSERT_TRUE(names.has_value());
    // In name order, as the writer stores them, "/" between folders.
    EXPECT_EQ(*names, (QStringList{QStringLiteral("Centrado expandido_normal_cv.pft"),
                                   QStringLiteral("Escuadra con fechas a los márgenes_cover.pft"),
                                   QStringLiteral("Horizontal condensado  con fechas destacadas_cover.pft"),
                                   QStringLiteral("binario/todos.bin"), QStringLiteral("日本語.pft")}));
    EXPECT_EQ(archive.File(QStringLiteral("Centrado expandido_normal_cv.pft")), QStringLiteral("'(doc',v10,')'\r\n"));
    EXPECT_EQ(archive.File(QStringLiteral("Escuadra con fechas a los márgenes_cover.pft")),
              QStringLiteral("Carta: ñandú\n"));
    EXPECT_EQ(archive.File(QStringLiteral("日本語.pft")), QStringLiteral("wide names\n"));
    // A backslash in the asked name finds the member stored with a slash. Only the length is
    // compared, as the bytes from 0x80 up are no valid UTF-8 text; the exact bytes are checked on
    // the extracted file below.
    EXPECT_EQ(archive.File(QStringLiteral("binario\\todos.bin")).size(), 256);

    archive.Extract(path(QStringLiteral("fuera")));
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("fuera/binario/todos.bin"))), allBytes());
    EXPECT_EQ(TestFiles::read(path(QStringLiteral("fuera/Horizontal condensado  con fechas destacadas_cover.pft"))),
              QByteArray());

    // The classic end-of-archive block closes it (its header CRC included).
    EXPECT_TRUE(TestFiles::read(rar).endsWith(QByteArray::fromHex("c43d7b00400700")));
}

TEST_F(ArchiveFixture, AnotherRarReaderReadsTheWriter)
{
    // python3-rarfile reads RAR archives on its own (stored members need no unrar).
    const QString python = QStringLiteral("/usr/bin/python3");
    // A failing import, or no python at that path, gives a nonzero result and skips the test
    // instead of failing it.
    if (QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import rarfile")}) != 0)
        GTEST_SKIP() << "python3-rarfile is not installed";
    const QString rar = path(QStringLiteral("temas.rar"));
    ASSERT_TRUE(writeRar(rar, kThemeLike));
    const QString script = QStringLiteral(
        "import rarfile, sys, hashlib\n"
        "r = rarfile.RarFile(sys.argv[1])\n"
        "for i in r.infolist():\n"
        "    print(i.filename, hashlib.sha1(r.read(i)).hexdigest(), sep='|')\n");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, rar});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList expected;
    for (const Member& m : kThemeLike)
        expected << m.name + QLatin1Char('|')
                + QString::fromLatin1(QCryptographicHash::hash(m.data, QCryptographicHash::Sha1).toHex());
    // Both sides list the members in the same order because kThemeLike is already sorted by name.
    // SkipEmptyParts drops the empty piece after the last line end.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

TEST_F(ArchiveFixture, TheBuiltInThemesArchiveIsRarAndHoldsTheThemes)
{
    const QByteArray resource = GString::rcBytes(581, QStringLiteral("THEMES"));
    // The length is given because the marker ends in a zero byte, which a plain literal would
    // lose.
    ASSERT_TRUE(resource.startsWith(QByteArray("Rar!\x1a\x07\x00", 7)));
    // As the theme code uses it: written out by a resource stream, read, deleted.
    const QString rar = path(QStringLiteral("cfrm.rar"));
    CResourceStream stream;
    stream.Create(581, QStringLiteral("THEMES"));
    ASSERT_TRUE(stream.dumpToFile(rar, false));
    EXPECT_EQ(TestFiles::read(rar), resource);
    {
        // In a block of its own so that the archive is destroyed, and with it the file, before the
        // check that the file is gone.
        CRarArchive archive;
        archive.Create(rar, true);
        const QString sample = QStringLiteral("Clásico condensado con fechas a los márgenes_normal_cv.pft");
        EXPECT_TRUE(archive.Files().value_or(QStringList()).contains(sample));
        const QByteArray source = TestFiles::read(QStringLiteral(BM_SOURCE_DIR "/resources/themes/") + sample);
        EXPECT_EQ(archive.File(sample), QString::fromUtf8(source));
    }
    EXPECT_FALSE(QFileInfo::exists(rar));
}

TEST_F(ArchiveFixture, ReadsZipAndTarArchives)
{
    // Stored as b, A, carpeta/c: neither this order nor its reverse is the expected one, so the
    // listing has to come out sorted.
    const std::vector<Member> members = {
        {QStringLiteral("b.pft"), "b"},
        {QStringLiteral("A.pft"), "a"},
        {QStringLiteral("carpeta/c.pft"), "ç"},
    };
    for (const char* format : {"zip", "pax", "gnutar"}) {
        const QString file = path(QStringLiteral("a.") + QLatin1String(format));
        ASSERT_TRUE(writeWithLibarchive(file, format, members)) << format;
        CRarArchive archive;
        archive.Create(file, false);
        // Descending, letter case aside.
        EXPECT_EQ(archive.FilesAsString(), QStringLiteral("carpeta/c.pft\r\nb.pft\r\nA.pft")) << format;
        EXPECT_EQ(archive.File(QStringLiteral("carpeta/c.pft")), QStringLiteral("ç")) << format;
    }
}

TEST_F(ArchiveFixture, ReadingAMemberLeavesNothingBehind)
{
    const QString rar = path(QStringLiteral("temas.rar"));
    ASSERT_TRUE(writeRar(rar, kThemeLike));
    // Becomes the current folder, so a temporary file written there by a relative name would show
    // up in filesBelow.
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    CRarArchive archive;
    archive.Create(rar, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(archive.File(QStringLiteral("Centrado expandido_normal_cv.pft")), QStringLiteral("'(doc',v10,')'\r\n"));
    EXPECT_TRUE(filesBelow(work.path()).isEmpty());
    // The current folder belongs to the whole process, so it must be put back before work is
    // removed. Only EXPECT checks stand between the change and this line: a failing ASSERT would
    // return and leave later tests in a deleted folder.
    QDir::setCurrent(before);
}

TEST_F(ArchiveFixture, ReportsMissingMembersAndUnreadableArchives)
{
    const QString rar = path(QStringLiteral("temas.rar"));
    ASSERT_TRUE(writeRar(rar, kThemeLike));
    // The first member's header damaged: its CRC no longer matches.
    const QString junk = path(QStringLiteral("junk.rar"));
    QByteArray damaged = TestFiles::read(rar);
    // 7 bytes of marker and 13 of archive header come first, so index 60 lies 40 bytes into the
    // first member's header, past its 32 fixed bytes and in the name. XOR with 0x55 is sure to
    // change the byte, whatever it was.
    damaged[7 + 13 + 40] = static_cast<char>(damaged[7 + 13 + 40] ^ 0x55);
    TestFiles::write(junk, damaged);
    struct Case { QString archive; QString member; qint32 number; QString description; };
    // The first name differs from a stored one only in its small c, so names are matched with
    // letter case. The numbers have the top bit set and are negative as qint32: 0x80040000 is
    // -2147221504.
    const Case cases[] = {
        {rar, QStringLiteral("centrado expandido_normal_cv.pft"), qint32(0x80040000), QStringLiteral("File not found in archive")},
        {path(QStringLiteral("no-such.rar")), QStringLiteral("a"), qint32(0x80040001), QStringLiteral("Unable to open archive")},
        {junk, QStringLiteral("a"), qint32(0x80040003), QStringLiteral("RARReadHeader returned")},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that the count of one report is about this case alone.
        TestSupport::ReportRecorder recorder;
        CRarArchive archive;
        archive.Create(c.archive, false);
        EXPECT_EQ(archive.File(c.member), QString()) << c.member.toStdString();
        ASSERT_EQ(recorder.reports().size(), 1u) << c.member.toStdString();
        SCOPED_TRACE(c.member.toStdString());
        EXPECT_EQ(recorder.reports()[0].module, QStringLiteral("CRarArchive"));
        EXPECT_EQ(recorder.reports()[0].procedure, QStringLiteral("File"));
        EXPECT_EQ(recorder.reports()[0].number, c.number);
        EXPECT_TRUE(recorder.reports()[0].description.startsWith(c.description))
            << recorder.reports()[0].description.toStdString();
    }

    TestSupport::ReportRecorder recorder;
    CRarArchive missing;
    missing.Create(path(QStringLiteral("no-such.rar")), false);
    // Files tells failure by an empty optional and reports nothing, while FilesAsString gives an
    // empty text and does report. The silent call has to come first, as both share the recorder.
    EXPECT_FALSE(missing.Files().has_value());
    EXPECT_TRUE(recorder.reports().empty());
    EXPECT_EQ(missing.FilesAsString(), QString());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CRarArchive"), QStringLiteral("FilesAsString")));
}

TEST_F(ArchiveFixture, ExtractRefusesMembersThatWouldLandOutside)
{
    const QString out = path(QStringLiteral("out"));
    // out must exist before the link is made in it. Its parent is dir, where a member climbing one
    // level up would land, so the checks look there.
    QDir().mkpath(out);
    // A link already inside the folder, leading out of it.
    ASSERT_TRUE(QFile::link(dir.path(), out + QStringLiteral("/puerta")));
    // Two good members and five to refuse: two climb out with .., one has an absolute path, one is
    // itself a link, one goes through puerta. sub/../../fuera2.txt first cancels sub and then
    // leaves out.
    const std::vector<Member> members = {
        {QStringLiteral("bueno.pft"), "ok"},
        {QStringLiteral("sub/otro.pft"), "ok2"},
        {QStringLiteral("../fuera.txt"), "evil"},
        {QStringLiteral("sub/../../fuera2.txt"), "evil"},
        {dir.path() + QStringLiteral("/absoluto.txt"), "evil"},
        {QStringLiteral("enlace"), {}, Member::Link, dir.path()},
        {QStringLiteral("puerta/porlapuerta.txt"), "evil"},
    };
    // The second round meets the files left by the first; finding them there adds no report, as
    // the count stays at five.
    for (const char* format : {"zip", "pax"}) {
        const QString file = path(QStringLiteral("malo.") + QLatin1String(format));
        ASSERT_TRUE(writeWithLibarchive(file, format, members)) << format;
        TestSupport::ReportRecorder recorder;
        CRarArchive archive;
        archive.Create(file, false);
        archive.Extract(out);
        EXPECT_EQ(filesBelow(out), (QStringList{QStringLiteral("bueno.pft"), QStringLiteral("sub/otro.pft")})) << format;
        EXPECT_EQ(TestFiles::read(out + QStringLiteral("/sub/otro.pft")), QByteArray("ok2"));
        for (const char* outside : {"fuera.txt", "fuera2.txt", "absoluto.txt", "porlapuerta.txt"})
            EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(outside)))) << format << outside;
        // Checked apart because enlace would point to a folder, which filesBelow does not list.
        EXPECT_FALSE(QFileInfo(out + QStringLiteral("/enlace")).isSymLink()) << format;
        EXPECT_EQ(recorder.reports().size(), 5u) << format;
        EXPECT_TRUE(recorder.hasReport(QStringLiteral("CRarArchive"), QStringLiteral("Extract")));
    }
}

// A small zip can hold a member of gigabytes of zeros: past the size limit it is
// refused, neither held in memory nor written out.
TEST_F(ArchiveFixture, MembersPastTheSizeLimitAreRefused)
{
    const std::vector<Member> members = {
        {QStringLiteral("pequeño.pft"), "ok"},
        {QStringLiteral("bomba.txt"), QByteArray(qsizetype(ArchiveFile::MaxMemberSize + 1), '\0')},
        {QStringLiteral("justo.txt"), QByteArray(qsizetype(ArchiveFile::MaxMemberSize), '\0')},
    };
    const QString file = path(QStringLiteral("bomba.zip"));
    ASSERT_TRUE(writeWithLibarchive(file, "zip", members));
    ASSERT_LT(QFileInfo(file).size(), ArchiveFile::MaxMemberSize / 100);

    {
        ArchiveFile reader(file);
        ASSERT_EQ(reader.readHeader(), 0);
        ASSERT_EQ(reader.skip(), 0);
        ASSERT_EQ(reader.readHeader(), 0);
        // Filled beforehand so that the check below proves a refused read empties the buffer.
        QByteArray contents("stale");
        EXPECT_EQ(reader.read(contents), ArchiveFile::TooLarge);
        EXPECT_TRUE(contents.isEmpty());
        EXPECT_TRUE(reader.errorText().contains(QLatin1String("larger than")));
    }
    TestSupport::ReportRecorder recorder;
    CRarArchive archive;
    archive.Create(file, false);
    EXPECT_EQ(archive.File(QStringLiteral("bomba.txt")), QString());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CRarArchive"), QStringLiteral("extractCurrentFileToString")));
    EXPECT_EQ(archive.File(QStringLiteral("pequeño.pft")), QStringLiteral("ok"));

    const QString out = path(QStringLiteral("out"));
    archive.Extract(out);
    // justo.txt, stored after the refused member, is not written either, although a member of that
    // size comes out when it is alone in its archive, as the next test shows.
    EXPECT_EQ(filesBelow(out), QStringList{QStringLiteral("pequeño.pft")});
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CRarArchive"), QStringLiteral("Extract")));
}

// Members are written out in chunks; one at the limit still comes out whole.
TEST_F(ArchiveFixture, ExtractWritesAMemberAtTheLimitWhole)
{
    // Exactly MaxMemberSize bytes, so a lost last chunk or a limit that excludes its own value
    // shows up as a shorter or missing file.
    const QByteArray big(qsizetype(ArchiveFile::MaxMemberSize), 'z');
    const QString file = path(QStringLiteral("grande.zip"));
    ASSERT_TRUE(writeWithLibarchive(file, "zip", {{QStringLiteral("grande.txt"), big}}));
    CRarArchive archive;
    archive.Create(file, false);
    const QString out = path(QStringLiteral("out"));
    archive.Extract(out);
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/grande.txt")).size(), big.size());
}

TEST_F(ArchiveFixture, DeletesItsArchiveOnReleaseOnlyWhenAsked)
{
    const QString kept = path(QStringLiteral("kept.rar"));
    const QString dropped = path(QStringLiteral("dropped.rar"));
    ASSERT_TRUE(writeRar(kept, kThemeLike));
    ASSERT_TRUE(QFile::copy(kept, dropped));
    {
        CRarArchive a;
        a.Create(kept, false);
        CRarArchive b;
        b.Create(dropped, true);
        EXPECT_FALSE(b.Files()->isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(dropped));

    // A file already gone cannot be deleted: reported, as a delete of a missing file is.
    TestSupport::ReportRecorder recorder;
    {
        // The report comes from c's destruction at the end of this block, so the recorder is
        // declared outside it and outlives c.
        CRarArchive c;
        c.Create(dropped, true);
    }
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CRarArchive"), QStringLiteral("Class_Terminate")));
}

namespace {

// Appends the low bytes of value, lowest first: 0x04034b50 with 4 gives 50 4b 03 04. bytes may be
// 4 at most, as a shift by 32 or more is undefined for a quint32.
void putLe(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A zip written as a stream (no central directory, sizes after the data): no
// header tells the member's size before it is inflated.
QByteArray streamedZip(const QString& name, const QByteArray& data)
{
    const QByteArray zlib = qCompress(data, 9);
    // qCompress puts a 4-byte length before a zlib stream, while a zip holds the bare deflate
    // data: of 100 bytes, the 90 from offset 6 on are kept.
    const QByteArray deflated = zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4); // length, zlib head and tail off
    const QByteArray fileName = name.toUtf8();
    QByteArray zip;
    putLe(zip, 0x04034b50, 4);
    putLe(zip, 20, 2);     // version needed
    putLe(zip, 0x0008, 2); // sizes follow the data
    putLe(zip, 8, 2);      // deflated
    putLe(zip, 0, 4);      // time and date
    putLe(zip, 0, 4);      // CRC, compressed and full size: later
    putLe(zip, 0, 4);
    putLe(zip, 0, 4);
    putLe(zip, quint32(fileName.size()), 2);
    putLe(zip, 0, 2);
    zip += fileName + deflated;
    putLe(zip, 0x08074b50, 4);
    // Zero stands here whatever the data, so this zip suits only members past the limit, whose
    // reading stops before the check.
    putLe(zip, 0, 4); // CRC: looked at only after the last byte
    putLe(zip, quint32(deflated.size()), 4);
    putLe(zip, quint32(data.size()), 4);
    return zip;
}

} // namespace

// A member past the limit is refused once and stays refused: a second read
// inflates nothing more and never hands out the rest as if it were the member.
// One whose header gives its size is refused before anything is inflated.
TEST_F(ArchiveFixture, AMemberPastTheLimitIsRefusedOnceAndForAll)
{
    // 1 MiB past the limit, so data is still left after the point of refusal for a second read to
    // hand out by mistake.
    const QByteArray zeros(qsizetype(ArchiveFile::MaxMemberSize + (1 << 20)), '\0');
    const QString streamed = path(QStringLiteral("stream.zip"));
    ASSERT_TRUE(TestFiles::write(streamed, streamedZip(QStringLiteral("cero.bin"), zeros)));
    const QString sized = path(QStringLiteral("sized.zip"));
    ASSERT_TRUE(writeWithLibarchive(sized, "zip", {{QStringLiteral("cero.bin"), zeros}}));

    // The same member twice: for streamed the limit is found only while inflating, for sized from
    // the header.
    for (const QString& file : {streamed, sized}) {
        SCOPED_TRACE(file.toStdString());
        ArchiveFile reader(file);
        ASSERT_EQ(reader.openResult(), 0);
        ASSERT_EQ(reader.readHeader(), 0);
        EXPECT_EQ(reader.memberName(), QStringLiteral("cero.bin"));
        // The first read makes the refusal and the next two must repeat it rather than go on from
        // where inflating stopped.
        for (int attempt = 0; attempt < 3; ++attempt) {
            QByteArray contents("stale");
            EXPECT_EQ(reader.read(contents), ArchiveFile::TooLarge) << attempt;
            EXPECT_TRUE(contents.isEmpty()) << attempt;
        }
        QByteArray copied;
        QBuffer out(&copied);
        out.open(QIODevice::WriteOnly);
        EXPECT_EQ(reader.readTo(out), ArchiveFile::TooLarge);
        EXPECT_TRUE(copied.isEmpty());
    }

    // Sized in its header: nothing is copied out before the refusal.
    ArchiveFile reader(sized);
    // A new reader, on which no read has been refused yet, so readTo itself has to decide from the
    // size in the header.
    ASSERT_EQ(reader.readHeader(), 0);
    QByteArray copied;
    QBuffer out(&copied);
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(reader.readTo(out), ArchiveFile::TooLarge);
    EXPECT_EQ(copied.size(), 0);
}
