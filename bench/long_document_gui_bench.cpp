// Opening a long résumé (4.3 MB of RTF: the tests' three-page résumé written
// out again and again): reading its RTF into a document, and
// the editor's whole opening of it in the normal and the page view, up to the
// view laid out.
#include "model/wordproc/RtfReader.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

#include <QApplication>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

bool benchRunChild(int, char**, int&)
{
    return false;
}

namespace {

constexpr qsizetype kLongRtfBytes = 4300000;

QString longResumeRtf()
{
    QFile f(QStringLiteral(BM_SOURCE_DIR "/tests/wordproc/data/resume-3pages.rtf"));
    f.open(QIODevice::ReadOnly);
    const QString rtf = QString::fromLatin1(f.readAll());
    // The header up to the first blank line, then the body again and again.
    const qsizetype bodyStart = rtf.indexOf(QStringLiteral("\n\n")) + 2;
    const QString header = rtf.left(bodyStart);
    const QString body = rtf.mid(bodyStart, rtf.lastIndexOf(QLatin1Char('}')) - bodyStart);
    QString out = header;
    while (out.size() < kLongRtfBytes)
        out += body;
    return out + QLatin1Char('}');
}

void BM_ReadLongResume(benchmark::State& state)
{
    const QString rtf = longResumeRtf();
    for (auto _ : state) {
        QTextDocument doc;
        QTextCursor c(&doc);
        benchmark::DoNotOptimize(RtfReader::insert(rtf, c).ok);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadLongResume)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the text handed to the editor to the view shown with it; argument: the view mode.
void BM_OpenLongResumeInEditor(benchmark::State& state)
{
    const QString rtf = longResumeRtf();
    TxTextControl tx;
    GTxText::initText(&tx);
    tx.setViewMode(int(state.range(0)));
    tx.resize(1000, 740);
    tx.show();
    QApplication::processEvents();
    for (auto _ : state) {
        tx.load(rtf, ETextFormat::Rtf, false);
        tx.viewport()->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenLongResumeInEditor)
    ->Arg(TxTextControl::NormalView)
    ->Arg(TxTextControl::PageView)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
