/*
 * Sets up the folders and input files the batch generator tests work on, and reads back what the
 * generator wrote. Construction installs the sample career logs and makes empty format and theme
 * folders. A test then adds the resources it needs and writes an ini file that points at them.
 */
#include "DevtoolsFixture.h"

#include "shell/CDemoUsers.h"
#include "shell/GDemo.h"
#include "services/GApp.h"

#include <QProcess>
#include "TestPaths.h"

namespace {

// Sorting by name makes "the first count files" the same choice on each run.
QStringList sourceFiles(const QString& folder, const QString& pattern)
{
    return QDir(QStringLiteral(BM_SOURCE_DIR) + folder).entryList({pattern}, QDir::Files, QDir::Name);
}

} // namespace

DevtoolsFixture::DevtoolsFixture()
{
    // Members are built before this body runs, so the temporary registry and data folder are
    // already in place when the logs are written.
    GDemo::installCareerLogs(*GDemo::makeDemoUsers());
    QDir(work()).mkpath(QStringLiteral("formats"));
    QDir(work()).mkpath(QStringLiteral("themes"));
}

void DevtoolsFixture::addFormats(int count, const QString& kind)
{
    const QStringList names = sourceFiles(QStringLiteral("/resources/themes/"), QStringLiteral("*_") + kind + ".pft");
    // Asking for more files than there are copies all of them without an error.
    for (int i = 0; i < count && i < names.size(); ++i)
        QFile::copy(QStringLiteral(BM_SOURCE_DIR "/resources/themes/") + names.at(i),
                    work() + QStringLiteral("formats/") + names.at(i));
}

void DevtoolsFixture::addThemes(int count)
{
    const QStringList names = sourceFiles(QStringLiteral("/resources/RTFSS/"), QStringLiteral("*.rtfss"));
    for (int i = 0; i < count && i < names.size(); ++i)
        QFile::copy(QStringLiteral(BM_SOURCE_DIR "/resources/RTFSS/") + names.at(i),
                    work() + QStringLiteral("themes/") + names.at(i));
}

QString DevtoolsFixture::writeIni(const QStringList& outputLines, const QString& mst, const QString& dir)
{
    QFile file(iniPath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QStringList lines{QStringLiteral("[input]"), QStringLiteral("mst=") + mst,
                      QStringLiteral("formatsPath=formats"), QStringLiteral("themesPath=") + work() + "themes",
                      QStringLiteral("[output]")};
    // A null dir leaves the line out altogether, whereas an empty but non-null one writes "dir="
    // with no value.
    if (!dir.isNull())
        lines << QStringLiteral("dir=") + dir;
    lines << outputLines;
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    // The file is closed when this function returns, so the caller can read the whole text from
    // the path at once.
    return iniPath();
}

QString DevtoolsFixture::demoMst(const QString& folder) const
{
    return GApp::MultipleCareerLogPath() + folder + QStringLiteral("/CareerLog.mst");
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QString pdfText(const QString& path)
{
    QProcess process;
    // The final "-" sends the text to standard output. If the program cannot be started the result
    // is empty, so a check for a name fails.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
