// Memory of the running program, fresh user folder (offscreen platform): the
// main window idle after start, then with a dispatch holding the tests'
// three-page résumé open in the editor. Each run is a child process of this
// program, so each starts clean; the figures are its resident and proportional
// set sizes (RSS, PSS) from /proc.
#include "app/GProviders.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/IValuePresenter.h"
#include "dispatch/CDispatchesModel.h"
#include "shell/CAppModel.h"
#include "shell/GMain.h"
#include "shell/IAppPresenter.h"
#include "common/ChildEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

// Lets the window settle: queued work, paints and deferred deletes.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// "Rss Pss" of this process in kB.
QByteArray residentKb()
{
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    if (!file.open(QIODevice::ReadOnly))
        return "0 0";
    QByteArray rss = "0";
    QByteArray pss = "0";
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0] == "Rss:")
            rss = parts[1];
        else if (parts.size() >= 2 && parts[0] == "Pss:")
            pss = parts[1];
    }
    return rss + ' ' + pss;
}

} // namespace

bool benchRunChild(int argc, char** argv, int& exitCode)
{
    if (argc < 2 || std::strcmp(argv[1], "--memory-child") != 0)
        return false;
    QApplication app(argc, argv);
    GProviders::installAll();
    GMain::Main();
    settle();
    const QByteArray idle = residentKb();
    exitCode = 1;
    const auto version = GVersion::Current();
    const auto model = version ? std::dynamic_pointer_cast<CAppModel>(version->AppModel()) : nullptr;
    const auto presenter = version ? std::dynamic_pointer_cast<IAppPresenter>(version->AppPresenter()) : nullptr;
    QFile resume(QStringLiteral(BM_SOURCE_DIR "/tests/wordproc/data/resume-3pages.rtf"));
    if (model && model->Dispatches() && presenter && resume.open(QIODevice::ReadOnly)) {
        model->Dispatches()->newTolvanterDispatch(QString::fromLatin1(resume.readAll()), QStringLiteral("Prueba"));
        presenter->setState(24);
        settle();
        exitCode = presenter->State() == 24 ? 0 : 1;
    }
    std::printf("%s %s\n", idle.constData(), residentKb().constData());
    std::fflush(stdout);
    GVersion::release();
    return true;
}

static void BM_IdleAndEditorMemory(benchmark::State& state)
{
    const QString program = QCoreApplication::applicationFilePath();
    double sums[4] = {};
    int runs = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess child;
        child.setProcessEnvironment(childEnvironment(home, QStringLiteral("offscreen")));
        child.start(program, {QStringLiteral("--memory-child")});
        child.waitForFinished(60000);
        const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
        if (child.exitCode() != 0 || figures.size() != 4) {
            state.SkipWithError("the dispatch did not open in the editor");
            break;
        }
        for (int i = 0; i < 4; ++i)
            sums[i] += figures[i].toDouble() / 1024.0;
        ++runs;
    }
    if (runs == 0)
        return;
    state.counters["idle_RSS_MB"] = sums[0] / runs;
    state.counters["idle_PSS_MB"] = sums[1] / runs;
    state.counters["editor_RSS_MB"] = sums[2] / runs;
    state.counters["editor_PSS_MB"] = sums[3] / runs;
}
BENCHMARK(BM_IdleAndEditorMemory)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
