/*
 * Checks the binary layout of written files byte by byte and reads values back. Values lie one
 * after another without type marks, so they must be read in the order and with the kinds in which
 * they were written. Writers live in an inner block, so that they are gone before the file is
 * opened again. Failures do not throw in these tests: they show in the result of Close, in default
 * values from the reads and in the recorder.
 */
#include "ReportRecorder.h"

#include "core/CDeserializer.h"
#include "core/CSerializer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

// A file that cannot be opened gives the same empty array as a file without content.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CSerializer, WritesTheGoldenBytesAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.bin"));
    {
        CSerializer s;
        s.Create(path);
        s.putLong(7);
        s.PutString(QStringLiteral("x"));
        s.putSingle(2.5f);
        EXPECT_TRUE(s.Close());
    }
    // Little-endian fields: the 32-bit 7, the text length 1, the byte 78 for "x", and 2.5 as a
    // 32-bit float, 0x40200000 with its lowest byte first.
    EXPECT_EQ(contents(path), QByteArray::fromHex("07000000" "01000000" "78" "00002040"));

    CDeserializer d;
    d.Create(path);
    EXPECT_EQ(d.getLong(), 7);
    EXPECT_EQ(d.GetString(), QStringLiteral("x"));
    EXPECT_EQ(d.getSingle(), 2.5f);
}

// put is a plain function pointer, so the lambdas in the table cannot capture anything.
struct ValueCase {
    const char* what;
    void (*put)(CSerializer&);
    const char* hex;
};

TEST(CSerializer, LaysOutEachValue)
{
    // A text is a four-byte character count followed by one byte per character: "ñ€" has count 2
    // and the bytes f1 and 80, not UTF-8. The number -2 is stored in two's complement.
    const ValueCase cases[] = {
        {"empty text", [](CSerializer& s) { s.PutString(QString()); }, "00000000"},
        {"abc", [](CSerializer& s) { s.PutString(QStringLiteral("abc")); }, "03000000616263"},
        {"ñ€", [](CSerializer& s) { s.PutString(QStringLiteral("ñ€")); }, "02000000f180"},
        {"-2", [](CSerializer& s) { s.putLong(-2); }, "feffffff"},
        {"1.0", [](CSerializer& s) { s.putSingle(1.0f); }, "0000803f"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        // The label doubles as the file name, so labels must differ and contain no path separator.
        const QString path = dir.filePath(QString::fromUtf8(c.what));
        {
            // Close is not called here; leaving the block must be enough to bring the bytes into
            // the file.
            CSerializer s;
            s.Create(path);
            c.put(s);
        }
        EXPECT_EQ(contents(path).toHex(), QByteArray(c.hex)) << c.what;
    }
}

// The empty text in the middle must use up its length field and nothing more, or the third text
// would be misread. U+4E2D has no byte in the file's character set and comes back as a question
// mark, so it is lost for good.
TEST(CSerializer, TextsRoundTripWithTheSubstituteForForeignCharacters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.bin"));
    {
        CSerializer s;
        s.Create(path);
        s.PutString(QStringLiteral("abc"));
        s.PutString(QString());
        s.PutString(QStringLiteral("a\u4E2Db"));
    }
    CDeserializer d;
    d.Create(path);
    EXPECT_EQ(d.GetString(), QStringLiteral("abc"));
    EXPECT_EQ(d.GetString(), QString());
    EXPECT_EQ(d.GetString(), QStringLiteral("a?b"));
}

TEST(CSerializer, WritingReplacesTheWholeOlderFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.bin"));
    {
        // The old file is longer than the new content: if it were merely overwritten from the
        // start, 60 of the 64 old bytes would remain after the four new ones.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(64, 'z'));
    }
    {
        CSerializer s;
        s.Create(path);
        s.putLong(1);
    }
    EXPECT_EQ(contents(path), QByteArray::fromHex("01000000"));
}

// The missing folders are not created. Create does not stop the caller, so the failure shows in
// Close and in a report for each failed call; the one for PutString is filed under "putString".
TEST(CSerializer, AFileThatCannotBeOpenedFailsEveryWriteAndReportsIt)
{
    ReportRecorder recorder;
    QTemporaryDir dir;
    CSerializer s;
    s.Create(dir.filePath(QStringLiteral("no/such/folder/t.bin")));
    s.putLong(1);
    s.PutString(QStringLiteral("x"));
    EXPECT_FALSE(s.Close());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CSerializer"), QStringLiteral("Create")));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CSerializer"), QStringLiteral("putLong")));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CSerializer"), QStringLiteral("putString")));
}

TEST(CDeserializer, ReadsPastTheEndOrAtABadLengthGiveDefaults)
{
    ReportRecorder recorder;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.bin"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length reads as 0x7fffffff, that is 2147483647, with one byte behind it.
        f.write(QByteArray::fromHex("ffffff7f" "61")); // a length far beyond the file
    }
    CDeserializer d;
    d.Create(path);
    EXPECT_EQ(d.GetString(), QString());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CDeserializer"), QStringLiteral("getString")));
    // The failed read does not return to the start, where the four length bytes would have given
    // 2147483647 here.
    EXPECT_EQ(d.getLong(), 0);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CDeserializer"), QStringLiteral("getLong")));

    recorder.clear();
    CDeserializer missing;
    missing.Create(dir.filePath(QStringLiteral("absent.bin")));
    EXPECT_EQ(missing.getSingle(), 0.0f);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CDeserializer"), QStringLiteral("Create")));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CDeserializer"), QStringLiteral("getSingle")));
}
