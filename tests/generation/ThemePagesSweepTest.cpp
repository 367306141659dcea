#include "ThemeSweep.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

// The pages a recruiter gets: none blank, no last page with a line or two,
// no heading at a page's foot without its text, each line in the PDF once,
// no entry and no short section parted by a page break.

namespace {

using ThemeSweep::rowsOf;

bool isHeading(const QString& row)
{
    const QStringList& headings = ThemeSweep::sectionHeadings();
    return std::any_of(headings.begin(), headings.end(),
                       [&](const QString& h) { return h.compare(row.trimmed(), Qt::CaseInsensitive) == 0; });
}

// The sections that hold no entries of their own, only a few lines (the
// personal data, the referees, a short list): parted by a page break, a line
// or two of them stand apart from the rest.
bool isShortListHeading(const QString& row)
{
    static const QStringList headings{
        QStringLiteral("Idiomas"),     QStringLiteral("Informática"),      QStringLiteral("Congresos y jornadas"),
        QStringLiteral("Actividades"), QStringLiteral("Datos personales"), QStringLiteral("Premios y reconocimientos"),
        QStringLiteral("Referencias"), QStringLiteral("Experiencia internacional")};
    return std::any_of(headings.begin(), headings.end(),
                       [&](const QString& h) { return h.compare(row.trimmed(), Qt::CaseInsensitive) == 0; });
}

} // namespace

// An entry (a row the document keeps whole) is on one page; so is a short
// section that holds no entries, as the PDF shows it: from its heading to
// the next, at most ten rows of text.
TEST(ThemePagesSweep, NoEntryOrShortSectionPartedByAPageBreak)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const ThemeSweep::Document& d : ThemeSweep::documents()) {
        SCOPED_TRACE(d.name().toStdString());
        for (const ThemeSweep::PrintedRow& row : d.printedRows)
            if (row.keptWhole && row.fitsOnAPage)
                EXPECT_EQ(row.firstPage, row.lastPage) << "the entry " << row.text.toStdString() << " is parted";
        struct Section {
            QString heading;
            QList<qsizetype> pages;   // of its rows
        };
        std::vector<Section> sections;
        for (qsizetype p = 0; p < d.pages.size(); ++p)
            for (const QString& row : rowsOf(d.pages[p])) {
                if (isHeading(row))
                    sections.push_back({row, {}});
                else if (!sections.empty())
                    sections.back().pages.append(p);
            }
        for (const Section& s : sections)
            if (isShortListHeading(s.heading) && !s.pages.isEmpty() && s.pages.size() <= 10)
                EXPECT_EQ(s.pages.first(), s.pages.last())
                    << "the section " << s.heading.toStdString() << " runs from page " << s.pages.first() + 1
                    << " to page " << s.pages.last() + 1;
    }
}

// An entry's head (a row kept whole and with the next) is never left at a
// page's foot with a single line of the text that goes on after it.
TEST(ThemePagesSweep, AnEntrysHeadKeepsTwoLinesOfItsTextOnItsPage)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    int faulty = 0;
    for (const ThemeSweep::Document& d : ThemeSweep::documents()) {
        const auto& rows = d.printedRows;
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            const ThemeSweep::PrintedRow& head = rows[i];
            const ThemeSweep::PrintedRow& text = rows[i + 1];
            if (!head.keptWhole || !head.keptWithNext || text.keptWhole || text.secondLinePage < 0)
                continue;
            if (text.firstPage == head.lastPage && text.secondLinePage > text.firstPage) {
                ++faulty;
                ADD_FAILURE() << d.name().toStdString() << ": page " << head.lastPage + 1 << " ends with "
                              << head.text.toStdString() << "and one line of its text";
                break;
            }
        }
    }
    std::printf("[ short ] %d documents at fault\n", faulty);
}

TEST(ThemePagesSweep, NoBlankOrNearlyEmptyPageAndNoHeadingAtAPageFoot)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const ThemeSweep::Document& d : ThemeSweep::documents()) {
        SCOPED_TRACE(d.name().toStdString());
        ASSERT_FALSE(d.pages.isEmpty());
        for (qsizetype p = 0; p < d.pages.size(); ++p) {
            const QStringList rows = rowsOf(d.pages[p]);
            EXPECT_FALSE(rows.isEmpty()) << "page " << p + 1 << " is blank";
            if (p + 1 < d.pages.size() && !rows.isEmpty())
                EXPECT_FALSE(isHeading(rows.last()))
                    << "page " << p + 1 << " ends with the heading " << rows.last().toStdString();
        }
        if (d.pages.size() > 1)
            EXPECT_GT(rowsOf(d.pages.last()).size(), 2) << "the last page holds only " << rowsOf(d.pages.last())
                                                                                              .join(QStringLiteral(" / "))
                                                                                              .toStdString();
    }
}

// Text the PDF holds outside its pages: pdftotext leaves out what falls off a
// page, so each PDF is read again with its pages three times as tall, the
// page itself in the middle third.
TEST(ThemePagesSweep, EachLineIsInThePdfOnce)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir folder;
    const auto& docs = ThemeSweep::documents();
    std::vector<const ThemeSweep::Document*> wanted;
    for (const ThemeSweep::Document& d : docs)
        if (d.pages.size() > 1)   // a paragraph is split only by a page break
            wanted.push_back(&d);
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    QStringList talls;
    std::vector<int> pageCounts;
    for (const ThemeSweep::Document* d : wanted) {
        QFile in(d->pdfPath);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        QString pdf = QString::fromLatin1(in.readAll());
        for (qsizetype at = 0;;) {
            const QRegularExpressionMatch m = box.match(pdf, at);
            if (!m.hasMatch())
                break;
            const double height = m.captured(2).toDouble();
            const QString taller = QStringLiteral("/MediaBox [0 %1 %2 %3]")
                                       .arg(-height)
                                       .arg(m.captured(1))
                                       .arg(2 * height);
            pdf.replace(m.capturedStart(), m.capturedLength(), taller);
            at = m.capturedStart() + taller.size();
        }
        const QString tall = folder.filePath(QStringLiteral("%1.pdf").arg(talls.size()));
        QFile out(tall);
        if (!out.open(QIODevice::WriteOnly))
            continue;
        out.write(pdf.toLatin1());
        talls.append(tall);
        pageCounts.push_back(int(d->pages.size()));
    }
    ASSERT_EQ(talls.size(), qsizetype(wanted.size()));
    const std::vector<QList<ThemeSweep::Page>> read = ThemeSweep::readPdfBoxes(talls, pageCounts, folder.path());
    std::vector<QString> outside(wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        const QList<ThemeSweep::Page>& pages = read[i];
        EXPECT_EQ(pages.size(), wanted[i]->pages.size()) << wanted[i]->name().toStdString();
        for (qsizetype k = 0; k < pages.size(); ++k) {
            const qreal third = pages[k].height / 3;
            for (const ThemeSweep::Line& line : pages[k].lines) {
                const qreal middle = line.box.center().y();
                if (middle < third || middle > 2 * third)
                    outside[i] += QStringLiteral("page %1: %2\n").arg(k + 1).arg(line.text());
            }
        }
    }
    for (size_t i = 0; i < wanted.size(); ++i)
        EXPECT_TRUE(outside[i].isEmpty()) << wanted[i]->name().toStdString() << " has text off its pages:\n"
                                          << outside[i].toStdString();
}

// A long career, five jobs over twenty-two years with all they brought, fits
// three pages in every design: so does every résumé of the sweep.
TEST(ThemePagesSweep, EveryResumeFitsThreePages)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    int longer = 0;
    for (const ThemeSweep::Document& d : ThemeSweep::documents())
        if (!d.cover && d.pages.size() > 3) {
            ++longer;
            ADD_FAILURE() << d.name().toStdString() << " runs to " << d.pages.size() << " pages";
        }
    EXPECT_EQ(longer, 0);
}

namespace PagesSweep {

// The share of a page's text height that the block starting at `first` of the
// printed rows takes and could not leave behind. Rows kept with the next (a
// heading, the spaces round it) start a section that runs to the next such
// rows; a short one moves whole. Else the block is the rows kept with the next
// and the row they are kept with: whole if it is kept whole, else its first
// lines.
double unsplitShare(const std::vector<ThemeSweep::PrintedRow>& rows, size_t first)
{
    constexpr double kShortSection = 0.25;
    constexpr double kFirstLines = 0.04;
    const auto startsSection = [&](size_t k) { return rows[k].keptWithNext && (k == 0 || !rows[k - 1].keptWithNext); };
    const auto hasText = [&](size_t k) { return !rows[k].text.isEmpty(); };
    size_t start = first;
    while (start > 0 && !startsSection(start) && !hasText(start - 1) && rows[start - 1].keptWithNext)
        --start;
    const double top = rows[first].top;
    if (startsSection(start)) {
        double bottom = top;
        for (size_t k = start; k < rows.size() && (k == start || !startsSection(k)); ++k)
            if (hasText(k))
                bottom = std::max(bottom, rows[k].bottom);
        if (bottom - top <= kShortSection)
            return bottom - top;
    }
    double bottom = top;
    for (size_t k = first; k < rows.size(); ++k) {
        const bool last = !rows[k].keptWithNext;
        if (hasText(k))
            bottom = std::max(bottom, last && !rows[k].keptWhole ? std::min(rows[k].bottom, rows[k].top + kFirstLines)
                                                                 : rows[k].bottom);
        if (last)
            break;
    }
    return bottom - top;
}

} // namespace PagesSweep

// A page ends short of its foot only where what starts the next page could
// not be parted there and would not fit: an entry's head kept whole, a heading
// with what it heads, a short section. A block longer than a quarter of a
// page, the most a short section takes, is not kept whole: a job's duties and
// achievements go on over the break.
TEST(ThemePagesSweep, NoPageEndsShortUnlessWhatFollowsCannotBeSplit)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    constexpr double kSlack = 42.5;   // points: a centimetre and a half, a line and the spaces round a section
    constexpr double kLongBlock = 0.25;
    int faulty = 0;
    for (const ThemeSweep::Document& d : ThemeSweep::documents()) {
        if (d.cover)
            continue;
        const double textHeight = d.textFoot - d.textTop;
        for (qsizetype p = 0; p + 1 < d.pages.size(); ++p) {
            double lowest = d.textTop;
            for (const ThemeSweep::Line& line : d.pages[p].lines)
                lowest = std::max(lowest, line.box.bottom());
            const double gap = d.textFoot - lowest;
            if (gap <= kSlack)
                continue;
            size_t first = 0;
            while (first < d.printedRows.size()
                   && (d.printedRows[first].text.isEmpty() || d.printedRows[first].firstPage != p + 1))
                ++first;
            if (first == d.printedRows.size())
                continue;
            const double share = PagesSweep::unsplitShare(d.printedRows, first);
            const double needed = share * textHeight;
            if (needed + kSlack < gap || share > kLongBlock) {
                ++faulty;
                ADD_FAILURE() << d.name().toStdString() << ": page " << p + 1 << " ends " << gap / 72 * 2.54
                              << " cm above its foot, and the next starts with \""
                              << d.printedRows[first].text.toStdString() << "\" (" << needed / 72 * 2.54 << " cm)";
            }
        }
    }
    EXPECT_EQ(faulty, 0);
}
