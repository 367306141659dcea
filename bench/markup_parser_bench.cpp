// Parsing a 600-line cell markup with a full built-in style sheet (RTFSS 541)
// into RTF, as the theme gallery does for one résumé.
#include "model/documents/CRtfDriver.h"

#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// An unopenable resource gives an empty sheet instead of stopping the benchmark, which then still
// runs; the sheet_chars counter reads 0 in that case.
QString styleSheet541()
{
    QFile f(QStringLiteral(":/RTFSS/541.rtfss"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// About 600 lines: a heading row and 28 entries of two cells and three paragraphs.
QString sixHundredLines()
{
    QStringList lines{QStringLiteral("(doc"), QStringLiteral("(paper-width=11906)"), QStringLiteral("(r"),
                      QStringLiteral("(c"), QStringLiteral("(cs=dark)"), QStringLiteral("(p"),
                      QStringLiteral("(ps=title)"), QStringLiteral("(pt=Ana María García López)"),
                      QStringLiteral("p)"), QStringLiteral("c)"), QStringLiteral("r)")};
    // The size is tested only before a whole entry is added. From the 11 heading lines, at 23
    // lines an entry, 25 entries give 586, still under 590, so a 26th takes the list to 609.
    for (int i = 0; lines.size() < 590; ++i) {
        // Each string is one markup line, and every opening mark needs its closing one within the
        // same entry. The years move with i, from 1990–1992 to 2015–2017.
        lines << QStringLiteral("(r") << QStringLiteral("(rbb=hair)") << QStringLiteral("(c")
              << QStringLiteral("(cw=22)") << QStringLiteral("(cs=light)") << QStringLiteral("(p")
              << QStringLiteral("(pt=%1–%2)").arg(1990 + i).arg(1992 + i) << QStringLiteral("p)")
              << QStringLiteral("c)") << QStringLiteral("(c") << QStringLiteral("(p") << QStringLiteral("(ps=h2)")
              << QStringLiteral("(pt=<em=Jefa de área>, Pondril S.A., Madrid)") << QStringLiteral("p)")
              << QStringLiteral("(p")
              << QStringLiteral("(pt=Dirigí un equipo de doce personas y llevé la relación con los clientes "
                                "principales de la zona centro.)")
              << QStringLiteral("p)") << QStringLiteral("(p") << QStringLiteral("(pa=justified)")
              << QStringLiteral("(pt=Logros: aumenté las ventas un 20 % y abrí tres delegaciones.)")
              << QStringLiteral("p)") << QStringLiteral("c)") << QStringLiteral("r)");
    }
    lines << QStringLiteral("doc)");
    return lines.join(QLatin1Char('\n'));
}

void BM_ParseSixHundredLinesToRtf(benchmark::State& state)
{
    const QString sheet = styleSheet541();
    const QString text = sixHundredLines();
    // The driver is made and given its sheet once, outside the loop, so the time covers only
    // parsing the text and fetching the RTF.
    CRtfDriver driver;
    driver.setErroneousInput(true);
    driver.LoadStyleSheetFromMemmory(sheet);
    qint64 chars = 0;
    for (auto _ : state) {
        driver.ParseFromMemmory(text);
        const QString rtf = driver.Contents();
        chars = rtf.size();
        benchmark::DoNotOptimize(rtf);
    }
    // The join leaves no newline after the last line, hence the added one: 609 newlines make 610
    // lines.
    state.counters["lines"] = static_cast<double>(text.count(QLatin1Char('\n')) + 1);
    // Sizes are in UTF-16 units, not bytes; this one is from the last run.
    state.counters["rtf_chars"] = static_cast<double>(chars);
    state.counters["sheet_chars"] = static_cast<double>(sheet.size());
}
BENCHMARK(BM_ParseSixHundredLinesToRtf)->Unit(benchmark::kMicrosecond);

} // namespace
