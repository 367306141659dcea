// A dispatch's stored files without any window: its ini written and read back
// through the model alone, a missing one, and names that must not become paths.
#include "model/dispatches/CDispatchIniPersister.h"
#include "model/dispatches/CDispatchRecord.h"
#include "model/dispatches/GDispatchFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks that a dispatch record comes back unchanged from its ini file, that a missing one is
// reported without harm, and that a refused name touches no file. Each test runs on its own
// temporary folder, made with the fixture and removed with it, so no test depends on another. A
// record goes out through GDispatchFiles, comes back into a second record, and the two are
// compared field by field or as raw bytes. The tests create the dispatch's own folder before a
// write that has to succeed.
class DispatchFiles : public ::testing::Test {
protected:
    // The dispatches folder sits one level down, so that a name climbing out of
    // it would land in a folder the test still sees.
    QTemporaryDir dir;
    // The closing slash matters: the tests append a dispatch name straight to this text to build
    // the paths they expect.
    QString root() const { return dir.path() + QStringLiteral("/Dispatches/"); }
    // A failed assertion here keeps the test body from running, so no test starts without its
    // dispatches folder.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(root())); }

    // Every file below the temporary folder, relative to it.
    QStringList everyFile() const
    {
        QStringList files;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(dir.path()).relativeFilePath(it.next());
        // QDirIterator promises no order, so two listings of the same files could differ without
        // the sort.
        files.sort();
        return files;
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        // The marker keeps a file that can't be opened apart from an empty one, which gives no
        // bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// Gives the fields distinct values, so that two of them swapped on the way to the ini or back
// would show up in the comparison.
CDispatchRecord fullRecord(const QString& name)
{
    CDispatchRecord r;
    r.name = name;
    r.type = dtDirectSolicitation;
    r.createDate = QStringLiteral("20240101");
    r.printDate = QStringLiteral("20240102");
    r.emailLog = QStringLiteral("^rrrhh@acme.es^d20240103,");
    r.labelId = 3;
    r.referenceCode = QStringLiteral("R-17");
    // The equals sign, semicolon and brackets have a meaning of their own in ini files, and the
    // accented letter tests the encoding; the title must come back with them intact.
    r.jobTitle = QStringLiteral("Analista = jefe; [sección]");
    r.companyName = QStringLiteral("Acme O'Brien & Hijos");
    // The text holds a single backslash before "par", which has to survive as it is.
    r.address = QStringLiteral("Calle Mayor 1\\par 28013 Madrid");
    r.contactName = QStringLiteral("Laura Gómez");
    // Set to an empty text on purpose, which is not the same as leaving the field unset.
    r.contactPosition = QString();
    r.themeKey = QStringLiteral("27n541");
    r.dataSelection = QStringLiteral("10:1,52:2,");
    return r;
}

// Uses EXPECT rather than ASSERT, so one run reports each field that differs. A field added to the
// record needs a line here and a value in fullRecord, or its loss goes unnoticed.
void expectSameRecord(const CDispatchRecord& a, const CDispatchRecord& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.createDate, b.createDate);
    EXPECT_EQ(a.printDate, b.printDate);
    EXPECT_EQ(a.emailLog, b.emailLog);
    EXPECT_EQ(a.labelId, b.labelId);
    EXPECT_EQ(a.referenceCode, b.referenceCode);
    EXPECT_EQ(a.jobTitle, b.jobTitle);
    EXPECT_EQ(a.companyName, b.companyName);
    EXPECT_EQ(a.address, b.address);
    EXPECT_EQ(a.contactName, b.contactName);
    EXPECT_EQ(a.contactPosition, b.contactPosition);
    EXPECT_EQ(a.themeKey, b.themeKey);
    EXPECT_EQ(a.dataSelection, b.dataSelection);
}

} // namespace

TEST_F(DispatchFiles, ARecordWrittenReadsBackEqualAndAGivenStateIsWrittenAgainByteForByte)
{
    const CDispatchRecord written = fullRecord(QStringLiteral("Acme"));
    ASSERT_TRUE(QDir().mkpath(GDispatchFiles::folder(root(), written.name)));
    ASSERT_TRUE(GDispatchFiles::write(root(), written));
    const QString ini = root() + QStringLiteral("Acme/Acme.ini");
    EXPECT_EQ(GDispatchFiles::iniPath(root(), QStringLiteral("Acme")), ini);

    CDispatchRecord read;
    ASSERT_TRUE(GDispatchFiles::read(root(), QStringLiteral("Acme"), read));
    expectSameRecord(read, written);
    EXPECT_EQ(CDispatchIniPersister::state(read), CDispatchIniPersister::state(written));

    // The bytes must be taken before the second write, which goes to the same path because the
    // record read back is also named Acme.
    const QByteArray first = bytesOf(ini);
    ASSERT_TRUE(GDispatchFiles::write(root(), read));
    EXPECT_EQ(bytesOf(ini), first);
}

TEST_F(DispatchFiles, TextsNeverSetLeaveNoKeyAndReadBackAsEmptyTexts)
{
    CDispatchRecord written;
    written.name = QStringLiteral("Acme");
    written.type = dtAnswerToPost;
    written.companyName = QStringLiteral("Acme");
    ASSERT_TRUE(QDir().mkpath(GDispatchFiles::folder(root(), written.name)));
    ASSERT_TRUE(GDispatchFiles::write(root(), written));
    const QByteArray ini = bytesOf(GDispatchFiles::iniPath(root(), written.name));
    // Looks at the raw bytes, so the carriage return and line feed are part of what is checked.
    EXPECT_TRUE(ini.contains("companyName=Acme\r\n")) << ini.constData();
    // The search covers the whole ini, values included, so the texts set above must not contain
    // these words: a company called "Presenta" would match "sent".
    for (const char* key : {"jobTitle", "refCode", "printed", "theme", "sent", "dataSelection"})
        EXPECT_FALSE(ini.contains(key)) << key;

    CDispatchRecord read;
    ASSERT_TRUE(GDispatchFiles::read(root(), written.name, read));
    EXPECT_EQ(read.type, dtAnswerToPost);
    // Expects a text that is present and empty; an optional without a value would not compare
    // equal.
    EXPECT_EQ(read.jobTitle, std::optional<QString>(QString()));
    EXPECT_EQ(read.companyName, std::optional<QString>(QStringLiteral("Acme")));
}

TEST_F(DispatchFiles, AMissingDispatchReadsNothingAndLeavesTheRecordAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("Empty")));
    // "Nowhere" has no folder at all, while "Empty" has a folder with no ini in it.
    for (const char* name : {"Nowhere", "Empty"}) {
        SCOPED_TRACE(name);
        // Starts from a filled record, so a failed read that cleared or changed a field would be
        // caught.
        CDispatchRecord record = fullRecord(QStringLiteral("Before"));
        EXPECT_FALSE(GDispatchFiles::read(root(), QString::fromUtf8(name), record));
        expectSameRecord(record, fullRecord(QStringLiteral("Before")));
    }
}

TEST_F(DispatchFiles, ANameThatIsNoPlainFolderNameGetsNoPathAndNothingIsWrittenOrRead)
{
    // A real dispatch beside, which the refused names would otherwise reach.
    ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("Acme")));
    ASSERT_TRUE(GDispatchFiles::write(root(), fullRecord(QStringLiteral("Acme"))));
    const QStringList before = everyFile();
    // "Acme/../Acme" leads back to the real dispatch's folder, so a name is refused for its form
    // and not for where it ends up.
    const QString refused[] = {QString(),
                               QStringLiteral("."),
                               QStringLiteral(".."),
                               QStringLiteral("../Acme"),
                               QStringLiteral("Acme/../Acme"),
                               QStringLiteral("a/b"),
                               QStringLiteral("a\\b"),
                               QStringLiteral("/tmp"),
                               QStringLiteral("C:"),
                               QStringLiteral("tab\there"),
                               QStringLiteral("ends."),
                               QStringLiteral(" leading"),
                               QStringLiteral("CON")};
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(GDispatchFiles::folder(root(), name).isEmpty());
        EXPECT_TRUE(GDispatchFiles::iniPath(root(), name).isEmpty());
        EXPECT_TRUE(GDispatchFiles::resumePath(root(), name).isEmpty());
        EXPECT_TRUE(GDispatchFiles::coverPath(root(), name).isEmpty());
        // The name to refuse travels inside the record here, whereas the other calls take it as an
        // argument.
        EXPECT_FALSE(GDispatchFiles::write(root(), fullRecord(name)));
        CDispatchRecord record;
        EXPECT_FALSE(GDispatchFiles::read(root(), name, record));
        EXPECT_TRUE(record.name.isEmpty());
    }
    // Compared after the loop, so a file added or removed under any refused name shows up, even
    // one above the dispatches folder.
    EXPECT_EQ(everyFile(), before);
    // Names with dots inside and non-ASCII letters stay plain names.
    EXPECT_EQ(GDispatchFiles::coverPath(root(), QStringLiteral("Acme v1.2 Ibérica")),
              root() + QStringLiteral("Acme v1.2 Ibérica/Acme v1.2 Ibérica_cover.rtf"));
}
