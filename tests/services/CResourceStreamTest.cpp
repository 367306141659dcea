/*
 * Checks how CResourceStream loads a resource by number and type and writes it to a file,
 * comparing with the same bytes read straight from the Qt resource path. Create only names the
 * resource; the first asString or dumpToFile reads it and the content is then kept, which decides
 * whether a text given to setAsString survives.
 */
#include "core/CResourceStream.h"

#include "TestFiles.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray resourceBytes(const char* path) { return TestFiles::read(QString::fromLatin1(path)); }

} // namespace

TEST(CResourceStream, WritesTheResourceByteForByte)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("204.wav"));
    CResourceStream stream;
    stream.Create(204, QStringLiteral("WAVE"));
    EXPECT_EQ(stream.id(), 204);
    EXPECT_EQ(stream.resType(), QStringLiteral("WAVE"));
    ASSERT_TRUE(stream.dumpToFile(file, false));
    EXPECT_EQ(TestFiles::read(file), resourceBytes(":/WAVE/204.wav"));

    // ifExists keeps an existing file as it is; without it the file is replaced.
    TestFiles::write(file, "already here");
    // Returns true although nothing is written: keeping the file counts as success.
    EXPECT_TRUE(stream.dumpToFile(file, true));
    EXPECT_EQ(TestFiles::read(file), QByteArray("already here"));
    EXPECT_TRUE(stream.dumpToFile(file, false));
    EXPECT_EQ(TestFiles::read(file), resourceBytes(":/WAVE/204.wav"));
}

TEST(CResourceStream, AMissingResourceIsReadOnceAndDumpsAnEmptyFile)
{
    QTemporaryDir dir;
    TestSupport::ReportRecorder recorder;
    CResourceStream stream;
    stream.Create(99999, QStringLiteral("THEMES"));
    EXPECT_EQ(stream.asString(), QString());
    EXPECT_EQ(stream.asString(), QString());
    EXPECT_EQ(recorder.reports().size(), 1u); // read once, reported once
    const QString file = dir.filePath(QStringLiteral("vacio.rar"));
    // A missing resource still counts as a successful dump, of zero bytes.
    EXPECT_TRUE(stream.dumpToFile(file, false));
    EXPECT_EQ(TestFiles::read(file), QByteArray());
}

TEST(CResourceStream, AWrittenTextLastsOnlyOnceTheResourceIsRead)
{
    QTemporaryDir dir;
    CResourceStream stream;
    stream.Create(800, QStringLiteral("HYPERLABEL_CAPTIONS"));
    const QString resource = QString::fromUtf8(resourceBytes(":/HYPERLABEL_CAPTIONS/800.txt"));
    ASSERT_FALSE(resource.isEmpty());

    stream.setAsString(QStringLiteral("before the first read"));
    EXPECT_EQ(stream.asString(), resource); // the first read replaces it

    // The resource has been read by now, so the text stays, and dumpToFile writes it as UTF-8 in
    // place of the resource.
    stream.setAsString(QStringLiteral("después"));
    EXPECT_EQ(stream.asString(), QStringLiteral("después"));
    const QString file = dir.filePath(QStringLiteral("texto.txt"));
    EXPECT_TRUE(stream.dumpToFile(file, false));
    EXPECT_EQ(TestFiles::read(file), QStringLiteral("después").toUtf8());
}
