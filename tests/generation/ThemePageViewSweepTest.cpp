#include "ThemeSweep.h"
#include "PixelsApart.h"

#include "wordproc/GTxText.h"
#include "wordproc/TxPageLayout.h"
#include "wordproc/TxTextControl.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

// The editor's page view shows the pages the PDF has: as many, each starting
// with the same words.

// Against the PDF: the page view, as the sweep opened the documents in it
// (each part of the normal run its first user's; with BM_PAGEVIEW_ALL, every
// user's), and, with BM_PAGEVIEW_BEFORE (for the figure before it showed the
// printed pages), Qt's own layout of the document on its pages, which a
// hidden control keeps. scripts/measure-page-view sets both.
TEST(ThemePageViewSweep, PagesStartAsInThePdf)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is missing";
    const bool before = qEnvironmentVariableIsSet("BM_PAGEVIEW_BEFORE");
    TxTextControl hidden;
    GTxText::initText(&hidden);
    GTxText::txSetPaperSize(&hidden, GTxText::A4Height, GTxText::A4Width);
    GTxText::txSetMargins(&hidden, GTxText::MarginTopBottom, GTxText::MarginTopBottom, GTxText::MarginLeftRight,
                          GTxText::MarginLeftRight);
    hidden.resize(1000, 700);
    ASSERT_EQ(hidden.pageLayout(), nullptr);
    int agreeing = 0, agreeingResumes = 0, agreeingBefore = 0, beforeResumes = 0, total = 0, resumes = 0;
    QStringList differing;
    for (const ThemeSweep::Document& d : ThemeSweep::documents()) {
        if (d.viewStarts.isEmpty())
            continue;
        const QStringList pdf = ThemeSweep::pdfStarts(d);
        ++total;
        resumes += d.cover ? 0 : 1;
        if (pdf == d.viewStarts) {
            ++agreeing;
            agreeingResumes += d.cover ? 0 : 1;
        } else if (differing.size() < 20) {
            differing.append(d.name() + QStringLiteral(": PDF ") + pdf.join(QLatin1Char('|'))
                             + QStringLiteral(" / page view ") + d.viewStarts.join(QLatin1Char('|')));
        }
        if (before) {
            QFile rtf(d.rtfPath);
            ASSERT_TRUE(rtf.open(QIODevice::ReadOnly)) << d.rtfPath.toStdString();
            hidden.load(QString::fromUtf8(rtf.readAll()), ETextFormat::Rtf, false);
            if (ThemeSweep::pageViewStarts(hidden) == pdf) {
                ++agreeingBefore;
                beforeResumes += d.cover ? 0 : 1;
            }
        }
    }
    std::printf("page view agrees with the PDF in %d of %d documents (%d of %d résumés)\n", agreeing, total,
                agreeingResumes, resumes);
    if (before)
        std::printf("Qt's own page layout agrees in %d of %d documents (%d of %d résumés)\n", agreeingBefore,
                    total, beforeResumes, resumes);
    EXPECT_GT(total, 0) << "no document was looked at in the page view";
    EXPECT_EQ(agreeing, total) << differing.join(QLatin1Char('\n')).toStdString();
}

namespace {

// Where the view shows a paragraph and the forty after it: each one's first
// and last character, and what a click just right of each finds.
struct Marks {
    std::vector<QRectF> rects;
    std::vector<int> hits;
};

Marks marksFrom(const TxTextControl& tx, int position)
{
    Marks m;
    QTextBlock b = tx.document()->findBlock(position);
    for (int i = 0; i < 40 && b.isValid(); ++i, b = b.next())
        for (const int p : {b.position(), b.position() + b.length() - 1}) {
            m.rects.push_back(tx.pageLayout()->characterRect(p));
            m.hits.push_back(tx.pageLayout()->hitTest(m.rects.back().center() + QPointF(0.5, 0), Qt::FuzzyHit));
        }
    return m;
}

bool sameMarks(const Marks& a, const Marks& b)
{
    if (a.rects.size() != b.rects.size() || a.hits != b.hits)
        return false;
    for (size_t i = 0; i < a.rects.size(); ++i)
        if (std::abs(a.rects[i].left() - b.rects[i].left()) > 0.01 || std::abs(a.rects[i].top() - b.rects[i].top()) > 0.01
            || std::abs(a.rects[i].bottom() - b.rects[i].bottom()) > 0.01)
            return false;
    return true;
}

} // namespace

// Letters typed at the end of a paragraph, or taken back, until it has a line
// more or one less, in a sample of every user's formats: what the page view
// shows at once (the paragraph laid out alone, what follows it moved on its
// page, where it can be, what it sends overleaf waiting out of sight) is what
// it shows once the pages are made again, character for character and pixel
// for pixel.
TEST(ThemePageViewSweep, ALineGainedOrLostShowsAsThePagesMadeAgain)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is missing";
    int cases = 0, shownAtOnce = 0, waiting = 0;
    QStringList differing;
    const std::vector<ThemeSweep::Document>& docs = ThemeSweep::documents();
    for (size_t n = 3; n < docs.size(); n += 12) {
        const ThemeSweep::Document& d = docs[n];
        QFile rtf(d.rtfPath);
        ASSERT_TRUE(rtf.open(QIODevice::ReadOnly)) << d.rtfPath.toStdString();
        TxTextControl tx;
        GTxText::initText(&tx);
        tx.resize(900, 700);
        tx.load(QString::fromUtf8(rtf.readAll()), ETextFormat::Rtf, false);
        tx.show();
        QApplication::processEvents();
        ASSERT_NE(tx.pageLayout(), nullptr);
        // What a keystroke alone shows, against the pages made again.
        tx.pageLayout()->setMakingAfterEdits(false);
        std::vector<int> places;
        for (QTextBlock b = tx.document()->begin(); b.isValid(); b = b.next())
            if (b.length() > 12)
                places.push_back(b.position());
        for (const size_t third : {size_t(1), size_t(2)}) {
            if (places.empty())
                break;
            const int place = places[places.size() * third / 3];
            for (const bool fewer : {false, true}) {
                while (tx.document()->isUndoAvailable())
                    tx.document()->undo();
                tx.pageLayout()->repaginate();
                const QTextBlock block = tx.document()->findBlock(place);
                const int lines = block.layout()->lineCount();
                if (fewer && lines < 2)
                    continue;
                QTextCursor c(block);
                c.setPosition(block.position() + block.length() - 1);
                tx.setTextCursor(c);
                tx.setFocus();
                for (int i = 0; i < 150 && block.layout()->lineCount() == lines && block.length() > 2; ++i) {
                    QKeyEvent press(QEvent::KeyPress, fewer ? Qt::Key_Backspace : Qt::Key_unknown, Qt::NoModifier,
                                    fewer ? QString() : QString(QChar(i % 6 ? u'n' : u' ')));
                    QApplication::sendEvent(&tx, &press);
                }
                if (block.layout()->lineCount() == lines)
                    continue;
                ++cases;
                if (!tx.pageLayout()->showsTypedParagraph())
                    continue;
                ++shownAtOnce;
                waiting += tx.pageLayout()->pagesWaitFrom() >= 0;
                // Painted first: a mark of what waits lays the pages out.
                tx.setReadOnly(true);
                const QImage typed = tx.viewport()->grab().toImage();
                const Marks shown = marksFrom(tx, place);
                tx.pageLayout()->printCopy();
                const int apart = pixelsApart(tx.viewport()->grab().toImage(), typed);
                tx.setReadOnly(false);
                if (apart != 0 || !sameMarks(shown, marksFrom(tx, place)))
                    differing.append(QStringLiteral("%1 at %2, a line %3: %4 pixels apart")
                                         .arg(d.name()).arg(place).arg(fewer ? "less" : "more").arg(apart));
            }
        }
    }
    std::printf("%d of %d lines gained or lost shown at once, %d with the pages after waiting\n", shownAtOnce, cases,
                waiting);
    EXPECT_GT(cases, 0);
    EXPECT_TRUE(differing.isEmpty()) << differing.join(QLatin1Char('\n')).toStdString();
}
