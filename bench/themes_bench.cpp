// Speed of document making for one theme over a long career log: the shelves
// prepared, the résumé's and the cover letter's print formats run into cell
// markup, and the markup turned into RTF with the theme's style sheet. Each run
// starts with an empty piece cache.
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/GRtfSpec.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"

#include "ThemeFixture.h"

#include <QTemporaryDir>

#include <memory>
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

QString toRtf(CRtfDriver& driver, const QString& markup)
{
    driver.ParseFromMemmory(markup);
    return GRtfSpec::decodeEvilChars(driver.Contents());
}

std::unique_ptr<CRtfDriver> makeDriver()
{
    auto driver = std::make_unique<CRtfDriver>();
    driver->setErroneousInput(true);
    driver->LoadStyleSheetFromMemmory(CStyleSheets().Item(QStringLiteral("Acero"))->Contents());
    return driver;
}

// Shelves prepared and both documents made, as one click in the gallery does.
void BM_ResumeAndCoverLetter(benchmark::State& state)
{
    CareerLog log;
    const auto driver = makeDriver();
    const QString resume = ThemeFixture::readFormat(Resume);
    const QString cover = ThemeFixture::readFormat(Cover);
    for (auto _ : state) {
        ThemeFixture::prepareResume(log.db);
        ThemeFixture::prepareCover(log.db);
        benchmark::DoNotOptimize(toRtf(*driver, ThemeFixture::run(log.db, cover, CareerLogShelf::CoverLetter)));
        benchmark::DoNotOptimize(toRtf(*driver, ThemeFixture::run(log.db, resume, CareerLogShelf::Working)));
    }
}
BENCHMARK(BM_ResumeAndCoverLetter)->Unit(benchmark::kMillisecond);

// The markup of each document turned into RTF.
void rtfOnly(benchmark::State& state, const QString& file, int shelf)
{
    CareerLog log;
    const auto driver = makeDriver();
    const QString markup = ThemeFixture::run(log.db, ThemeFixture::readFormat(file), shelf);
    for (auto _ : state)
        benchmark::DoNotOptimize(toRtf(*driver, markup));
}

void BM_ResumeMarkupToRtf(benchmark::State& state) { rtfOnly(state, Resume, CareerLogShelf::Working); }
BENCHMARK(BM_ResumeMarkupToRtf)->Unit(benchmark::kMillisecond);

void BM_CoverLetterMarkupToRtf(benchmark::State& state) { rtfOnly(state, Cover, CareerLogShelf::CoverLetter); }
BENCHMARK(BM_CoverLetterMarkupToRtf)->Unit(benchmark::kMillisecond);

void runOne(benchmark::State& state, const QString& file, int shelf)
{
    CareerLog log;
    const QString format = ThemeFixture::readFormat(file);
    for (auto _ : state) {
        log.db.zapField(9999, CareerLogShelf::Stored); // empties the piece cache
        benchmark::DoNotOptimize(ThemeFixture::run(log.db, format, shelf));
    }
}

void BM_ResumeMarkup(benchmark::State& state) { runOne(state, Resume, CareerLogShelf::Working); }
BENCHMARK(BM_ResumeMarkup)->Unit(benchmark::kMillisecond);

void BM_CoverLetterMarkup(benchmark::State& state) { runOne(state, Cover, CareerLogShelf::CoverLetter); }
BENCHMARK(BM_CoverLetterMarkup)->Unit(benchmark::kMillisecond);

} // namespace
