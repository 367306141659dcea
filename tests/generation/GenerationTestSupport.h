#pragma once

#include "TestFiles.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <ostream>
#include "TestPaths.h"

namespace GenerationTestSupport {

inline QString dataPath(const QString& relative)
{
    return QStringLiteral(BM_TEST_DATA_DIR "/") + relative;
}

// A data file as text (the files are ASCII or UTF-8).
inline QString readData(const QString& relative)
{
    return QString::fromUtf8(TestFiles::read(dataPath(relative)));
}

inline QString styleSheet541()
{
    return readData(QStringLiteral("stylesheet-541/style.rtfss"));
}

// The plain text an independent reader (pandoc) finds in an RTF text; the
// error text when pandoc could not run.
inline QString pandocPlainText(const QString& rtf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    TestFiles::write(path, rtf.toLatin1());
    QProcess pandoc;
    pandoc.start(QStringLiteral("pandoc"),
                 {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"), QStringLiteral("plain"),
                  QStringLiteral("--wrap=none"), path});
    if (!pandoc.waitForFinished(60000) || pandoc.exitCode() != 0)
        return QStringLiteral("<pandoc failed: %1>").arg(QString::fromLocal8Bit(pandoc.readAllStandardError()));
    return QString::fromUtf8(pandoc.readAllStandardOutput());
}

} // namespace GenerationTestSupport
