// Time from process start to the main window shown: each run starts this very
// program as a child that runs the start routine with a fresh user folder and
// says when the main window is on screen (offscreen platform). Quote the median.
#include "app/GProviders.h"
#include "shell/GMain.h"
#include "model/careerdata/GVersion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

bool benchRunChild(int argc, char** argv, int& exitCode)
{
    if (argc < 2 || std::strcmp(argv[1], "--startup-child") != 0)
        return false;
    QApplication app(argc, argv);
    GProviders::installAll();
    GMain::Main();
    bool shown = false;
    for (const QWidget* window : QApplication::topLevelWidgets())
        shown = shown || (window->isVisible() && window->inherits("QMainWindow"));
    std::printf(shown ? "shown\n" : "none\n");
    std::fflush(stdout);
    GVersion::release();
    exitCode = shown ? 0 : 1;
    return true;
}

static void BM_ProcessStartToMainWindow(benchmark::State& state)
{
    const QString program = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess child;
        child.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        child.start(program, {QStringLiteral("--startup-child")});
        QByteArray out;
        while (!out.contains('\n') && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        const double seconds = timer.nsecsElapsed() / 1e9;
        child.waitForFinished(30000);
        if (!out.startsWith("shown")) {
            state.SkipWithError("the main window was not shown");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
// One start per repetition: the median of the starts is the figure to quote.
BENCHMARK(BM_ProcessStartToMainWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
