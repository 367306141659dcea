// Time from process start to the main window on screen and ready for a click:
// each run starts this very program as a child that runs the start routine with
// a fresh user folder and says when the main window is exposed and its event
// loop has gone round once more (whatever the start left queued for then has
// run), and, interleaved, a child of the same program (the same libraries to
// load) that shows a bare Qt main window of the same size with a menu and a
// status bar, timed the same way: the peer. Under an X server (DISPLAY set,
// e.g. xvfb-run) both windows are mapped on that X server; without one the
// offscreen platform is used. Quote the medians, the median ratio and the load.
#include "AppVersion.h"
#include "app/GProviders.h"
#include "shell/GMain.h"
#include "model/careerdata/GVersion.h"
#include "common/ChildEnvironment.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QWindow>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Processes events until the window is exposed (mapped on X), then until the event
// loop has taken a zero-time timer, which it does only after the events already
// posted: false after 30 s. readyAfterExposed: the milliseconds between the two.
bool waitReady(QWidget* window, double& readyAfterExposed)
{
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed())) {
        if (waited.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    QElapsedTimer exposed;
    exposed.start();
    bool idle = false;
    QTimer::singleShot(0, window, [&idle] { idle = true; });
    while (!idle) {
        if (waited.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    readyAfterExposed = exposed.nsecsElapsed() / 1e6;
    return true;
}

} // namespace

bool benchRunChild(int argc, char** argv, int& exitCode)
{
    const bool program = argc >= 2 && std::strcmp(argv[1], "--startup-child") == 0;
    const bool bare = argc >= 4 && std::strcmp(argv[1], "--bare-child") == 0;
    if (!program && !bare)
        return false;
    QApplication app(argc, argv);
    QWidget* window = nullptr;
    std::unique_ptr<QMainWindow> peer;
    if (program) {
        // As the program's main does up to its start routine.
        QApplication::setApplicationName(QStringLiteral("brandelmosquin"));
        QApplication::setOrganizationName(QStringLiteral(BM_COMPANY_NAME));
        GProviders::installAll();
        GProviders::chooseEditionAndLanguage(QApplication::arguments(), qEnvironmentVariable("BRANDELMOSQUIN_EDITION"));
        GMain::Main();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("QMainWindow"))
                window = w;
    } else {
        peer = std::make_unique<QMainWindow>();
        peer->menuBar()->addMenu(QStringLiteral("Archivo"))->addAction(QStringLiteral("Salir"));
        peer->statusBar()->showMessage(QStringLiteral("Listo"));
        peer->setCentralWidget(new QWidget);
        peer->resize(std::atoi(argv[2]), std::atoi(argv[3]));
        peer->show();
        window = peer.get();
    }
    double readyAfterExposed = 0;
    const bool shown = window && waitReady(window, readyAfterExposed);
    if (shown)
        std::printf("shown %d %d %.3f\n", window->width(), window->height(), readyAfterExposed);
    else
        std::printf("none\n");
    std::fflush(stdout);
    if (program)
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
double startChild(const QStringList& args, QByteArray& said)
{
    QTemporaryDir home;
    QProcess child;
    child.setProcessEnvironment(childEnvironment(
        home, qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("offscreen") : QStringLiteral("xcb")));
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), args);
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
        const double program = startChild({QStringLiteral("--startup-child")}, said);
        const QList<QByteArray> size = said.trimmed().split(' ');
        if (program < 0 || size.size() != 4) {
            state.SkipWithError("the main window was not shown");
            break;
        }
        const double bare = startChild({QStringLiteral("--bare-child"), QString::fromLatin1(size[1]),
                                        QString::fromLatin1(size[2])}, said);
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
