#include "ThemeSweep.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>


// What an applicant-tracking system takes from the top of every document made
// for every sample user: the person's name first, however the PDF is read,
// and the contact before the first section.
namespace ReadingSweep {

QString subfield(const QString& value, QChar code)
{
    for (const QString& part : value.split(QLatin1Char('^'), Qt::SkipEmptyParts))
        if (part.at(0) == code)
            return part.mid(1);
    return QString();
}

// The fields of a sample user's career log with this tag, one a line.
QStringList fieldsOf(const QString& user, const QString& tag)
{
    QStringList out;
    QFile file(ThemeSweep::logPath(user));
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.section(QLatin1Char('\t'), 0, 0) == tag)
            out.append(line.section(QLatin1Char('\t'), 1));
    return out;
}

// The name as the documents print it: first name, surnames.
QString nameOf(const QString& user)
{
    const QString field = fieldsOf(user, QStringLiteral("10")).value(0);
    QStringList parts;
    for (const QChar code : {u'n', u'a', u's'})
        if (!ReadingSweep::subfield(field, code).isEmpty())
            parts.append(ReadingSweep::subfield(field, code));
    return parts.join(QLatin1Char(' '));
}

// Text compared as a reader takes it: no spaces (a line may end anywhere in
// the name), no case (some designs set the name in capitals).
QString squeezed(QString text)
{
    text.remove(QChar(0x00A0));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text.toCaseFolded();
}

QString readingOrder(const ThemeSweep::Document& d)
{
    QStringList lines;
    for (const ThemeSweep::Page& page : d.pages)
        for (const ThemeSweep::Line& line : page.lines)
            lines.append(line.text());
    return lines.join(QLatin1Char(' '));
}

// The first line of text of the PDF's first page as pdftotext -layout sets it
// out, for every document.
std::vector<QString> firstLaidOutLines(const std::vector<ThemeSweep::Document>& docs)
{
    std::vector<QString> lines(docs.size());
    for (size_t i = 0; i < docs.size(); ++i)
        for (const QString& line : docs[i].layoutText.section(QLatin1Char('\f'), 0, 0).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) {
                lines[i] = line.simplified();
                break;
            }
    return lines;
}

} // namespace ReadingSweep

using ReadingSweep::fieldsOf;
using ReadingSweep::nameOf;
using ReadingSweep::squeezed;

// Read in pdftotext's order (its plain text and word boxes), the document
// starts with the whole name; read row by row down the page, and as
// pdftotext -layout sets it out, the first row starts with it.
TEST(ThemeReadingSweep, TheNameIsTheFirstTextRead)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    const auto& docs = ThemeSweep::documents();
    const std::vector<QString> laidOut = ReadingSweep::firstLaidOutLines(docs);
    int faulty = 0;
    for (size_t i = 0; i < docs.size(); ++i) {
        const ThemeSweep::Document& d = docs[i];
        const QString name = nameOf(d.user);
        ASSERT_FALSE(name.isEmpty()) << d.user.toStdString();
        const QString firstWord = squeezed(name.section(QLatin1Char(' '), 0, 0));
        QStringList faults;
        if (!squeezed(ReadingSweep::readingOrder(d)).startsWith(squeezed(name)))
            faults.append(QStringLiteral("read first: \"%1\"").arg(ReadingSweep::readingOrder(d).left(60)));
        const QStringList rows = d.pages.isEmpty() ? QStringList() : ThemeSweep::rowsOf(d.pages.first());
        if (rows.isEmpty() || !squeezed(rows.first()).startsWith(firstWord))
            faults.append(QStringLiteral("first row: \"%1\"").arg(rows.value(0)));
        if (!squeezed(laidOut[i]).startsWith(firstWord))
            faults.append(QStringLiteral("first line with -layout: \"%1\"").arg(laidOut[i]));
        if (!faults.isEmpty()) {
            ++faulty;
            ADD_FAILURE() << d.name().toStdString() << ": " << faults.join(QStringLiteral("; ")).toStdString();
        }
    }
    EXPECT_EQ(faulty, 0);
}

// The e-mail address or the first phone is read before the first section's
// heading.
TEST(ThemeReadingSweep, TheContactIsReadBeforeTheFirstSection)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    int faulty = 0;
    for (const ThemeSweep::Document& d : ThemeSweep::documents()) {
        if (d.cover)
            continue;
        // The part of a contact no design breaks: the e-mail before its "@" (an
        // address too long for any line breaks before it), the phone's first
        // group of digits.
        const QString email = fieldsOf(d.user, QStringLiteral("24")).value(0);
        const QString phone = ReadingSweep::subfield(fieldsOf(d.user, QStringLiteral("20")).value(0), u'z');
        const QString contact = email.isEmpty() ? phone.section(QLatin1Char(' '), 0, 0)
                                                : email.left(email.indexOf(QLatin1Char('@')));
        ASSERT_FALSE(contact.isEmpty()) << d.user.toStdString();
        qsizetype contactAt = -1;
        qsizetype headingAt = -1;
        QString heading;
        qsizetype at = 0;
        for (const ThemeSweep::Page& page : d.pages)
            for (const ThemeSweep::Line& line : page.lines) {
                const QString text = line.text().replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
                if (contactAt < 0 && text.contains(contact))
                    contactAt = at;
                for (const QString& h : ThemeSweep::sectionHeadings())
                    if (headingAt < 0
                        && (text.compare(h, Qt::CaseInsensitive) == 0
                            || text.startsWith(h + QLatin1Char(' '), Qt::CaseInsensitive))) {
                        headingAt = at;
                        heading = h;
                    }
                ++at;
            }
        if (contactAt < 0 || (headingAt >= 0 && contactAt > headingAt)) {
            ++faulty;
            ADD_FAILURE() << d.name().toStdString() << ": \"" << contact.toStdString() << "\" is read "
                          << (contactAt < 0 ? std::string("nowhere") : "after \"" + heading.toStdString() + "\"");
        }
    }
    EXPECT_EQ(faulty, 0);
}
