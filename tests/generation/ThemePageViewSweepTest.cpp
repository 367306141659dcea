#include "ThemeSweep.h"

#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

// The editor's page view shows the pages the PDF has: as many, each starting
// with the same words.

namespace {

// The first word of a text: its first run of letters and figures (a date
// range "2019-2021" starts with "2019", as the PDF's words split it).
QString firstWord(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    const QRegularExpressionMatch m = word.match(text);
    return m.hasMatch() ? m.captured(0).toLower() : QString();
}

struct Start {
    qreal top = 0;
    qreal left = 0;
    QString word;
};

// Of the lines that start a page (within a few points of the highest), the leftmost.
void keepFirst(std::map<int, Start>& starts, int page, qreal top, qreal left, qreal tolerance, const QString& word)
{
    if (word.isEmpty())
        return;
    auto [it, fresh] = starts.try_emplace(page, Start{top, left, word});
    if (fresh)
        return;
    Start& s = it->second;
    if (top < s.top - tolerance || (std::abs(top - s.top) <= tolerance && left < s.left))
        s = Start{std::min(top, s.top), left, word};
}

QStringList pdfStarts(const ThemeSweep::Document& d)
{
    QStringList out;
    for (const ThemeSweep::Page& page : d.pages) {
        std::map<int, Start> starts;
        for (const ThemeSweep::Line& line : page.lines)
            for (const ThemeSweep::Word& w : line.words)
                keepFirst(starts, 0, w.box.top(), w.box.left(), 3.0, firstWord(w.text));
        out.append(starts.empty() ? QString() : starts.begin()->second.word);
    }
    return out;
}

// The pages as the control's page view lays them out: the page each line
// stands on, and the first words of each page.
QStringList viewStarts(const TxTextControl& tx)
{
    const QTextDocument* doc = tx.document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    layout->documentSize();
    std::map<int, Start> starts;
    const qreal tolerance = 4.0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!b.isVisible() || !tl)
            continue;
        const QPointF origin = layout->blockBoundingRect(b).topLeft();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const QString word = firstWord(b.text().mid(line.textStart(), line.textLength()));
            const qreal top = origin.y() + line.y();
            const int page = tx.pageViewPageAt(top + line.height() / 2);
            keepFirst(starts, page, top, origin.x() + line.x(), tolerance, word);
        }
    }
    QStringList out;
    const int pages = starts.empty() ? 1 : starts.rbegin()->first + 1;
    for (int p = 0; p < pages; ++p)
        out.append(starts.count(p) ? starts[p].word : QString());
    return out;
}

} // namespace

// Against the PDF: the page view, and (for the figure before it showed the
// printed pages) Qt's own layout of the document on its pages, which a hidden
// control keeps. Each part of the normal run looks at its first user's documents;
// scripts/measure-page-view, with BM_PAGEVIEW_ALL and BM_PAGEVIEW_BEFORE set,
// at all four users' and the figure before.
TEST(ThemePageViewSweep, PagesStartAsInThePdf)
{
    const bool allUsers = qEnvironmentVariableIsSet("BM_PAGEVIEW_ALL");
    const QString firstUser = ThemeSweep::users().value(0);
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is missing";
    const auto prepared = [](TxTextControl& tx) {
        GTxText::initText(&tx);
        GTxText::txSetPaperSize(&tx, GTxText::A4Height, GTxText::A4Width);
        GTxText::txSetMargins(&tx, GTxText::MarginTopBottom, GTxText::MarginTopBottom, GTxText::MarginLeftRight,
                              GTxText::MarginLeftRight);
        tx.resize(1000, 700);
    };
    TxTextControl shown;
    prepared(shown);
    shown.show();
    TxTextControl hidden;
    prepared(hidden);
    ASSERT_NE(shown.pageLayout(), nullptr);
    ASSERT_EQ(hidden.pageLayout(), nullptr);
    const std::vector<ThemeSweep::Document>& documents = ThemeSweep::documents();
    QElapsedTimer looking;
    looking.start();
    int agreeing = 0, agreeingResumes = 0, before = 0, beforeResumes = 0, total = 0, resumes = 0;
    QStringList differing;
    for (const ThemeSweep::Document& d : documents) {
        if (!allUsers && d.user != firstUser)
            continue;
        QFile rtf(d.rtfPath);
        ASSERT_TRUE(rtf.open(QIODevice::ReadOnly)) << d.rtfPath.toStdString();
        const QString text = QString::fromUtf8(rtf.readAll());
        shown.load(text, ETextFormat::Rtf, false);
        const QStringList pdf = pdfStarts(d);
        const QStringList view = viewStarts(shown);
        ++total;
        resumes += d.cover ? 0 : 1;
        if (pdf == view) {
            ++agreeing;
            agreeingResumes += d.cover ? 0 : 1;
        } else if (differing.size() < 20) {
            differing.append(d.name() + QStringLiteral(": PDF ") + pdf.join(QLatin1Char('|'))
                             + QStringLiteral(" / page view ") + view.join(QLatin1Char('|')));
        }
        if (qEnvironmentVariableIsSet("BM_PAGEVIEW_BEFORE")) {
            hidden.load(text, ETextFormat::Rtf, false);
            if (viewStarts(hidden) == pdf) {
                ++before;
                beforeResumes += d.cover ? 0 : 1;
            }
        }
    }
    std::printf("page view agrees with the PDF in %d of %d documents (%d of %d résumés), looked at in %lld ms\n",
                agreeing, total, agreeingResumes, resumes, qint64(looking.elapsed()));
    if (qEnvironmentVariableIsSet("BM_PAGEVIEW_BEFORE"))
        std::printf("Qt's own page layout agrees in %d of %d documents (%d of %d résumés)\n", before, total,
                    beforeResumes, resumes);
    EXPECT_EQ(agreeing, total) << differing.join(QLatin1Char('\n')).toStdString();
}
