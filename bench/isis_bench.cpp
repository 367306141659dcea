// Speed of the ISIS engine on career-log-sized records: master-file write,
// read, update and check, and ISO 2709 export and import.
#include "common/CareerLogData.h"

#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/IsisRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 10000;
// Records / Updates is the step between updated records, so this should divide Records evenly;
// otherwise the number of updates made differs from the number reported.
constexpr int Updates = 1000;

using CareerLogData::careerLog;

// A master file in a temporary folder of its own, empty until fill() is called. The destructor
// deletes the ISIS application before the members go, so the library is done with the files when
// the folder is removed.
struct Db {
    QTemporaryDir dir;
    int app = IsisAppNew();
    int space = IsisSpaNew(app);
    QString base = dir.filePath("bench");
    Db()
    {
        IsisSpaMf(space, base);
        IsisSpaMfCreate(space);
    }
    ~Db() { IsisAppDelete(app); }
    void fill()
    {
        for (int i = 1; i <= Records; ++i) {
            IsisEngine::replaceShelfRecord(space, 0, careerLog(i));
            IsisRecWrite(space, 0);
        }
    }
};

void BM_MasterWrite(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new database for each round, since a second fill() would write to a master file that
        // already has its records. Creating it is off the clock, but fill() also builds the
        // records, so the time covers that as well as the writing.
        Db db;
        state.ResumeTiming();
        db.fill();
        state.counters["mst_bytes_per_record"] = double(QFile(db.base + ".mst").size()) / Records;
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

void BM_MasterRead(benchmark::State& state)
{
    Db db;
    db.fill();
    for (auto _ : state) {
        for (int mfn = 1; mfn <= Records; ++mfn)
            benchmark::DoNotOptimize(IsisRecRead(db.space, 0, mfn));
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

void BM_MasterUpdate(benchmark::State& state)
{
    Db db;
    db.fill();
    for (auto _ : state) {
        // The step is 10000 / 1000 = 10, which visits 1, 11, 21 and so on up to 9991: 1,000
        // records spread over the whole file.
        for (int mfn = 1; mfn <= Records; mfn += Records / Updates) {
            IsisRecRead(db.space, 0, mfn);
            // Deletes field 24 and adds it again with another address. The read before it puts the
            // record with its number on shelf 0, so the write stores it under that same number.
            IsisRecFieldUpdate(db.space, 0, "d24a24#ana.garcia@example.org#");
            IsisRecWrite(db.space, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * Updates);
}

void BM_IsoExport(benchmark::State& state)
{
    Db db;
    db.fill();
    for (auto _ : state) {
        // The output is bound inside the loop, so that each round does a whole export and not just
        // the first.
        IsisSpaIsoOut(db.space, db.dir.filePath("out"));
        for (int mfn = 1; mfn <= Records; ++mfn) {
            IsisRecRead(db.space, 0, mfn);
            IsisRecIsoWrite(db.space, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * Records);
    state.counters["iso_bytes"] = double(QFile(db.dir.filePath("out.iso")).size());
}

void BM_IsoImport(benchmark::State& state)
{
    Db db;
    IsisSpaIsoOut(db.space, db.dir.filePath("in"));
    // The input file is made straight from the shelf; these records don't go through the master
    // file.
    for (int i = 1; i <= Records; ++i) {
        IsisEngine::replaceShelfRecord(db.space, 0, careerLog(i));
        IsisRecIsoWrite(db.space, 0);
    }
    for (auto _ : state) {
        // Bound again in each round because the round before read the file to its end.
        IsisSpaIsoIn(db.space, db.dir.filePath("in"));
        int n = 0;
        // A code other than 0 ends the import, be it the end of the file or an error.
        while (IsisRecIsoRead(db.space, 0) == 0)
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

} // namespace

// A whole master file checked, copy by copy, against its cross-reference.
void BM_MasterCheck(benchmark::State& state)
{
    Db db;
    db.fill();
    // The object is made from the path for each check, so opening the files is part of the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(IsisMasterFile(db.base).check());
    state.SetItemsProcessed(state.iterations() * Records);
}

// A fixed count replaces the library's own search for a number of rounds, which would repeat these
// long runs until it had enough time.
BENCHMARK(BM_MasterWrite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MasterRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MasterUpdate)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MasterCheck)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IsoExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IsoImport)->Unit(benchmark::kMillisecond)->Iterations(3);
