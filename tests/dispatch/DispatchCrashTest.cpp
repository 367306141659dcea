#include "DispatchFixture.h"

#include "services/GApp.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

// A save killed halfway must leave each document whole: the old text or the new
// one, never a cut file. The child is this test program running only the loop
// below, told where the data folder is.

namespace {

const char* kChildEnv = "BM_DISPATCH_SAVE_CHILD_DATA";

QString bigResume(char letter)
{
    QString body;
    body.reserve(3 * 1024 * 1024);
    while (body.size() < 3 * 1024 * 1024)
        body += QStringLiteral("\\pard Experiencia en gesti\\u243?n de proyectos %1\\par\r\n").arg(QLatin1Char(letter));
    return QStringLiteral("{\\rtf1\\ansi ") + body + QLatin1Char('}');
}

QString cover(char letter) { return QStringLiteral("{\\rtf1\\ansi Carta %1 para la empresa}").arg(QLatin1Char(letter)); }

} // namespace

TEST(DispatchCrashChild, SaveLoop)
{
    const QByteArray data = qgetenv(kChildEnv);
    if (data.isEmpty())
        GTEST_SKIP() << "runs only as the child of the crash test";
    qputenv("XDG_DATA_HOME", data);
    GAppTesting::resetState();
    CDispatch d;
    d.Create(0, nullptr, nullptr, nullptr);
    ASSERT_TRUE(d.OpenDispatch(QStringLiteral("Crash")));
    const QString resumes[] = {bigResume('A'), bigResume('B')};
    const QString covers[] = {cover('A'), cover('B')};
    printf("ready\n");
    fflush(stdout);
    for (int round = 1;; ++round) {
        d.setResume(resumes[round % 2]);
        d.setCover(covers[round % 2]);
        d.save();
    }
}

using DispatchCrash = DispatchTest;

TEST_F(DispatchCrash, AKilledSaveLeavesOldOrNewDocuments)
{
    const QString cv = filePath(QStringLiteral("Crash"), QStringLiteral("_cv.rtf"));
    const QString letter = filePath(QStringLiteral("Crash"), QStringLiteral("_cover.rtf"));
    // The cover letter is stored as the word processor writes it: take both forms from it.
    QByteArray covers[2];
    {
        CDispatch d;
        d.Create(0, nullptr, nullptr, nullptr);
        d.newTolvanterDispatch(QStringLiteral("Crash"), bigResume('A'));
        d.setCover(cover('B'));
        covers[1] = fileBytes(letter);
        d.setCover(cover('A'));
        covers[0] = fileBytes(letter);
    }
    const QByteArray resumes[] = {bigResume('A').toUtf8(), bigResume('B').toUtf8()};

    for (int round = 0; round < 6; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildEnv), qEnvironmentVariable("XDG_DATA_HOME"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DispatchCrashChild.SaveLoop")});
        ASSERT_TRUE(child.waitForStarted(10000)) << round;
        while (!child.readAllStandardOutput().contains("ready"))
            ASSERT_TRUE(child.waitForReadyRead(120000)) << round;
        QThread::msleep(20 + QRandomGenerator::global()->bounded(200));
        child.kill();
        child.waitForFinished(10000);

        const QByteArray cvNow = fileBytes(cv);
        const QByteArray coverNow = fileBytes(letter);
        EXPECT_TRUE(cvNow == resumes[0] || cvNow == resumes[1]) << "round " << round << ": " << cvNow.size() << " bytes";
        EXPECT_TRUE(coverNow == covers[0] || coverNow == covers[1]) << "round " << round << ": " << coverNow.constData();
        const QByteArray ini = fileBytes(filePath(QStringLiteral("Crash"), QStringLiteral(".ini")));
        EXPECT_TRUE(ini.startsWith("[meta]\r\nversion=1\r\n") && ini.endsWith("\r\n")) << "round " << round;
    }
    CDispatch reopened;
    reopened.Create(0, nullptr, nullptr, nullptr);
    EXPECT_TRUE(reopened.OpenDispatch(QStringLiteral("Crash")));
}
