// Time from process start to the main window on screen and ready for a click:
// each run starts this very program as a child that runs the start routine with
// a fresh user folder and says when the main window is exposed and its event
// loop has gone round once more (whatever the start left queued for then has
// run), and, interleaved, the peer: bm_bare_window beside it, a program that
// loads only Qt's widget libraries and shows a bare Qt main window of the same
// size with a menu and a status bar, timed the same way. Under an X server (DISPLAY set,
// e.g. xvfb-run) both windows are mapped on that X server; without one the
// offscreen platform is used. Quote the medians, the median ratio and the load.
#include "AppVersion.h"
#include "app/GProviders.h"
#include "shell/GMain.h"
#include "model/careerdata/GVersion.h"
#include "common/ChildEnvironment.h"
#include "common/WaitReady.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstring>

bool benchRunChild(int argc, char** argv, int& exitCode)
{
    if (argc < 2 || std::strcmp(argv[1], "--startup-child") != 0)
        return false;
    QApplication app(argc, argv);
    // As the program's main does up to its start routine.
    QApplication::setApplicationName(QStringLiteral("brandelmosquin"));
    QApplication::setOrganizationName(QStringLiteral(BM_COMPANY_NAME));
    GProviders::installAll();
    GProviders::chooseEditionAndLanguage(QApplication::arguments(), qEnvironmentVariable("BRANDELMOSQUIN_EDITION"));
    GMain::Main();
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QMainWindow"))
            window = w;
    const bool shown = reportReady(window);
    GVersion::release();
    exitCode = shown ? 0 : 1;
    return true;
}

namespace {

// Starts a child and gives the seconds until it said its window is on screen,
// and what it said; a negative time when it failed. Both kinds of child get the
// same environment, so they meet the same desktop: Qt's accessibility bridge asks
// each of them once for the D-Bus session bus (the program with its splash's first
// label, the bare window when it shows), and where there is none, as under a bare
// Xvfb, each waits alike while libdbus tries to start one.
double startChild(const QString& program, const QStringList& args, QByteArray& said)
{
    QTemporaryDir home;
    QProcess child;
    child.setProcessEnvironment(childEnvironment(
        home, qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("offscreen") : QStringLiteral("xcb")));
    QElapsedTimer timer;
    timer.start();
    child.start(program, args);
    said.clear();
    while (!said.contains('\n') && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    const double seconds = timer.nsecsElapsed() / 1e9;
    child.waitForFinished(30000);
    return said.startsWith("shown") ? seconds : -1;
}

} // namespace

static void BM_ProcessStartToMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray said;
        const double program =
            startChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup-child")}, said);
        const QList<QByteArray> size = said.trimmed().split(' ');
        if (program < 0 || size.size() != 4) {
            state.SkipWithError("the main window was not shown");
            break;
        }
        const double bare = startChild(QCoreApplication::applicationDirPath() + QStringLiteral("/bm_bare_window"),
                                       {QString::fromLatin1(size[1]), QString::fromLatin1(size[2])}, said);
        if (bare < 0) {
            state.SkipWithError("the bare window was not shown");
            break;
        }
        // What the program still did between its window's exposure and the first click it
        // could take, beside the bare window's own.
        state.counters["ready_after_exposed_ms"] = size[3].toDouble();
        state.counters["bare_ready_after_exposed_ms"] = said.trimmed().split(' ').value(3).toDouble();
        state.SetIterationTime(program);
        state.counters["bare_ms"] = bare * 1000;
        state.counters["ratio_to_bare"] = program / bare;
    }
}
// One start of each per repetition: the medians are the figures to quote. The machine
// may be loaded and moving: 25 pairs keep the median ratio steady.
BENCHMARK(BM_ProcessStartToMainWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(25)
    ->ReportAggregatesOnly(true);
