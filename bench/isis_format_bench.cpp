// Speed of print formats: a large theme-like format compiled, and run over a
// career-log-sized record. (Inversion and searching: isis_search_bench.)
#include "common/CareerLogData.h"

#include "platform/isis/IsisRecord.h"
#include "platform/isis/pft/IsisFormatProgram.h"

#include <benchmark/benchmark.h>

namespace {

// A theme-like format emitting cell markup, section by section, in the
// language's common constructs; about 30 KB.
QString largeFormat()
{
    // subfields holds one letter for each subfield to print, in print order; an empty string means
    // that the field is printed whole.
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
    // The record that BM_FormatCareerLog uses has 'ES' in field 851, so a run takes the first
    // paper size.
    QString f = QStringLiteral("'(doc' / if v851 = 'ES' then '(paper-height=16837)' / '(paper-width=11906)' / "
                               "else '(paper-height=15842)' / '(paper-width=12242)' / fi, ");
    // Three rounds over 17 sections give 51 blocks. They differ between rounds in cell width, 20
    // to 22, and in heading style, h1 to h3.
    for (int variant = 0; variant < 3; ++variant) {
        for (const Section& s : sections) {
            const QString v = QStringLiteral("v%1").arg(s.tag);
            // The group opened before "if iocc" repeats for each occurrence of the field, and the
            // text added after the subfields closes it. The arg() calls fill the lowest marker
            // left, so a heading must not contain a marker such as %1 itself, or the next value
            // would land there.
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
                // For tag 10 and letter d this gives "v10^d" in both places. The text between bars
                // is printed only when the subfield is present.
                f += QStringLiteral("|<em=| %1^%2 |>|, if size(%1^%2) > 40 then '\\par ' fi, ").arg(v).arg(subs.at(i));
                // The second subfield is printed once more in brackets and upper case; mpl then
                // restores the normal mode for what follows. A section with a single letter, such
                // as 50, gets no such copy.
                if (i == 1)
                    f += QStringLiteral("mhu \" (\" %1^%2 \")\" mpl, ").arg(v).arg(subs.at(i));
            }
            // iocc equals nocc in the last occurrence, so the extra paragraph mark is written once
            // per field.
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
    // Compiled anew in each round, while the format text is built once before the clock starts.
    for (auto _ : state)
        benchmark::DoNotOptimize(IsisFormatProgram::compile(format));
    state.counters["format_chars"] = double(format.size());
}

void BM_FormatCareerLog(benchmark::State& state)
{
    const QString format = largeFormat();
    const auto program = IsisFormatProgram::compile(format);
    if (!program->ok()) {
        // Kept in a named string so that the pointer passed on stays valid during the call.
        const std::string message = program->errorMessage().toStdString();
        state.SkipWithError(message.c_str());
        return;
    }
    const IsisRecord record = CareerLogData::careerLog(1);
    // One output string serves the whole loop, so its memory can be reused between rounds.
    QString out;
    for (auto _ : state) {
        if (program->run(record, out) != 0)
            state.SkipWithError("the format did not run");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["format_chars"] = double(format.size());
    state.counters["output_chars"] = double(out.size());
}

} // namespace

// Without a fixed count here, the library chooses the number of compilations.
BENCHMARK(BM_CompileLargeFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatCareerLog)->Unit(benchmark::kMicrosecond)->Iterations(10000);
