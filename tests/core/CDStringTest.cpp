/*
 * Describes a growing text buffer through its public calls: capacity, reading, searching,
 * comparing, converting and file access. Positions count from 1 and end positions are inclusive,
 * which runs through all the reading and searching cases. Operations such as trimming or replacing
 * return a new buffer, while appending, clearing and loading change the buffer itself. Bad ranges
 * give an empty text or false, and some failures also leave an error report, which a recorder
 * catches.
 */
#include "core/CDString.h"

#include "ReportRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
CDString buffer(const QString& text)
{
    CDString b;
    b.append(text);
    return b;
}
} // namespace

// Exactly 4096 characters still fit, and one more multiplies the capacity by four to 16384. A
// single append of 20000 passes over that step and goes on to 65536. Clear drops the capacity back
// to the default along with the text.
TEST(CDString, GrowsFourfoldFromTheDefaultCapacity)
{
    CDString b;
    EXPECT_EQ(b.getCapacity(), 4096);
    b.append(QString(4096, QLatin1Char('x')));
    EXPECT_EQ(b.getCapacity(), 4096);
    b.append(QStringLiteral("y"));
    EXPECT_EQ(b.getCapacity(), 16384);
    EXPECT_EQ(b.Length(), 4097);
    EXPECT_EQ(b.charAt(4097), QStringLiteral("y"));

    CDString big;
    big.append(QString(20000, QLatin1Char('z')));
    EXPECT_EQ(big.getCapacity(), 65536);

    big.Clear();
    EXPECT_EQ(big.getCapacity(), 4096);
    EXPECT_EQ(big.Length(), 0);
    EXPECT_EQ(big.toString(), QString());
}

// A request below the current capacity is ignored, and a larger one is taken as it is, without
// rounding. Later growth multiplies that value: 20000 becomes 80000.
TEST(CDString, SetCapacityOnlyGrows)
{
    CDString b;
    b.setCapacity(100);
    EXPECT_EQ(b.getCapacity(), 4096);
    b.setCapacity(20000);
    EXPECT_EQ(b.getCapacity(), 20000);
    b.append(QString(20001, QLatin1Char('a')));
    EXPECT_EQ(b.getCapacity(), 80000);
}

TEST(CDString, ReadsCharactersAndSubTextsFromPositionOne)
{
    const CDString b = buffer(QStringLiteral("hello"));
    EXPECT_EQ(b.charAt(1), QStringLiteral("h"));
    EXPECT_EQ(b.charAt(0), QString());
    EXPECT_EQ(b.charAt(6), QString());
    // With an end position, both ends are included: 2 to 3 of "hello" is "el". An end past the
    // text is cut back to the last character, but a start of 0 or an end before the start gives an
    // empty text.
    EXPECT_EQ(b.subStringText(2), QStringLiteral("ello"));
    EXPECT_EQ(b.subStringText(2, 3), QStringLiteral("el"));
    EXPECT_EQ(b.subStringText(3, 2), QString());
    EXPECT_EQ(b.subStringText(0, 2), QString());
    EXPECT_EQ(b.subStringText(4, 99), QStringLiteral("lo"));
    EXPECT_EQ(b.subString(2, 3).toString(), QStringLiteral("el"));
}

// Both search directions return the position where the match starts, counted from the front, or
// -1. Letter case matters.
TEST(CDString, SearchesFromPositionOne)
{
    const CDString b = buffer(QStringLiteral("hello"));
    EXPECT_EQ(b.indexOfText(QStringLiteral("l")), 3);
    EXPECT_EQ(b.lastIndexOfText(QStringLiteral("l")), 4);
    EXPECT_EQ(b.indexOfText(QStringLiteral("z")), -1);
    EXPECT_EQ(b.lastIndexOfText(QStringLiteral("z")), -1);
    EXPECT_EQ(b.indexOfText(QStringLiteral("L")), -1);
    EXPECT_EQ(b.indexOf(buffer(QStringLiteral("llo"))), 3);
    EXPECT_EQ(b.lastIndexOf(buffer(QStringLiteral("h"))), 1);
    EXPECT_TRUE(b.startsWithText(QStringLiteral("he")));
    EXPECT_FALSE(b.startsWithText(QStringLiteral("He")));
    EXPECT_TRUE(b.endsWith(buffer(QStringLiteral("llo"))));
    // The text looked for is longer than the buffer, which must give false and not read before its
    // start.
    EXPECT_FALSE(b.endsWithText(QStringLiteral("hello!")));
}

TEST(CDString, ComparesBinaryOrIgnoringCase)
{
    const CDString abc = buffer(QStringLiteral("abc"));
    const CDString ABC = buffer(QStringLiteral("ABC"));
    EXPECT_FALSE(abc.equals(ABC));
    EXPECT_TRUE(abc.equalsIgnoreCase(ABC));
    EXPECT_TRUE(abc.equalsText(QStringLiteral("abc")));
    EXPECT_TRUE(abc.equalsIgnoreCaseText(QStringLiteral("aBc")));
    // The order follows character codes, where "a" (97) comes after "A" (65). The result is -1, 0
    // or 1, not a difference.
    EXPECT_EQ(abc.compareTo(ABC), 1);
    EXPECT_EQ(ABC.compareTo(abc), -1);
    EXPECT_EQ(abc.compareTo(buffer(QStringLiteral("abc"))), 0);
    EXPECT_EQ(abc.compareToIgnoreCase(ABC), 0);
    EXPECT_EQ(abc.compareToIgnoreCase(buffer(QStringLiteral("ABD"))), -1);
}

TEST(CDString, MakesNewBuffersAndLeavesItselfAlone)
{
    const CDString b = buffer(QStringLiteral("  Año\tNuevo  "));
    EXPECT_EQ(b.trim().toString(), QStringLiteral("Año\tNuevo"));
    // Only spaces are trimmed, so a leading tab stays and also protects what follows it.
    EXPECT_EQ(buffer(QStringLiteral("\tx ")).trim().toString(), QStringLiteral("\tx"));
    EXPECT_EQ(b.toUpperCase().toString(), QStringLiteral("  AÑO\tNUEVO  "));
    EXPECT_EQ(b.toLowerCase().toString(), QStringLiteral("  año\tnuevo  "));
    EXPECT_EQ(b.replace(QStringLiteral("o"), QStringLiteral("0")).toString(),
              QStringLiteral("  Añ0\tNuev0  "));
    EXPECT_EQ(b.replace(QStringLiteral("O"), QStringLiteral("0")).toString(), b.toString());
    // An empty search text matches nothing, so the content comes back unchanged.
    EXPECT_EQ(b.replace(QString(), QStringLiteral("-")).toString(), b.toString());
    EXPECT_EQ(b.toString(), QStringLiteral("  Año\tNuevo  "));
}

TEST(CDString, WritesValuesAsText)
{
    EXPECT_EQ(CDString::valueOfBool(true).toString(), QStringLiteral("True"));
    EXPECT_EQ(CDString::valueOfBool(false).toString(), QStringLiteral("False"));
    EXPECT_EQ(CDString::valueOfLong(-1234567).toString(), QStringLiteral("-1234567"));
    EXPECT_EQ(CDString::valueOfInt(-32768).toString(), QStringLiteral("-32768"));
    // The decimal sign depends on the locale, so the expected text is built with QLocale instead
    // of being written out.
    EXPECT_EQ(CDString::valueOfDouble(0.5).toString(), QLocale().toString(0.5));
    EXPECT_EQ(CDString::valueOfSingle(0.1f).toString(), QLocale().toString(0.1));
}

TEST(CDString, GivesWindows1252BytesOfItsContent)
{
    const CDString b = buffer(QStringLiteral("Peña €"));
    // The literal is split after \xF1 because the "a" is itself a hex digit and would be read as
    // part of the escape. The euro sign is the single byte 0x80 in this code page.
    EXPECT_EQ(b.toCharArray(), QByteArray("Pe\xF1" "a \x80"));
    QByteArray dst("untouched");
    EXPECT_TRUE(b.getBytes(3, 4, dst));
    EXPECT_EQ(dst, QByteArray("\xF1" "a"));
    dst = "untouched";
    // The refused ranges are a start of 0, an end before the start and an end of 7 in a text of
    // six characters. In each case the target array keeps its old content.
    EXPECT_FALSE(b.getBytes(0, 2, dst));
    EXPECT_FALSE(b.getBytes(3, 2, dst));
    EXPECT_FALSE(b.getBytes(5, 7, dst));
    EXPECT_EQ(dst, QByteArray("untouched"));
}

TEST(CDString, HashesWindows1252CodesWithoutWrapping)
{
    EXPECT_EQ(CDString().hashCode(), 0.0);
    // Each step multiplies by 31 and adds the character's code: 97 * 961 + 98 * 31 + 99 = 96354.
    // The sum is kept as a floating-point number, so long texts grow without wrapping but lose
    // exactness.
    EXPECT_EQ(buffer(QStringLiteral("abc")).hashCode(), 96354.0);
    EXPECT_EQ(buffer(QStringLiteral("ñ")).hashCode(), 241.0);
    // Far beyond 32 bits: nothing wraps around.
    EXPECT_GT(buffer(QString(20, QLatin1Char('z'))).hashCode(), 1e29);
}

TEST(CDString, MatchesRegionsAndRefusesBadOnes)
{
    TestSupport::ReportRecorder recorder;
    const CDString hello = buffer(QStringLiteral("Hello world"));
    const CDString other = buffer(QStringLiteral("WORLD"));
    // The arguments are ignore case, start here, other buffer, start there and length. Five
    // characters from 7 end at 11, the last of "Hello world".
    EXPECT_TRUE(hello.regionMatches(true, 7, &other, 1, 5));  // ends on the last character
    EXPECT_FALSE(hello.regionMatches(false, 7, &other, 1, 5));
    EXPECT_TRUE(hello.regionMatches(false, 1, &hello, 1, 11));
    // A region that simply differs is an ordinary false and leaves no report; only unusable
    // arguments do.
    EXPECT_TRUE(recorder.reports().empty());

    EXPECT_FALSE(hello.regionMatches(true, 7, nullptr, 1, 5));
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].description, QStringLiteral("NullPointer Exeption"));
    EXPECT_EQ(recorder.reports()[0].number, static_cast<qint32>(0x80040200u));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CDString"), QStringLiteral("regionMatches")));

    // Starting at 8, five characters would end at 12, one past the text. A start of 0 is refused
    // too, so the two calls bring the count from one to three.
    EXPECT_FALSE(hello.regionMatches(true, 8, &other, 1, 5));
    EXPECT_FALSE(hello.regionMatches(true, 0, &other, 1, 1));
    ASSERT_EQ(recorder.reports().size(), 3u);
    EXPECT_EQ(recorder.reports()[2].description, QStringLiteral("Index out of bounds"));
}

TEST(CDString, SavesAndLoadsFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("buffer.txt"));
    // The Chinese character doesn't exist in Windows-1252, so the round trip shows that save and
    // load don't squeeze the text through that code page.
    const CDString text = buffer(QStringLiteral("Línea 1\r\nLínea 2 中"));
    ASSERT_TRUE(text.save(path));

    // The old content must be replaced by loading, not extended.
    CDString loaded = buffer(QStringLiteral("old content"));
    loaded.load(path);
    EXPECT_TRUE(loaded.equals(text));

    QFile bytes(dir.filePath(QStringLiteral("bytes.bin")));
    ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
    // The length is given because the data contains a zero byte, at which the plain constructor
    // would stop.
    bytes.write(QByteArray("A\xF1\x80\x00Z", 5));
    // Closing flushes the bytes to disk before the buffer opens the file by name.
    bytes.close();
    loaded.loadBinary(bytes.fileName());
    // Binary loading turns each byte into one character by Windows-1252 and keeps the zero byte as
    // a character.
    EXPECT_EQ(loaded.toString(), QString::fromUtf16(u"Añ€") + QChar(0) + QLatin1Char('Z'));

    // A missing file leaves an empty buffer, not the content loaded before.
    loaded.load(dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_EQ(loaded.Length(), 0);
    TestSupport::ReportRecorder recorder;
    EXPECT_FALSE(text.save(dir.filePath(QStringLiteral("no/such/folder/x.txt"))));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CDString"), QStringLiteral("save")));
}

TEST(CDString, SaveReplacesALongerFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    // The longer file comes first, so a save that didn't truncate would leave 98 old characters
    // behind the new two. Comparing raw bytes also shows that no byte order mark is written.
    ASSERT_TRUE(buffer(QString(100, QLatin1Char('x'))).save(path));
    ASSERT_TRUE(buffer(QStringLiteral("ab")).save(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("ab"));
}
