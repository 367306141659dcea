// Typing into the word processor's page view on a three-page résumé: the time
// from a key press on the second page to the control painted again, as the
// screen shows it. The pages are made again once typing pauses; that is
// measured on its own.
#include "wordproc/GTxText.h"
#include "wordproc/TxPageLayout.h"
#include "wordproc/TxTextControl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

bool benchRunChild(int, char**, int&)
{
    return false;
}

namespace {

struct ResumeInView {
    TxTextControl tx;

    explicit ResumeInView(int viewMode)
    {
        GTxText::initText(&tx);
        tx.setViewMode(viewMode);
        QFile f(QStringLiteral(BM_SOURCE_DIR "/tests/wordproc/data/resume-3pages.rtf"));
        f.open(QIODevice::ReadOnly);
        tx.load(QString::fromLatin1(f.readAll()), ETextFormat::Rtf, false);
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
        QApplication::processEvents();
        tx.viewport()->repaint();
    }
};

// A letter typed on the second page and taken back, in turn; argument: the view mode.
void BM_ResumeKeystrokeToPaint(benchmark::State& state)
{
    ResumeInView v(int(state.range(0)));
    bool letter = true;
    for (auto _ : state) {
        if (letter)
            v.keystroke(Qt::Key_E, QStringLiteral("e"));
        else
            v.keystroke(Qt::Key_Backspace, QString());
        letter = !letter;
    }
}
BENCHMARK(BM_ResumeKeystrokeToPaint)
    ->Arg(TxTextControl::NormalView)
    ->Arg(TxTextControl::PageView)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The pages made again after a pause in typing, and painted.
void BM_ResumeRepaginate(benchmark::State& state)
{
    ResumeInView v(TxTextControl::PageView);
    TxPageLayout* layout = v.tx.pageLayout();
    if (!layout) {
        state.SkipWithError("no page layout");
        return;
    }
    for (auto _ : state) {
        layout->repaginate();
        v.tx.viewport()->repaint();
    }
}
BENCHMARK(BM_ResumeRepaginate)->Unit(benchmark::kMillisecond);

} // namespace
