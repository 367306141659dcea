// Spelling a 1,900-character Spanish profile, the longest the profile box takes:
// the longest time the window's event loop is held while one spelling pass runs
// (a 1 ms timer on the window's thread measures the gaps between its ticks; the
// longest single run of the check on that thread is given beside it, since on a
// loaded machine the gaps also hold the time the thread was not scheduled).
// A pass inside a box's check looks its words up on the spelling thread and the
// box is checked again when they arrive; the pass that waits for the dictionary
// (outside any box) is measured beside it as the peer.
#include "wizard/CSpellMistake.h"
#include "wizard/GCheckContext.h"
#include "wizard/GReporter.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

namespace {

// A profile as people write it, with a few slips, cut at 1,900 characters.
QString profileText()
{
    const QString sentence = QStringLiteral(
        "Técnica comercial con seis años de esperiencia en venta al por menor, gestion de equipos pequeños "
        "y atencion al cliente; responsable de caja, inventario y escaparates, y tambien de la formación "
        "de las dependientas nuevas. Aumenté las ventas un 12 % en un año y reduje las mermas a la mitad. ");
    QString text;
    while (text.size() < 1900)
        text += sentence;
    return text.left(1900);
}

// The longest gap between the ticks of a 1 ms timer on this thread.
class StallMeter {
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    // The longest stall, in milliseconds.
    double stop()
    {
        tick();
        m_timer.stop();
        return double(m_longest) / 1e6;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

struct Stall {
    double loop = 0;  // the longest gap between the timer's ticks
    double check = 0; // the longest single run of the check, in the window thread's own time
};

// The time this thread has run, in milliseconds: what the check itself costs,
// whatever else the machine is doing.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// One pass over the text, started from the event loop, until it has its verdict;
// inside a box, a pass left waiting for words runs again when they arrive.
Stall passStall(CSpellMistake& check, const QString& text, bool insideABox)
{
    StallMeter meter;
    QEventLoop loop;
    QWidget box;
    Stall stall;
    std::function<void()> pass = [&] {
        const double started = threadMs();
        if (!insideABox) {
            check.IsOk(text);
            stall.check = std::max(stall.check, threadMs() - started);
            loop.quit();
            return;
        }
        const GCheckContext::Scope scope(&box, [&] { pass(); });
        if (!check.IsOk(text))
            check.Report();
        stall.check = std::max(stall.check, threadMs() - started);
        if (!check.Pending())
            loop.quit();
    };
    meter.start();
    QTimer::singleShot(0, pass);
    loop.exec();
    stall.loop = meter.stop();
    return stall;
}

struct SpanishEdition {
    QLocale saved;
    SpanishEdition() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    ~SpanishEdition() { QLocale::setDefault(saved); }
};

// A pass with nothing looked up yet: the Spanish dictionary is loaded and every
// word of the profile looked up, with the suggestions of the misspelt ones.
void BM_SpellingPassFirstLongestStall(benchmark::State& state)
{
    const SpanishEdition spanish;
    const bool insideABox = state.range(0) == 0;
    const QString text = profileText();
    Stall longest;
    for (auto _ : state) {
        // A check made anew: the dictionaries were let go with the last one.
        auto check = std::make_shared<CSpellMistake>();
        check->Create(GReporter::makeNullReporter(), GReporter::makeNullReporter());
        const Stall stall = passStall(*check, text, insideABox);
        longest = {std::max(longest.loop, stall.loop), std::max(longest.check, stall.check)};
        state.counters["misspelt"] = double(check->Misspelled().size());
    }
    state.counters["longest_stall_ms"] = longest.loop;
    state.counters["longest_check_ms"] = longest.check;
    state.counters["characters"] = double(text.size());
    state.SetLabel(insideABox ? "in a box: looked up behind the window" : "peer: waiting for the dictionary");
}
BENCHMARK(BM_SpellingPassFirstLongestStall)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// A pass after one word was changed into a new misspelling: one word and its
// suggestions looked up.
void BM_SpellingPassOneNewWordLongestStall(benchmark::State& state)
{
    const SpanishEdition spanish;
    const bool insideABox = state.range(0) == 0;
    auto check = std::make_shared<CSpellMistake>();
    check->Create(GReporter::makeNullReporter(), GReporter::makeNullReporter());
    QString text = profileText();
    passStall(*check, text, insideABox);
    const qsizetype at = text.indexOf(QStringLiteral("mermas"));
    Stall longest;
    int round = 0;
    for (auto _ : state) {
        QString word = QStringLiteral("mermas");
        word[1 + round % 4] = QChar(u'a' + (round / 4) % 26);
        ++round;
        text.replace(at, word.size(), word);
        const Stall stall = passStall(*check, text, insideABox);
        longest = {std::max(longest.loop, stall.loop), std::max(longest.check, stall.check)};
    }
    state.counters["longest_stall_ms"] = longest.loop;
    state.counters["longest_check_ms"] = longest.check;
    state.SetLabel(insideABox ? "in a box: looked up behind the window" : "peer: waiting for the dictionary");
}
BENCHMARK(BM_SpellingPassOneNewWordLongestStall)->Arg(0)->Arg(1)->Iterations(8)->Unit(benchmark::kMillisecond);

// The floor of the measure: the same timer while nothing else runs, for as long
// as a first pass takes (the gaps a loaded machine gives on its own).
void BM_IdleLoopLongestStall(benchmark::State& state)
{
    double longest = 0;
    for (auto _ : state) {
        StallMeter meter;
        QEventLoop loop;
        meter.start();
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        longest = std::max(longest, meter.stop());
    }
    state.counters["longest_stall_ms"] = longest;
    state.SetLabel("reference: nothing runs");
}
BENCHMARK(BM_IdleLoopLongestStall)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

// This program starts no child process.
bool benchRunChild(int, char**, int&) { return false; }
