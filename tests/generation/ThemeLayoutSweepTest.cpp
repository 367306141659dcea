#include "ThemeSweep.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

// What a recruiter and an applicant-tracking system read in every résumé
// format made for the sample users: periods whole, a job's title, employer
// and period read together, headings in their places and never alone at the
// foot of a page.
namespace LayoutSweep {

using Document = ThemeSweep::Document;

struct Job {
    QString title;     // what the résumé prints as the entry's title
    QString employer;  // the line under it, empty when the title is the employer
    QString start;     // the period's first year
};

QString subfield(const QString& value, QChar code)
{
    for (const QString& part : value.split(QLatin1Char('^'), Qt::SkipEmptyParts))
        if (part.at(0) == code)
            return part.mid(1);
    return QString();
}

// The jobs of a sample user's career log: paid jobs (52) and other
// experience (43), whose title is the institution.
QList<Job> jobsOf(const QString& user)
{
    QList<Job> jobs;
    QFile file(ThemeSweep::logPath(user));
    if (!file.open(QIODevice::ReadOnly))
        return jobs;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString tag = line.section(QLatin1Char('\t'), 0, 0);
        const QString value = line.section(QLatin1Char('\t'), 1);
        if (tag == QLatin1String("52")) {
            const QString title = subfield(value, u'j');
            jobs.append({title.isEmpty() ? subfield(value, u'c') : title,
                         title.isEmpty() ? QString() : subfield(value, u'c'), subfield(value, u'b')});
        } else if (tag == QLatin1String("43")) {
            jobs.append({subfield(value, u'c'), QString(), subfield(value, u'b')});
        }
    }
    return jobs;
}

QString plain(const ThemeSweep::Line& line)
{
    return line.text().replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
}

// The document's text as it is read: its lines in reading order, page after page.
QString readingOrder(const Document& d)
{
    QStringList lines;
    for (const ThemeSweep::Page& page : d.pages)
        for (const ThemeSweep::Line& line : page.lines)
            lines.append(plain(line));
    return lines.join(QLatin1Char(' '));
}


// The heading a line starts with (a themed heading may share its line with
// the first line of its section), or an empty text.
QString headingOf(const QString& line)
{
    for (const QString& h : ThemeSweep::sectionHeadings())
        if (line.compare(h, Qt::CaseInsensitive) == 0
            || line.startsWith(h + QLatin1Char(' '), Qt::CaseInsensitive))
            return h;
    return QString();
}

// Runs `check` over every résumé of the sweep and fails once per document
// that it finds at fault, with what it found.
template<typename Check>
void forEveryResume(Check check)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    int faulty = 0;
    for (const Document& d : ThemeSweep::documents()) {
        if (d.cover)
            continue;
        const QString fault = check(d);
        if (fault.isEmpty())
            continue;
        ++faulty;
        ADD_FAILURE() << d.name().toStdString() << ": " << fault.toStdString();
    }
    EXPECT_EQ(faulty, 0);
}

} // namespace LayoutSweep

using LayoutSweep::forEveryResume;
using LayoutSweep::plain;
using LayoutSweep::headingOf;
using LayoutSweep::jobsOf;
using LayoutSweep::readingOrder;

TEST(ThemeLayoutSweep, EveryPeriodStaysOnOneLine)
{
    // A line that ends with the dash, or starts with it, parts a period.
    forEveryResume([](const LayoutSweep::Document& d) {
        for (qsizetype p = 0; p < d.pages.size(); ++p)
            for (const ThemeSweep::Line& line : d.pages[p].lines) {
                const QString text = plain(line);
                if (text.endsWith(u'–') || text.startsWith(u'–'))
                    return QStringLiteral("page %1: \"%2\"").arg(p + 1).arg(text);
            }
        return QString();
    });
}

TEST(ThemeLayoutSweep, JobTitleEmployerAndPeriodAreReadTogether)
{
    // The period comes right before the title, or after the title and its
    // employer; the employer follows the title, at most past the period.
    forEveryResume([](const LayoutSweep::Document& d) {
        const QString text = readingOrder(d);
        for (const LayoutSweep::Job& job : jobsOf(d.user)) {
            const QRegularExpression period(QStringLiteral("\\b%1(?: – (\\d{4}|Presente))?\\b").arg(job.start));
            bool together = false;
            for (qsizetype at = text.indexOf(job.title); at >= 0 && !together;
                 at = text.indexOf(job.title, at + 1)) {
                const qsizetype end = at + job.title.size();
                const qsizetype reach = end + job.employer.size() + 24;
                for (auto it = period.globalMatch(text); it.hasNext() && !together;) {
                    const QRegularExpressionMatch m = it.next();
                    const bool before = m.capturedEnd() <= at && at - m.capturedEnd() <= 24;
                    const bool after = m.capturedStart() >= end && m.capturedStart() <= reach;
                    together = before || after;
                }
                if (together && !job.employer.isEmpty())
                    together = text.mid(end, job.employer.size() + 48).contains(job.employer);
            }
            if (!together)
                return QStringLiteral("\"%1\" (from %2) is not read with its employer and period").arg(job.title,
                                                                                                      job.start);
        }
        return QString();
    });
}

TEST(ThemeLayoutSweep, HeadingsAreReadInTheirPlaces)
{
    // The order the headings are read in is their order down the pages.
    forEveryResume([](const LayoutSweep::Document& d) {
        QList<std::pair<std::pair<qsizetype, double>, QString>> seen;
        for (qsizetype p = 0; p < d.pages.size(); ++p)
            for (const ThemeSweep::Line& line : d.pages[p].lines) {
                const QString h = headingOf(plain(line));
                if (!h.isEmpty())
                    seen.append({{p, line.box.top()}, h});
            }
        for (qsizetype i = 1; i < seen.size(); ++i)
            if (seen[i].first < seen[i - 1].first)
                return QStringLiteral("\"%1\" is read after \"%2\", which stands below it")
                    .arg(seen[i - 1].second, seen[i].second);
        return QString();
    });
}

TEST(ThemeLayoutSweep, NoHeadingIsLeftAloneAtTheFootOfAPage)
{
    forEveryResume([](const LayoutSweep::Document& d) {
        for (qsizetype p = 0; p + 1 < d.pages.size(); ++p) {
            const QList<ThemeSweep::Line>& lines = d.pages[p].lines;
            if (lines.isEmpty())
                continue;
            const auto lowest = std::max_element(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
                return a.box.bottom() < b.box.bottom();
            });
            const QString text = plain(*lowest);
            if (headingOf(text).compare(text, Qt::CaseInsensitive) == 0)
                return QStringLiteral("page %1 ends with \"%2\"").arg(p + 1).arg(text);
        }
        return QString();
    });
}

TEST(ThemeLayoutSweep, APeriodWithinOneYearReadsOnce)
{
    // "2018 – 2018" reads "2018"; "03/2018 – 03/2018" reads "03/2018".
    static const QRegularExpression twice(QStringLiteral("\\b((?:\\d{1,2}/)?\\d{4})[ \\x{00A0}]–[ \\x{00A0}]\\1\\b"));
    forEveryResume([](const LayoutSweep::Document& d) {
        const QRegularExpressionMatch m = twice.match(d.readingText);
        return m.hasMatch() ? QStringLiteral("\"%1\"").arg(m.captured()) : QString();
    });
}
