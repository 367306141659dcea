// Speed of print formats and searches: a large theme-like format over a
// career-log-sized record, and the full inversion and searching of 50,000
// company-like records.
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisRecord.h"
#include "platform/isis/IsisSearch.h"
#include "platform/isis/IsisSpace.h"
#include "platform/isis/search/IsisInvertedFile.h"
#include "platform/isis/pft/IsisFormatProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Companies = 50000;
// Also the divisor of the counters in BM_SearchCompanies, so the figures there are per query.
constexpr int Queries = 1000;

// A filled-in career log with its runtime groups, about 60 fields.
IsisRecord careerLog()
{
    IsisRecord r;
    r.mfn = 1;
    // Appends in call order; calls that repeat a tag give one field several occurrences, which the
    // groups of the print format walk through.
    auto add = [&](int tag, const QString& text) { r.fields.push_back({tag, text}); };
    add(10, "^dSra.^nAna María^aGarcía López");
    add(14, "^sCalle Mayor 12, 3º B^z28013^vMadrid^pMadrid^cEspaña");
    add(20, "^tcasa^z915550101");
    add(20, "^tmóvil^z615550102");
    add(24, "ana.garcia@example.com");
    add(26, "http://ana.example.com");
    for (int i = 0; i < 3; ++i)
        add(41, QStringLiteral("^a%1^bLicenciatura en Administración^cUniversidad Complutense^g7,5^o10").arg(1995 + i));
    for (int i = 0; i < 6; ++i)
        add(42, QStringLiteral("^a%1^bCurso de gestión de proyectos %2^cMadrid^h120 horas").arg(2000 + i).arg(i));
    for (int i = 0; i < 8; ++i) {
        // Only the two years change from job to job. "20 %^r" is not a marker, as no digit follows
        // the percent sign.
        const QString job = QStringLiteral("^aVentas^b%1^f%2^cPondril S.A.^jJefa de área^eDirigí un equipo de doce "
                                           "personas y llevé la relación con los clientes principales de la zona "
                                           "centro.\\par Preparé los presupuestos anuales.^qAumenté las ventas un "
                                           "20 %^rAbrí tres delegaciones nuevas")
                                .arg(2000 + i)
                                .arg(2001 + i);
        // Stored under both tags, as the format prints the jobs from 2001 and has no section for
        // 52.
        add(52, job);
        add(2001, job);
    }
    for (int i = 0; i < 3; ++i)
        add(2000, QStringLiteral("^aAtención al cliente^b%1^e%2^cFeria %3^nAtendí a los visitantes^qCerré 40 "
                                 "acuerdos")
                      .arg(1995 + i)
                      .arg(1996 + i)
                      .arg(i));
    add(50, "^nDirectora comercial con quince años de experiencia en ventas y gestión de equipos.");
    for (int i = 0; i < 4; ++i)
        add(54, QStringLiteral("^dSr.^nJuan^aPérez^cEmpresa %1^jDirector^p915550199^ejuan@example.com").arg(i));
    add(60, "^tInglés^zAlto");
    add(60, "^tFrancés^zMedio");
    for (int i = 0; i < 5; ++i)
        add(61, QStringLiteral("^tHerramienta ofimática %1^zAvanzado").arg(i));
    for (int i = 0; i < 3; ++i)
        add(62, QStringLiteral("^aGarcía, A. M.^dArtículo %1 sobre ventas^sRevista de Marketing").arg(i));
    for (int i = 0; i < 6; ++i)
        add(66, QStringLiteral("Voluntariado en la asociación de vecinos del barrio, %1 años").arg(i + 1));
    add(67, "Premio a la mejor delegación 2006");
    add(68, "Dos años en Londres");
    // Read by the first condition of largeFormat, where 'ES' selects the first of two paper sizes.
    add(851, "ES");
    return r;
}

// A theme-like format emitting cell markup, section by section, in the
// language's common constructs; about 30 KB.
QString largeFormat()
{
    // The letters of subfields are printed in the order given, so "dnas" prints ^d, ^n, ^a and ^s;
    // an empty string prints the field as a whole.
    struct Section {
        int tag;
        const char* subfields;
        const char* heading;
    };
    const Section sections[] = {
        {10, "dnas", "Datos personales"}, {14, "szvpc", "Dirección"},    {20, "tz", "Teléfonos"},
        {24, "", "Correo"},               {26, "", "Web"},                {50, "n", "Perfil"},
        {41, "abcgo", "Formación"},       {42, "abch", "Cursos"},          {2000, "acbenq", "Experiencia"},
        {2001, "ajcbfeqr", "Trayectoria"}, {54, "dnascjpe", "Referencias"}, {60, "tz", "Idiomas"},
        {61, "tz", "Informática"},        {62, "ads", "Publicaciones"},    {66, "", "Actividades"},
        {67, "", "Premios"},              {68, "", "Internacional"},
    };
    QString f = QStringLiteral("'(doc' / if v851 = 'ES' then '(paper-height=16837)' / '(paper-width=11906)' / "
                               "else '(paper-height=15842)' / '(paper-width=12242)' / fi, ");
    // 3 rounds of 17 sections make 51 blocks of markup, one after another.
    for (int variant = 0; variant < 3; ++variant) {
        for (const Section& s : sections) {
            const QString v = QStringLiteral("v%1").arg(s.tag);
            // Opens a row with a heading cell and a text cell, but only when the record has the
            // field. From the second occurrence on, an empty paragraph goes first as a gap. The
            // brackets opened here are closed in the text added after the subfield loop, so the
            // two must be changed together.
            f += QStringLiteral("if p(%1) then '(r' / '(c' / '(cw=%2)' / '(cs=dark)' / '(p' / '(pt=%3)' / "
                                "'(ps=h%4)' / 'p)' / 'c)' / '(c' / (if iocc > 1 then '(p' / '(pt= )' / 'p)' / fi, "
                                "'(p' / '(pt=' ")
                     .arg(v)
                     .arg(20 + variant)
                     .arg(QString::fromUtf8(s.heading))
                     .arg(variant + 1);
            const QString subs = QString::fromLatin1(s.subfields);
            if (subs.isEmpty())
                f += v + QStringLiteral(" ");
            for (int i = 0; i < subs.size(); ++i) {
                // With v10 and d this becomes "|<em=| v10^d |>|" and a test of its length: a
                // subfield of more than 40 characters is followed by a paragraph break.
                f += QStringLiteral("|<em=| %1^%2 |>|, if size(%1^%2) > 40 then '\\par ' fi, ").arg(v).arg(subs.at(i));
                // i == 1 is the second letter, ^n for tag 10: it comes again in brackets and in
                // upper case, and mpl ends the upper case.
                if (i == 1)
                    f += QStringLiteral("mhu \" (\" %1^%2 \")\" mpl, ").arg(v).arg(subs.at(i));
            }
            // Closes in reverse order what the head of the section opened: paragraph, group, cell,
            // row and condition.
            f += QStringLiteral("')' / '(ps=normal)' / if iocc = nocc(%1) then '(pa=left)' / fi 'p)' / ) 'c)' / "
                                "'r)' / fi, ")
                     .arg(v);
        }
    }
    f += QStringLiteral("'doc)' /");
    return f;
}

void BM_CompileLargeFormat(benchmark::State& state)
{
    const QString format = largeFormat();
    // The program is thrown away after each round, so nothing compiled carries over to the next.
    for (auto _ : state)
        benchmark::DoNotOptimize(IsisFormatProgram::compile(format));
    state.counters["format_chars"] = double(format.size());
}

void BM_FormatCareerLog(benchmark::State& state)
{
    const QString format = largeFormat();
    // Compiled once outside the loop; the time is that of run() alone.
    const auto program = IsisFormatProgram::compile(format);
    if (!program->ok()) {
        // A local copy, so the characters live until SkipWithError has taken them.
        const std::string message = program->errorMessage().toStdString();
        state.SkipWithError(message.c_str());
        return;
    }
    const IsisRecord record = careerLog();
    QString out;
    for (auto _ : state) {
        if (program->run(record, out) != 0)
            state.SkipWithError("the format did not run");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["format_chars"] = double(format.size());
    // The length of the output after the last round.
    state.counters["output_chars"] = double(out.size());
}

// A deterministic stream of numbers.
class Numbers {
public:
    // A linear congruential step, wrapping at 32 bits by unsigned arithmetic. The low bits of such
    // a generator repeat after short periods, so the lowest eight are dropped and 24 bits are
    // returned. From the seed 12345 the first value is 342300.
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    // Gives 0 to n - 1; n must be above 0, as it is the divisor. The first value, 342300, gives 20
    // for n = 40.
    int below(int n) { return int(next() % quint32(n)); }

private:
    // The fixed start makes two new objects yield the same numbers.
    quint32 m_state = 12345;
};

const char* const kWords[] = {
    "ventas", "banco", "seguros", "logística", "transporte", "software", "consultoría", "marketing",
    "alimentación", "construcción", "energía", "solar", "farmacia", "hospital", "clínica", "educación",
    "formación", "hotel", "turismo", "viajes", "textil", "moda", "calzado", "muebles", "madera", "metal",
    "acero", "química", "plásticos", "papel", "imprenta", "publicidad", "diseño", "ingeniería", "arquitectura",
    "inmobiliaria", "abogados", "asesoría", "auditoría", "finanzas", "inversiones", "crédito", "vinos",
    "aceite", "frutas", "pesca", "agricultura", "ganadería", "automóviles", "recambios", "taller", "electrónica",
    "telecomunicaciones", "redes", "datos", "seguridad", "limpieza", "mantenimiento", "eventos", "catering",
    "distribución", "importación", "exportación", "comercio", "mayorista", "minorista", "tiendas", "cosmética",
    "perfumería", "joyería", "deportes", "gimnasio", "salud", "dental", "óptica", "veterinaria", "editorial",
    "prensa", "radio", "televisión", "cine", "música", "arte", "galería", "museo", "fundación", "servicios",
    "industria", "fabricación", "montaje", "reparaciones", "instalaciones", "climatización", "fontanería",
};
const char* const kCities[] = {"Madrid", "Barcelona", "Valencia", "Sevilla", "Bilbao", "Logroño", "Zaragoza",
                               "Málaga", "Murcia", "Palma", "Vigo", "Gijón", "León", "Cádiz", "Toledo", "Burgos"};
// Follows the array, while the draws from kCities and syllables use plain 16 and 20, which must
// match those arrays.
constexpr int kWordCount = int(std::size(kWords));
constexpr int Sectors = 40;
constexpr int States = 52;

// One line per index rule: its id, the technique and the format whose output is indexed. Queries
// name the id in brackets, and 'SEC=' is what the sector queries search for. Fields without a line
// here, such as the street number's neighbour 12 or the phone in 20, are stored but not indexed.
const char* const kTable =
    "10 4 v10\n11 4 v11\n14 4 v14^c\n130 4 v130\n70 0 'SEC=' v70\n998 0 v998/\n999 0 v999/\n";

// A made-up word out of syllables: some 20,000 different ones, like the
// proper names and jargon of real company records.
QString rareWord(Numbers& n)
{
    static const char* const syllables[] = {"ca", "lo", "mer", "ti", "ban", "sur", "ex", "tra", "no", "vi",
                                            "gal", "ro", "de", "pla", "qui", "zo", "ter", "ma", "lu", "fon"};
    QString w;
    // k starts at 2, 3 or 4 and counts down, one syllable a turn.
    for (int k = 2 + n.below(3); k > 0; --k)
        w += QLatin1String(syllables[n.below(20)]);
    return w;
}

// Uses the stream of the caller, so a company depends on the ones made before it and can't be made
// alone with the same content.
IsisRecord company(int mfn, Numbers& n)
{
    IsisRecord r;
    r.mfn = mfn;
    auto add = [&](int tag, const QString& text) { r.fields.push_back({tag, text}); };
    // The first draw decides the kind of word and further draws pick it: below 3 a made-up one,
    // from 3 to 9 one of the list.
    auto word = [&]() { return n.below(10) < 3 ? rareWord(n) : QString::fromUtf8(kWords[n.below(kWordCount)]); };
    QString name = word() + QLatin1Char(' ') + word();
    // About half of the names get a city, so a city can be found in field 10 as well as in field
    // 14.
    if (n.below(2))
        name += QStringLiteral(" del ") + QString::fromUtf8(kCities[n.below(16)]);
    add(10, name + QStringLiteral(" S.A."));
    add(11, QStringLiteral("Calle de la %1, %2").arg(word()).arg(n.below(200) + 1));
    add(12, QString::number(10000 + n.below(40000)));
    add(14, QStringLiteral("^c%1^p%2").arg(QString::fromUtf8(kCities[n.below(16)])).arg(n.below(States) + 1));
    for (int c = 0; c < 3; ++c)
        add(16, QStringLiteral("^p%1^tSr.^nContacto %2").arg(n.below(20) + 1).arg(c));
    add(20, QStringLiteral("^t91%1^f91%2").arg(n.below(9000000)).arg(n.below(9000000)));
    add(22, QStringLiteral("http://www.empresa%1.example.com").arg(mfn));
    // A number from 1 to 40, the same range as the sector records at the end of the file.
    add(70, QString::number(n.below(Sectors) + 1));
    add(110, QString::number(n.below(500)));
    add(120, QString::number(n.below(5000)));
    QString extra;
    // 20 to 39 words, each followed by a space; trimmed() takes off the last one.
    for (int w = 20 + n.below(20); w > 0; --w)
        extra += word() + QLatin1Char(' ');
    add(130, extra.trimmed());
    add(998, "txt");
    return r;
}

// The companies master file, written once for all the search benchmarks.
struct CompaniesDb {
    // Held by pointer because the constructor first has to find out where the folder can go.
    std::unique_ptr<QTemporaryDir> dir;
    QString base;
    int app = 0;
    int space = 0;

    CompaniesDb()
    {
        // The master file's own writes sync every record; they are not what is
        // measured here, so the file is made in memory when the system has room.
        const QString shm = QStringLiteral("/dev/shm");
        dir = QFileInfo(shm).isWritable() ? std::make_unique<QTemporaryDir>(shm + "/isisbench-XXXXXX")
                                          : std::make_unique<QTemporaryDir>();
        base = dir->filePath("emp");
        // The table and the stop words are on disk before the space is told of them further down.
        QFile fst(dir->filePath("emp.fst"));
        fst.open(QIODevice::WriteOnly);
        fst.write(kTable);
        fst.close();
        QFile stw(dir->filePath("emp.stw"));
        stw.open(QIODevice::WriteOnly);
        stw.write("DE\nDEL\nLA\nLAS\nEL\nLOS\nY\nSA\nS\nA\n");
        stw.close();
        app = IsisAppNew();
        space = IsisSpaNew(app);
        IsisSpaRecShelves(space, 3);
        IsisSpaMf(space, base);
        IsisSpaMfCreate(space);
        // One stream for all the companies; a new one inside the loop would give them the same
        // content.
        Numbers n;
        for (int mfn = 1; mfn <= Companies; ++mfn) {
            IsisEngine::replaceShelfRecord(space, 0, company(mfn, n));
            IsisRecWrite(space, 0);
        }
        for (int s = 1; s <= Sectors; ++s) {
            // A sector goes in with number 0, where a company carries its own. "sec" in field 998
            // marks it, and the query "sec/(998)" looks for that word.
            IsisEngine::replaceShelfRecord(space, 0, IsisRecord{0, 0, {{10, QStringLiteral("Sector %1").arg(s)},
                                                                      {998, QStringLiteral("sec")}}});
            IsisRecWrite(space, 0);
        }
        IsisSpaFst(space, dir->filePath("emp.fst"));
        IsisSpaStw(space, dir->filePath("emp.stw"));
        // The inverted file shares the base name of the master file. It is only bound here;
        // fullInversion creates it.
        IsisSpaIf(space, base);
    }
    // Runs before the members are destroyed, so the application is gone when the folder with its
    // files is deleted.
    ~CompaniesDb() { IsisAppDelete(app); }

    // Indexes the master file from nothing: create the inverted file, extract keys from the
    // records, sort them and load them. It can be called again, as BM_InvertCompanies does,
    // because it starts by creating the file anew.
    int fullInversion() const
    {
        IsisControl control;
        IsisRecControlMap(space, control);
        IsisSpaLnkFix(space, 1, 0);
        int rc = IsisSpaIfCreate(space);
        if (rc != 0)
            return rc;
        // The range ends at the last number in use, one below nxtmfn. With 50,000 companies and 40
        // sectors that is 50040.
        rc = IsisRecLnk(space, 1, control.nxtmfn - 1);
        // Without a complete set of keys there is nothing to sort or load, and the code of the
        // extraction is returned.
        if (rc == 0) {
            IsisLnkSort(space);
            rc = IsisLnkIfLoad(space);
        }
        return rc;
    }
};

// The first caller pays for writing the records. Both users call it before their loop, so that
// time is not counted.
CompaniesDb& companiesDb()
{
    static CompaniesDb db;
    return db;
}

void BM_InvertCompanies(benchmark::State& state)
{
    CompaniesDb& db = companiesDb();
    for (auto _ : state) {
        if (db.fullInversion() != 0)
            state.SkipWithError("the inversion failed");
    }
    // Fetched after the loop, so the counters describe the index of the last inversion.
    const auto file = IsisSearchIndex::current(*IsisEngine::space(db.space));
    state.counters["records"] = Companies + Sectors;
    state.counters["terms"] = double(file->termCount());
    state.counters["postings"] = double(file->postingCount());
    state.counters["ifp_bytes"] = double(QFileInfo(db.base + ".ifp").size());
}

// A stream of its own makes the queries independent of the records drawn before. The first is a
// sector query: the first value gives 20 for 40 sectors, plus 1, so "sec=21/(70)".
QStringList queries()
{
    Numbers n;
    QStringList out;
    auto word = [&]() { return QString::fromUtf8(kWords[n.below(kWordCount)]); };
    for (int i = 0; i < Queries; ++i) {
        // Ten queries make one cycle: six single forms and then four of the default, so a round of
        // 1,000 has 400 of the latter.
        switch (i % 10) {
        case 0: out << QStringLiteral("sec=%1/(70)").arg(n.below(Sectors) + 1); break;
        case 1: out << QStringLiteral("%1 * %2").arg(word(), word()); break;
        // Cut by characters, so accented letters count as one: "química" becomes "quím$". A word
        // of four letters or fewer, such as "moda", stays whole.
        case 2: out << QStringLiteral("%1$").arg(word().left(4)); break;
        // Records with either of the first two words, without those that have the third.
        case 3: out << QStringLiteral("(%1 + %2) ^ %3").arg(word(), word(), word()); break;
        case 4: out << QStringLiteral("%1/(10)").arg(word()); break;
        case 5: out << QStringLiteral("sec/(998)"); break;
        default: out << QStringLiteral("(%1 + %2 + %3)").arg(word(), word(), word()); break;
        }
    }
    return out;
}

// Each query as the ranking runs it: search, then fetch every posting.
void BM_SearchCompanies(benchmark::State& state)
{
    CompaniesDb& db = companiesDb();
    const auto file = IsisSearchIndex::current(*IsisEngine::space(db.space));
    // When this benchmark is run by itself through a filter, no inversion has taken place yet. The
    // index is then built here, ahead of the timed loop.
    if (!file || file->termCount() == 0)
        db.fullInversion();
    const QStringList qs = queries();
    std::vector<IsisPosting> postings;
    double found = 0;
    for (auto _ : state) {
        // Reset in each round, so the counter shows the records of one pass over the queries and
        // not a sum over the rounds.
        found = 0;
        for (const QString& q : qs) {
            IsisSrcHeader header;
            // A result of 1 or more is the number of the search; anything lower is taken as a
            // failure.
            const int number = IsisSrcSearch(db.space, 0, q, header);
            if (number < 1) {
                state.SkipWithError("a search failed");
                break;
            }
            // Positions count from 1, so 1 to header.postings asks for the whole result. The
            // vector is declared outside the loop and serves all the queries.
            IsisSrcHitMap(db.app, 0, 0, 1, header.postings, postings);
            found += header.hits;
            // The searches logged so far are dropped once the numbers reach 9000. This comes after
            // the fetch, which still needs the search just made.
            if (number >= 9000)
                IsisSrcLogFileFlush(db.app, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * Queries);
    // A mean over the 1,000 queries, counting records and not postings; a record with several
    // postings for a query is one hit.
    state.counters["records_found_per_query"] = found / Queries;
}

} // namespace

BENCHMARK(BM_CompileLargeFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatCareerLog)->Unit(benchmark::kMicrosecond)->Iterations(10000);
// Registered ahead of the search, so in a full run the index already exists when
// BM_SearchCompanies starts.
BENCHMARK(BM_InvertCompanies)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchCompanies)->Unit(benchmark::kMillisecond)->Iterations(3);
