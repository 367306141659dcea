#include "TestFiles.h"

#include "platform/ini/ProfileFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// CR, LF and CR LF all end a line; a write changes its own line only and
// every other line keeps its bytes and its line end.
TEST(ProfileFile, EveryLineEndIsALineEndAndUntouchedLinesKeepTheirBytes)
{
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after; // after writing [a] x=5
    };
    const Case cases[] = {
        {"lone CR", "[a]\rx=1\r[b]\ry=2\r", "[a]\rx=5\r[b]\ry=2\r"},
        {"value line ending in a lone CR", "[a]\r\nx=1\r[b]\r\ny=2\r\n", "[a]\r\nx=5\r[b]\r\ny=2\r\n"},
        {"mixed ends", "[a]\nx=1\r\n[b]\ry=2", "[a]\nx=5\r\n[b]\ry=2"},
        {"LF", "[a]\nx=1\n[b]\ny=2\n", "[a]\nx=5\n[b]\ny=2\n"},
        {"CR LF", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n", "[a]\r\nx=5\r\n[b]\r\ny=2\r\n"},
        {"new key after a lone CR", "[a]\rz=1\r[b]\ry=2", "[a]\rz=1\rx=5\r[b]\ry=2"},
        {"new section after a last line without end", "[b]\ry=2", "[b]\ry=2\r[a]\rx=5\r"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    for (const Case& c : cases) {
        EXPECT_TRUE(TestFiles::write(path, c.before)) << c.name;
        EXPECT_TRUE(ProfileFile::write(path, QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("5"))) << c.name;
        EXPECT_EQ(TestFiles::read(path), c.after) << c.name;
        EXPECT_EQ(ProfileFile::read(path, QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("5")) << c.name;
        EXPECT_EQ(ProfileFile::read(path, QStringLiteral("b"), QStringLiteral("y")), QStringLiteral("2")) << c.name;
        EXPECT_TRUE(ProfileFile::write(path, QStringLiteral("a"), QStringLiteral("x"), std::nullopt)) << c.name;
        EXPECT_EQ(ProfileFile::read(path, QStringLiteral("a"), QStringLiteral("x")), std::nullopt) << c.name;
        EXPECT_EQ(ProfileFile::read(path, QStringLiteral("b"), QStringLiteral("y")), QStringLiteral("2")) << c.name;
    }
}

// A value is written as it is read: a NUL, control characters and text after
// them are part of the value both ways, so a save never cuts what a load gave.
TEST(ProfileFile, WriteKeepsWhatAReadGives)
{
    struct Case {
        const char* name;
        QString value;
    };
    const Case cases[] = {
        {"NUL inside", QStringLiteral("abc") + QChar(0) + QStringLiteral("def")},
        {"NUL first", QChar(0) + QStringLiteral("rest")},
        {"NUL last", QStringLiteral("end") + QChar(0)},
        {"two NULs", QStringLiteral("a") + QChar(0) + QChar(0) + QStringLiteral("b")},
        {"control characters", QStringLiteral("a\x01\x1e\x7f b")},
        {"equals and brackets", QStringLiteral("x=y [z] ;w")},
        {"accents", QStringLiteral("Ingeniería ñ €")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TestFiles::write(path, "[a]\r\nx=old\r\ny=2\r\n"));
        ASSERT_TRUE(ProfileFile::write(path, QStringLiteral("a"), QStringLiteral("x"), c.value));
        EXPECT_EQ(ProfileFile::read(path, QStringLiteral("a"), QStringLiteral("x")), c.value);
        EXPECT_EQ(ProfileFile::read(path, QStringLiteral("a"), QStringLiteral("y")), QStringLiteral("2"));

        // A file that already holds the value: loaded whole, saved whole.
        const QByteArray stored = "[a]\r\nx=" + c.value.toUtf8() + "\r\ny=2\r\n";
        ASSERT_TRUE(TestFiles::write(path, stored));
        const auto loaded = ProfileFile::read(path, QStringLiteral("a"), QStringLiteral("x"));
        EXPECT_EQ(loaded, c.value);
        ASSERT_TRUE(ProfileFile::write(path, QStringLiteral("a"), QStringLiteral("x"), loaded));
        EXPECT_EQ(TestFiles::read(path), stored);
    }
}
