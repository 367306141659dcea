// Speed of document making for one theme over a long career log: the shelves
// prepared, then the résumé's and the cover letter's print formats run into
// cell markup. Each run starts with an empty piece cache.
#include "careerdata/CVelmIsisDB.h"
#include "careerdata/CareerLogLayout.h"

#include "ThemeFixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString Resume = QStringLiteral("Centrado expandido con perfil encajonado_normal_cv.pft");
const QString Cover = QStringLiteral("Centrado expandido con perfil encajonado_cover.pft");

struct CareerLog {
    QTemporaryDir folder;
    CVelmIsisDB db;
    CareerLog()
    {
        db.Create(folder.filePath(QStringLiteral("CLog.mst")));
        ThemeFixture::load(db, ThemeFixture::fixturePath(QStringLiteral("long_career")));
        ThemeFixture::prepareResume(db);
        ThemeFixture::prepareCover(db);
    }
};

// Shelves prepared and both documents made, as one click in the gallery does.
void BM_ResumeAndCoverLetter(benchmark::State& state)
{
    CareerLog log;
    const QString resume = ThemeFixture::readFormat(Resume);
    const QString cover = ThemeFixture::readFormat(Cover);
    for (auto _ : state) {
        ThemeFixture::prepareResume(log.db);
        ThemeFixture::prepareCover(log.db);
        benchmark::DoNotOptimize(ThemeFixture::run(log.db, cover, CareerLogShelf::CoverLetter));
        benchmark::DoNotOptimize(ThemeFixture::run(log.db, resume, CareerLogShelf::Working));
    }
}
BENCHMARK(BM_ResumeAndCoverLetter)->Unit(benchmark::kMillisecond);

void runOne(benchmark::State& state, const QString& file, int shelf)
{
    CareerLog log;
    const QString format = ThemeFixture::readFormat(file);
    for (auto _ : state) {
        log.db.zapField(9999, CareerLogShelf::Stored); // empties the piece cache
        benchmark::DoNotOptimize(ThemeFixture::run(log.db, format, shelf));
    }
}

void BM_ResumeOnly(benchmark::State& state) { runOne(state, Resume, CareerLogShelf::Working); }
BENCHMARK(BM_ResumeOnly)->Unit(benchmark::kMillisecond);

void BM_CoverLetterOnly(benchmark::State& state) { runOne(state, Cover, CareerLogShelf::CoverLetter); }
BENCHMARK(BM_CoverLetterOnly)->Unit(benchmark::kMillisecond);

} // namespace
