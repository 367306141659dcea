// Speed of the ISIS engine on career-log-sized records: master-file write,
// read and update, and ISO 2709 export and import.
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 10000;
constexpr int Updates = 1000;

// About the size of a filled-in career log: some 60 fields, 6 KB.
IsisRecord careerLog(int n)
{
    IsisRecord r;
    auto add = [&](int tag, const QString& text) { r.fields.push_back({tag, text}); };
    add(10, QStringLiteral("^dSra.^nAna María^aGarcía López %1").arg(n));
    add(12, "AMGL");
    add(14, "^sCalle Mayor 12, 3º B^z28013^vMadrid^pMadrid^cEspaña");
    add(20, "^tcasa^z915550101");
    add(20, "^tmóvil^z615550102");
    add(24, "ana.garcia@example.com");
    for (int i = 0; i < 3; ++i)
        add(41, QStringLiteral("^a%1^bLicenciatura en Administración^cUniversidad Complutense^g7,5^o10").arg(1995 + i));
    for (int i = 0; i < 6; ++i)
        add(42, QStringLiteral("^a%1^bCurso de gestión de proyectos %2^cMadrid^h120 horas").arg(2000 + i).arg(i));
    for (int i = 0; i < 8; ++i)
        add(52, QStringLiteral("^aVentas^b%1^f%2^cPondril S.A.^jJefa de área^eDirigí un equipo de doce "
                               "personas y llevé la relación con los clientes principales de la zona centro."
                               "\\par Preparé los presupuestos anuales.^qAumenté las ventas un 20 %%^rAbrí tres "
                               "delegaciones nuevas")
                    .arg(2000 + i)
                    .arg(2001 + i));
    for (int i = 0; i < 4; ++i)
        add(54, QStringLiteral("^dSr.^nJuan^aPérez^cEmpresa %1^jDirector^p915550199^ejuan@example.com").arg(i));
    add(60, "^tInglés^zAlto");
    add(60, "^tFrancés^zMedio");
    for (int i = 0; i < 5; ++i)
        add(61, QStringLiteral("^tHerramienta ofimática %1^zAvanzado").arg(i));
    for (int i = 0; i < 6; ++i)
        add(66, QStringLiteral("Voluntariado en la asociación de vecinos del barrio, %1 años").arg(i + 1));
    for (int tag = 102; tag <= 107; ++tag)
        add(tag, "nil");
    add(500, "19750101");
    return r;
}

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
        for (int mfn = 1; mfn <= Records; mfn += Records / Updates) {
            IsisRecRead(db.space, 0, mfn);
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
    for (int i = 1; i <= Records; ++i) {
        IsisEngine::replaceShelfRecord(db.space, 0, careerLog(i));
        IsisRecIsoWrite(db.space, 0);
    }
    for (auto _ : state) {
        IsisSpaIsoIn(db.space, db.dir.filePath("in"));
        int n = 0;
        while (IsisRecIsoRead(db.space, 0) == 0)
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

} // namespace

BENCHMARK(BM_MasterWrite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MasterRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MasterUpdate)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IsoExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IsoImport)->Unit(benchmark::kMillisecond)->Iterations(3);
