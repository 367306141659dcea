#include "ThemeSweep.h"

#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

#include <QFile>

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
