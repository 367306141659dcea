// The batch generator over the whole catalogue of résumé formats for one sample
// user (Daniel), one style sheet, RTF and PDF: time per document and the peak
// memory of the run (which shows whether renewing the worker keeps it flat).
#include "devtools/FPuntaPala.h"
#include "services/GApp.h"
#include "shell/CDemoUsers.h"
#include "shell/GDemo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

// Puts demo career logs, one theme and an ini file under a temporary root, then times a generator
// that loads that ini and runs. The root is removed when the benchmark returns, and the documents
// written to its out folder go with it. The child hook answers false whatever the arguments, so
// the program goes on to its benchmarks.
bool benchRunChild(int, char**, int&) { return false; }

namespace {

double peakMegabytes()
{
    // Linux gives ru_maxrss in kilobytes, so 524288 becomes 512. It is the process's high-water
    // mark: it never falls, and the setup counts towards it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_WholeCatalogueToRtfAndPdf(benchmark::State& state)
{
    QTemporaryDir root;
    // Set before initPaths, so that paths derived from it fall inside the temporary root.
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    GApp::initPaths();
    GDemo::installCareerLogs(*GDemo::makeDemoUsers());
    QDir(root.path()).mkpath(QStringLiteral("themes"));
    QFile::copy(QStringLiteral(BM_SOURCE_DIR "/resources/RTFSS/541.rtfss"), root.filePath("themes/541.rtfss"));
    QFile ini(root.filePath(QStringLiteral("catalogue.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[input]\nformatsPath=" BM_SOURCE_DIR "/resources/themes\nthemesPath=%1\n"
                             "[output]\ndir=%2\ndinA4=yes\nrtf=yes\npdf=yes\nchrono=yes\nfunctional=yes\n"
                             "achievements=yes\n")
                  .arg(root.filePath(QStringLiteral("themes")), root.filePath(QStringLiteral("out")))
                  .toUtf8());
    // Closing flushes the text before the generator opens the file by name.
    ini.close();
    int documents = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        FPuntaPala generator;
        generator.setDefaultMst(GApp::MultipleCareerLogPath() + QStringLiteral("daniel/CareerLog"));
        if (!generator.loadConfiguration(ini.fileName())) {
            state.SkipWithError("the configuration did not load");
            return;
        }
        generator.Start();
        documents = generator.getNextPdf();
    }
    state.counters["documents"] = documents;
    // With 400 documents in 60000 ms over one iteration this gives 150.
    state.counters["ms_per_document"] =
        documents > 0 ? double(timer.elapsed()) / (double(documents) * double(state.iterations())) : 0.0;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_WholeCatalogueToRtfAndPdf)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
