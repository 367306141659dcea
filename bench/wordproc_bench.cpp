// Speed of the word-processor layer on a three-page résumé: reading its RTF
// into a document, writing it back as RTF, and writing it as PDF and Word.
#include "model/wordproc/DocxWriter.h"
#include "model/wordproc/PdfWriter.h"
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Latin-1 turns each byte of the file into exactly one QChar, so the string's length equals the
// file's size in bytes.
QString resumeRtf()
{
    QFile f(QStringLiteral(BM_SOURCE_DIR "/tests/wordproc/data/resume-3pages.rtf"));
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll());
}

// The caller owns the returned document. `page` is an output: the page setup the reader found in
// the RTF replaces whatever it held, and the writers below need it beside the document.
std::unique_ptr<QTextDocument> load(const QString& rtf, WpDocument::PageSetup& page)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    page = RtfReader::insert(rtf, c).page;
    return doc;
}

void BM_LoadThreePageResume(benchmark::State& state)
{
    const QString rtf = resumeRtf();
    WpDocument::PageSetup page;
    for (auto _ : state) {
        // A new document in each pass, so reading, layout and the old document's destruction all
        // fall within the timed loop.
        auto doc = load(rtf, page);
        // The page setup has to be applied before the count. QTextDocument lays itself out on
        // demand, so asking for pageCount() is what brings the layout into the measured time.
        WpDocument::applyPage(doc.get(), page, true);
        benchmark::DoNotOptimize(doc->pageCount());   // laid out on its pages
    }
    // The total is passes times input length: 10 passes over 50,000 characters count as 500,000
    // bytes, one byte per character as resumeRtf() reads them.
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_LoadThreePageResume)->Unit(benchmark::kMillisecond);

void BM_WriteResumeAsRtf(benchmark::State& state)
{
    WpDocument::PageSetup page;
    // Loaded once, ahead of the loop, so that only the writer is timed; each pass writes the same
    // document again.
    auto doc = load(resumeRtf(), page);
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfWriter::write(doc.get(), page));
}
BENCHMARK(BM_WriteResumeAsRtf)->Unit(benchmark::kMillisecond);

void BM_WriteResumeAsPdf(benchmark::State& state)
{
    WpDocument::PageSetup page;
    auto doc = load(resumeRtf(), page);
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = PdfWriter::write(doc.get(), page).size();
    // Holds the size from the last pass, not a sum over the passes.
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_WriteResumeAsPdf)->Unit(benchmark::kMillisecond);

void BM_WriteResumeAsWord(benchmark::State& state)
{
    WpDocument::PageSetup page;
    auto doc = load(resumeRtf(), page);
    for (auto _ : state)
        benchmark::DoNotOptimize(DocxWriter::write(doc.get(), page));
}
BENCHMARK(BM_WriteResumeAsWord)->Unit(benchmark::kMillisecond);

} // namespace
