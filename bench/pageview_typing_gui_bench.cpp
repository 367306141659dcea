// Typing into the word processor's page view on a three-page résumé, and on
// an eleven-page document of the résumé four times over: the time from a key
// press on the second page (or one that wraps a line on the last, or a
// Return) to the control painted again, as the screen shows it. The pages
// made again after a keystroke that moves lines are measured on their own.
#include "wordproc/GTxText.h"
#include "wordproc/TxPageLayout.h"
#include "wordproc/TxTextControl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

bool benchRunChild(int, char**, int&)
{
    return false;
}

namespace {

struct ResumeInView {
    TxTextControl tx;

    // copies: how many times over the résumé stands in the document.
    ResumeInView(int viewMode, int copies)
    {
        GTxText::initText(&tx);
        tx.setViewMode(viewMode);
        QFile f(QStringLiteral(BM_SOURCE_DIR "/tests/wordproc/data/resume-3pages.rtf"));
        f.open(QIODevice::ReadOnly);
        tx.load(QString::fromLatin1(f.readAll()), ETextFormat::Rtf, false);
        if (copies > 1) {
            const QTextDocumentFragment resume(tx.document());
            QTextCursor end(tx.document());
            end.movePosition(QTextCursor::End);
            for (int i = 1; i < copies; ++i)
                end.insertFragment(resume);
        }
        tx.resize(1000, 740);
        tx.show();
        settle();
        // In a paragraph of the second page (of its height in the normal view).
        const QTextDocument* doc = tx.document();
        const qreal second = doc->documentLayout()->documentSize().height() * 0.45;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.length() > 60 && doc->documentLayout()->blockBoundingRect(b).top() > second) {
                QTextCursor c(b);
                c.setPosition(b.position() + 20);
                tx.setTextCursor(c);
                break;
            }
        tx.setFocus();
        tx.ensureCursorVisible();
        settle();
    }
    // A key (a letter unless told) typed and taken back, in turn, for each run of the measure.
    void typeAndTakeBack(benchmark::State& state, int key = Qt::Key_E, const QString& text = QStringLiteral("e"))
    {
        bool typed = true;
        for (auto _ : state) {
            if (typed)
                keystroke(key, text);
            else
                keystroke(Qt::Key_Backspace, QString());
            typed = !typed;
        }
    }
    // The caret at the end of the last long paragraph of the last page, just
    // before the letter that takes it a line more.
    bool toWrapOnLastPage()
    {
        const QTextDocument* doc = tx.document();
        const auto pageOf = [&](const QTextBlock& b) {
            return tx.pageViewPageAt(doc->documentLayout()->blockBoundingRect(b).top() + 1);
        };
        QTextBlock found;
        for (QTextBlock b = doc->lastBlock(); b.isValid() && !found.isValid(); b = b.previous())
            if (b.length() > 60 && pageOf(b) == pageOf(doc->lastBlock()))
                found = b;
        return found.isValid() && toTheEdgeOfALine(found);
    }
    // The caret at the end of a paragraph, before the letter that takes it a line more.
    bool toTheEdgeOfALine(const QTextBlock& found)
    {
        QTextCursor c(found);
        c.setPosition(found.position() + found.length() - 1);
        tx.setTextCursor(c);
        const int lines = found.layout()->lineCount();
        for (int i = 0; i < 200 && found.layout()->lineCount() == lines; ++i)
            keystroke(Qt::Key_N, QStringLiteral("n"));
        keystroke(Qt::Key_Backspace, QString());
        if (tx.pageLayout())
            tx.pageLayout()->waitForPages();
        settle();
        return found.layout()->lineCount() == lines;
    }
    // The caret at the end of the last long paragraph of the second page,
    // before the letter that takes it a line more, and the page's foot in
    // sight: what that line sends overleaf is shown laid out at once.
    bool toWrapWithTheFootInSight()
    {
        TxPageLayout* layout = tx.pageLayout();
        if (!layout)
            return false;
        const QTextDocument* doc = tx.document();
        QTextBlock found;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.length() > 60 && tx.pageViewPageAt(doc->documentLayout()->blockBoundingRect(b).bottom()) == 1)
                found = b;
        if (!found.isValid())
            return false;
        QTextCursor c(found);
        c.setPosition(found.position() + found.length() - 1);
        tx.setTextCursor(c);
        tx.ensureCursorVisible();
        const int foot = int(2 * layout->pagePitch() - TxPageLayout::PageGap);
        tx.verticalScrollBar()->setValue(foot - tx.viewport()->height() + 20);
        settle();
        return toTheEdgeOfALine(found) && tx.viewport()->rect().contains(tx.cursorRect());
    }
    // A change made (`act(true)`) and taken back (`act(false)`) in turn, each
    // measured to its paint, the pages made again between.
    template <typename Act>
    void inTurn(benchmark::State& state, Act act)
    {
        bool on = true;
        for (auto _ : state) {
            act(on);
            on = !on;
            shown();
            pagesMadeUnmeasured(state);
        }
    }
    // The pages made again after a change, out of the measure: as a person
    // pauses between two such changes.
    void pagesMadeUnmeasured(benchmark::State& state)
    {
        state.PauseTiming();
        if (TxPageLayout* layout = tx.pageLayout())
            layout->waitForPages();
        settle();
        state.ResumeTiming();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    void keystroke(int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&tx, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&tx, &release);
        shown();
    }
    // What the event loop does with a change, and the control painted.
    void shown()
    {
        QApplication::processEvents();
        tx.viewport()->repaint();
    }
};

// The normal view and the page view, on the résumé once and four times over.
void inBothViewsAtBothLengths(benchmark::internal::Benchmark* b)
{
    for (const int copies : {1, 4})
        for (const int view : {TxTextControl::NormalView, TxTextControl::PageView})
            b->Args({view, copies});
    b->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

// A letter typed on the second page and taken back, in turn; arguments: the
// view mode and how many times over the résumé stands.
void BM_ResumeKeystrokeToPaint(benchmark::State& state)
{
    ResumeInView v(int(state.range(0)), int(state.range(1)));
    state.counters["pages"] = v.tx.pageCount();
    v.typeAndTakeBack(state);
}
BENCHMARK(BM_ResumeKeystrokeToPaint)->Apply(inBothViewsAtBothLengths);

// Rich text of a web page pasted on the second page, and a letter (or the
// key given) typed into its last paragraph and taken back, in turn.
void pasteAndType(benchmark::State& state, const QString& html, int key = Qt::Key_E,
                  const QString& text = QStringLiteral("e"), int back = 0)
{
    ResumeInView v(int(state.range(0)), int(state.range(1)));
    QTextCursor at = v.tx.textCursor();
    at.movePosition(QTextCursor::EndOfBlock);
    at.insertBlock();
    at.insertFragment(QTextDocumentFragment::fromHtml(html));
    at.movePosition(QTextCursor::PreviousBlock);
    at.movePosition(QTextCursor::EndOfBlock);
    at.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, back);
    v.tx.setTextCursor(at);
    if (TxPageLayout* layout = v.tx.pageLayout())
        layout->waitForPages();
    ResumeInView::settle();
    state.counters["pages"] = v.tx.pageCount();
    v.typeAndTakeBack(state, key, text);
}

const QString kPastedTable = QStringLiteral(
    "<table border=1><tr><td>2018<br>2019</td><td>Jefa de proyectos en una empresa de software</td></tr>"
    "<tr><td>2016</td><td>Analista de sistemas</td></tr></table>");

// In a table whose columns take the width of their text (no widths given).
// Arguments as above.
void BM_ResumeKeystrokeInPastedTableToPaint(benchmark::State& state)
{
    pasteAndType(state, kPastedTable);
}
BENCHMARK(BM_ResumeKeystrokeInPastedTableToPaint)->Apply(inBothViewsAtBothLengths);

// Return before the last word of that cell, and Backspace, in turn: its row
// gains a line. Arguments as above.
void BM_ResumeReturnInPastedTableToPaint(benchmark::State& state)
{
    pasteAndType(state, kPastedTable, Qt::Key_Return, QStringLiteral("\r"), 8);
}
BENCHMARK(BM_ResumeReturnInPastedTableToPaint)->Apply(inBothViewsAtBothLengths);

// Beside a table floated right. Arguments as above.
void BM_ResumeKeystrokeBesideAFloatToPaint(benchmark::State& state)
{
    pasteAndType(state, QStringLiteral(
        "<table style=\"float: right\" border=1 width=160><tr><td>Disponible de inmediato para viajar</td></tr></table>"
        "<p>Texto que rodea la tabla flotante, bastante largo para ocupar varias l&iacute;neas a su lado.</p><p>Fin</p>"));
}
BENCHMARK(BM_ResumeKeystrokeBesideAFloatToPaint)->Apply(inBothViewsAtBothLengths);

// A letter typed on the last page that takes its paragraph a line more, and
// taken back, in turn: what follows moves on the page. Arguments: the view
// mode and how many times over the résumé stands.
void BM_ResumeWrapOnLastPageToPaint(benchmark::State& state)
{
    ResumeInView v(int(state.range(0)), int(state.range(1)));
    state.counters["pages"] = v.tx.pageCount();
    if (!v.toWrapOnLastPage()) {
        state.SkipWithError("no paragraph to wrap");
        return;
    }
    v.typeAndTakeBack(state);
}
BENCHMARK(BM_ResumeWrapOnLastPageToPaint)->Apply(inBothViewsAtBothLengths);

// The same on the second page with its foot in sight. Arguments: how many
// times over the résumé stands.
void BM_ResumeWrapWithTheFootInSightToPaint(benchmark::State& state)
{
    ResumeInView v(TxTextControl::PageView, int(state.range(0)));
    state.counters["pages"] = v.tx.pageCount();
    if (!v.toWrapWithTheFootInSight()) {
        state.SkipWithError("no paragraph to wrap in sight of its page's foot");
        return;
    }
    v.typeAndTakeBack(state);
}
BENCHMARK(BM_ResumeWrapWithTheFootInSightToPaint)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Return typed at the end of a paragraph of the second page and taken back,
// in turn: a paragraph made and joined again. Arguments: the view mode and
// how many times over the résumé stands.
void BM_ResumeReturnToPaint(benchmark::State& state)
{
    ResumeInView v(int(state.range(0)), int(state.range(1)));
    state.counters["pages"] = v.tx.pageCount();
    v.tx.moveCursor(QTextCursor::EndOfBlock);
    v.typeAndTakeBack(state, Qt::Key_Return, QStringLiteral("\r"));
}
BENCHMARK(BM_ResumeReturnToPaint)->Apply(inBothViewsAtBothLengths);

// Backspace at the start of a paragraph of the second page joining it to the
// one before it, and Return splitting them again, in turn, the pages made
// again between (out of the measure): each join takes two paragraphs of the
// pages made into one. The two are made by a Return in a long paragraph.
// Arguments as above.
void BM_ResumeJoinToPaint(benchmark::State& state)
{
    ResumeInView v(int(state.range(0)), int(state.range(1)));
    state.counters["pages"] = v.tx.pageCount();
    bool join = false;
    for (auto _ : state) {
        if (join)
            v.keystroke(Qt::Key_Backspace, QString());
        else
            v.keystroke(Qt::Key_Return, QStringLiteral("\r"));
        join = !join;
        v.pagesMadeUnmeasured(state);
    }
}
BENCHMARK(BM_ResumeJoinToPaint)->Apply(inBothViewsAtBothLengths);

// An accent typed with a dead key through an input method, as Spanish is
// typed: the accent composed, the letter committed, and taken back with
// Backspace, in turn, on the second page. Arguments as above.
void BM_ResumeComposedAccentToPaint(benchmark::State& state)
{
    ResumeInView v(int(state.range(0)), int(state.range(1)));
    state.counters["pages"] = v.tx.pageCount();
    int step = 0;
    for (auto _ : state) {
        if (step == 0) {
            QInputMethodEvent composing(QStringLiteral("\u00b4"), {});
            QApplication::sendEvent(&v.tx, &composing);
            v.shown();
        } else if (step == 1) {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("\u00e9"));
            QApplication::sendEvent(&v.tx, &commit);
            v.shown();
        } else {
            v.keystroke(Qt::Key_Backspace, QString());
        }
        step = (step + 1) % 3;
    }
}
BENCHMARK(BM_ResumeComposedAccentToPaint)->Apply(inBothViewsAtBothLengths);

// The paragraph on the second page centred and set left again, in turn, as
// the format bar's buttons do: a change of format, not of text. The pages
// made again after each (out of the measure): a person clicks once, not
// while they are made. Arguments as above.
void BM_ResumeAlignmentToPaint(benchmark::State& state)
{
    ResumeInView v(int(state.range(0)), int(state.range(1)));
    state.counters["pages"] = v.tx.pageCount();
    v.inTurn(state, [&](bool centre) { v.tx.setAlignment(centre ? Qt::AlignHCenter : Qt::AlignLeft | Qt::AlignAbsolute); });
}
BENCHMARK(BM_ResumeAlignmentToPaint)->Apply(inBothViewsAtBothLengths);

// A word of the paragraph on the second page made bold and plain again, in
// turn, as the format bar's button does, the pages made again between (out
// of the measure). Arguments as above.
void BM_ResumeBoldWordToPaint(benchmark::State& state)
{
    ResumeInView v(int(state.range(0)), int(state.range(1)));
    state.counters["pages"] = v.tx.pageCount();
    QTextCursor word = v.tx.textCursor();
    word.select(QTextCursor::WordUnderCursor);
    v.tx.setTextCursor(word);
    v.inTurn(state, [&](bool bold) { v.tx.setFontBold(bold); });
}
BENCHMARK(BM_ResumeBoldWordToPaint)->Apply(inBothViewsAtBothLengths);

// The paragraph on the second page indented by a quarter inch and back, in
// turn, as the paragraph dialog sets it (every value of the dialog, the
// others as they stood), the pages made again between (out of the measure).
// Arguments as above.
void BM_ResumeIndentToPaint(benchmark::State& state)
{
    ResumeInView v(int(state.range(0)), int(state.range(1)));
    state.counters["pages"] = v.tx.pageCount();
    const QTextBlockFormat was = v.tx.textCursor().blockFormat();
    v.inTurn(state, [&](bool indent) {
        QTextBlockFormat f;
        f.setAlignment(was.alignment());
        f.setLeftMargin(was.leftMargin() + (indent ? 18.0 : 0.0));
        f.setRightMargin(was.rightMargin());
        f.setTextIndent(was.textIndent());
        f.setTopMargin(was.topMargin());
        f.setBottomMargin(was.bottomMargin());
        f.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
        v.tx.textCursor().mergeBlockFormat(f);
    });
}
BENCHMARK(BM_ResumeIndentToPaint)->Apply(inBothViewsAtBothLengths);

// Three paragraphs of the first page pasted into the paragraph on the second
// and taken back with undo, in turn, the pages made again between (out of
// the measure). Arguments as above.
void BM_ResumePasteParagraphsToPaint(benchmark::State& state)
{
    ResumeInView v(int(state.range(0)), int(state.range(1)));
    state.counters["pages"] = v.tx.pageCount();
    const QTextCursor caret = v.tx.textCursor();
    const QTextDocument* doc = v.tx.document();
    QTextBlock first = doc->begin();
    for (int n = 0; first.isValid() && n < 3; first = first.next())
        n = first.length() > 40 && first.next().length() > 40 && first.next().next().length() > 40 ? 3 : 0;
    if (!first.isValid()) {
        state.SkipWithError("no three paragraphs to copy");
        return;
    }
    first = first.previous();
    QTextCursor three(first);
    three.setPosition(first.next().next().position() + first.next().next().length() - 1, QTextCursor::KeepAnchor);
    v.tx.setTextCursor(three);
    v.tx.copy();
    v.tx.setTextCursor(caret);
    v.inTurn(state, [&](bool paste) {
        if (paste)
            v.tx.paste();
        else
            v.tx.undo();
    });
}
BENCHMARK(BM_ResumePasteParagraphsToPaint)->Apply(inBothViewsAtBothLengths);

// The page view's layout, with its pages counted; none skips the measure.
TxPageLayout* pageLayoutOf(ResumeInView& v, benchmark::State& state)
{
    TxPageLayout* layout = v.tx.pageLayout();
    if (!layout)
        state.SkipWithError("no page layout");
    else
        state.counters["pages"] = layout->pageCount();
    return layout;
}

// The pages made again after a pause in typing, and painted.
void BM_ResumeRepaginate(benchmark::State& state)
{
    ResumeInView v(TxTextControl::PageView, int(state.range(0)));
    TxPageLayout* layout = pageLayoutOf(v, state);
    if (!layout)
        return;
    for (auto _ : state) {
        layout->repaginate();
        v.tx.viewport()->repaint();
    }
}
BENCHMARK(BM_ResumeRepaginate)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A letter that takes a paragraph of the last page a line more (or back),
// and the pages made again with their keep rules and shown: what a person
// waits for after a keystroke that moves lines, the GUI thread and the
// thread that makes the pages together.
void BM_ResumeLineToPagesMadeAgain(benchmark::State& state)
{
    ResumeInView v(TxTextControl::PageView, int(state.range(0)));
    TxPageLayout* layout = pageLayoutOf(v, state);
    if (!layout)
        return;
    if (!v.toWrapOnLastPage()) {
        state.SkipWithError("no paragraph to wrap");
        return;
    }
    bool letter = true;
    for (auto _ : state) {
        if (letter)
            v.keystroke(Qt::Key_N, QStringLiteral("n"));
        else
            v.keystroke(Qt::Key_Backspace, QString());
        letter = !letter;
        while (layout->repaginationPending()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            QApplication::processEvents();
        }
        v.tx.viewport()->repaint();
    }
}
BENCHMARK(BM_ResumeLineToPagesMadeAgain)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// What a pause in typing costs the GUI thread: the pages are made off it, and
// taken and painted on it. Its time waiting for them does not count.
void BM_ResumePauseOnGuiThread(benchmark::State& state)
{
    ResumeInView v(TxTextControl::PageView, int(state.range(0)));
    TxPageLayout* layout = pageLayoutOf(v, state);
    if (!layout)
        return;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Clock::duration gui{};
        Clock::time_point start = Clock::now();
        layout->repaginateInBackground();
        gui += Clock::now() - start;
        while (layout->repaginationPending()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            start = Clock::now();
            QApplication::processEvents();
            gui += Clock::now() - start;
        }
        start = Clock::now();
        v.tx.viewport()->repaint();
        gui += Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(gui).count());
    }
}
BENCHMARK(BM_ResumePauseOnGuiThread)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
