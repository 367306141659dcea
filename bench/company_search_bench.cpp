// The companies database's keyword search over 50,000 generated companies:
// the ranked search of the database (translation, postings, ranking, the best
// 2,000 read) and the search wizard's load of the same hits with their figures.
#include "GSampleCompanies.h"
#include "companies/CCompanyDb.h"
#include "companies/CSearchHits.h"
#include "platform/isis/IsisLib.h"
#include "services/CHits.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The folder is declared first and so destroyed last, after the database that uses its files. When
// the sample files can't be written, db stays null, which the benchmarks check before use.
struct Database {
    QTemporaryDir dir;
    int app = IsisAppNew();
    std::shared_ptr<CCompanyDb> db;
    Database()
    {
        const QString base = dir.filePath(QStringLiteral("emp"));
        if (GSampleCompanies::write(base, 50000) != 0)
            return;
        db = std::make_shared<CCompanyDb>(base);
        db->Create(app);
    }
};

// Built on the first call and then shared. Both benchmarks call it ahead of their timed loop, so
// the cost of writing the companies is not measured.
Database& database()
{
    static Database d;
    return d;
}

// The benchmark argument is an index into this list; DenseRange(0, 4) below must match its five
// entries.
const char* const kQueries[] = {"software", "marketing de software", "logística exportación Madrid",
                                "seguros", "aceros del norte calidad"};

void BM_ReturnHits(benchmark::State& state)
{
    auto& d = database();
    if (!d.db || !d.db->IsDbOk()) {
        state.SkipWithError("the sample database could not be written");
        return;
    }
    const QString query = QString::fromUtf8(kQueries[state.range(0)]);
    qint64 hits = 0;
    for (auto _ : state) {
        // The query goes in as a user would type it, so its translation is part of the measured
        // time.
        const auto list = d.db->ReturnHits(query, true);
        hits = list->Count();
        benchmark::DoNotOptimize(list);
    }
    state.counters["hits"] = double(hits);
    state.SetLabel(kQueries[state.range(0)]);
}
BENCHMARK(BM_ReturnHits)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_WizardKeywordSearch(benchmark::State& state)
{
    auto& d = database();
    if (!d.db || !d.db->IsDbOk()) {
        state.SkipWithError("the sample database could not be written");
        return;
    }
    // Translated once before the loop, unlike in BM_ReturnHits, so this time leaves the
    // translation out.
    const QString query = CCompanyDb::translate(QString::fromUtf8(kQueries[state.range(0)]));
    qint64 hits = 0;
    for (auto _ : state) {
        // A new object for each round, so no round starts with the hits of the one before.
        CSearchHits raw;
        raw.Create(d.app, d.db->Space(), CCompanyDb::kHitShelf, query);
        hits = raw.RawCount();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.SetLabel(kQueries[state.range(0)]);
}
BENCHMARK(BM_WizardKeywordSearch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace
