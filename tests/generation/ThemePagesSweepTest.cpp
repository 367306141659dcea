#include "ThemeSweep.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

// The pages a recruiter gets: none blank, no last page with a line or two,
// no heading at a page's foot without its text, each line in the PDF once,
// no entry and no short section parted by a page break.

namespace {

// Rows of text as a reader sees them: words whose middles stand within one
// another's height make one row, whatever columns pdftotext split them into.
QStringList rowsOf(const ThemeSweep::Page& page)
{
    std::vector<ThemeSweep::Word> words;
    for (const ThemeSweep::Line& line : page.lines)
        for (const ThemeSweep::Word& w : line.words)
            words.push_back(w);
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        return a.box.top() != b.box.top() ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
    });
    struct Row {
        qreal top, bottom;
        std::vector<ThemeSweep::Word> words;
    };
    std::vector<Row> rows;
    for (const ThemeSweep::Word& w : words) {
        const qreal middle = w.box.center().y();
        if (!rows.empty() && middle >= rows.back().top && middle <= rows.back().bottom) {
            rows.back().words.push_back(w);
            rows.back().bottom = std::max(rows.back().bottom, w.box.bottom());
        } else {
            rows.push_back({w.box.top(), w.box.bottom(), {w}});
        }
    }
    QStringList out;
    for (Row& r : rows) {
        std::sort(r.words.begin(), r.words.end(), [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const ThemeSweep::Word& w : r.words)
            texts.append(w.text);
        out.append(texts.join(QLatin1Char(' ')));
    }
    return out;
}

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
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QTemporaryDir folder;
    const auto& docs = ThemeSweep::documents();
    std::vector<const ThemeSweep::Document*> wanted;
    for (const ThemeSweep::Document& d : docs)
        if (d.pages.size() > 1)   // a paragraph is split only by a page break
            wanted.push_back(&d);
    std::vector<QString> outside(wanted.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        for (size_t i = next++; i < wanted.size(); i = next++) {
            QFile in(wanted[i]->pdfPath);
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
            const QString tall = folder.filePath(QStringLiteral("%1.pdf").arg(i));
            QFile out(tall);
            if (!out.open(QIODevice::WriteOnly))
                continue;
            out.write(pdf.toLatin1());
            out.close();
            QProcess p;
            p.start(pdftotext, {QStringLiteral("-bbox-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), tall,
                                QStringLiteral("-")});
            p.waitForFinished(120000);
            const QList<ThemeSweep::Page> pages = ThemeSweep::parseBoxes(QString::fromUtf8(p.readAllStandardOutput()));
            for (qsizetype k = 0; k < pages.size(); ++k) {
                const qreal third = pages[k].height / 3;
                for (const ThemeSweep::Line& line : pages[k].lines) {
                    const qreal middle = line.box.center().y();
                    if (middle < third || middle > 2 * third)
                        outside[i] += QStringLiteral("page %1: %2\n").arg(k + 1).arg(line.text());
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(2, QThread::idealThreadCount()); ++t)
        threads.emplace_back(work);
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < wanted.size(); ++i)
        EXPECT_TRUE(outside[i].isEmpty()) << wanted[i]->name().toStdString() << " has text off its pages:\n"
                                          << outside[i].toStdString();
}
