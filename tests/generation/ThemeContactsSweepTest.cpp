#include "ThemeSweep.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>

// What an applicant-tracking system reads of a person's contact in every
// format made for the sample users: e-mail and web addresses and phones whole
// and exact, names and towns unbroken at their hyphens, no separator left at
// either end of a line.
namespace ContactsSweep {

using Document = ThemeSweep::Document;

QString subfield(const QString& value, QChar code)
{
    for (const QString& part : value.split(QLatin1Char('^'), Qt::SkipEmptyParts))
        if (part.at(0) == code)
            return part.mid(1);
    return QString();
}

// A sample user's career log: each tag's occurrences.
QMap<int, QStringList> fieldsOf(const QString& user)
{
    QMap<int, QStringList> fields;
    QFile file(ThemeSweep::logPath(user));
    if (!file.open(QIODevice::ReadOnly))
        return fields;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) || !line.contains(QLatin1Char('\t')))
            continue;
        fields[line.section(QLatin1Char('\t'), 0, 0).toInt()].append(line.section(QLatin1Char('\t'), 1));
    }
    return fields;
}

// The e-mail and web addresses and the phones of the person and of the referees.
QStringList contactsOf(const QString& user)
{
    const QMap<int, QStringList> fields = fieldsOf(user);
    QStringList out = fields.value(24) + fields.value(26);
    for (const QString& phone : fields.value(20))
        out.append(subfield(phone, u'z'));
    for (const QString& referee : fields.value(54))
        out << subfield(referee, u'p') << subfield(referee, u'e');
    out.removeAll(QString());
    return out;
}

// The hyphenated words of the person's and the referees' names and of the
// town ("Arrizabalaga-Etxeberria", "Donostia-San").
QStringList hyphenatedNamesOf(const QString& user)
{
    static const QRegularExpression hyphenated(QStringLiteral("\\p{L}+(?:-\\p{L}+)+"));
    const QMap<int, QStringList> fields = fieldsOf(user);
    QStringList names;
    for (const QString& name : fields.value(10) + fields.value(54))
        names << subfield(name, u'n') << subfield(name, u'a');
    for (const QString& address : fields.value(14))
        names << subfield(address, u'v');
    QStringList out;
    for (const QString& name : names)
        for (auto it = hyphenated.globalMatch(name); it.hasNext();)
            out.append(it.next().captured());
    return out;
}

// The person's name as the documents print it: given names, surnames, second surname.
QString nameOf(const QString& user)
{
    const QString name = fieldsOf(user).value(10).value(0);
    return QStringList{subfield(name, u'n'), subfield(name, u'a'), subfield(name, u's')}.join(u' ').simplified();
}

// What a line must not part: the towns of several words or names ("San
// Sebastián de los Reyes", "Donostia / San Sebastián"), the identity document
// with its number, and a number with its unit inside brackets ("240 horas)").
QStringList pairsOf(const QString& user, const QString& readingText)
{
    const QMap<int, QStringList> fields = fieldsOf(user);
    QStringList out;
    for (const QString& address : fields.value(14))
        out << subfield(address, u'v') << subfield(address, u'p');
    for (const QString& congress : fields.value(63))
        out << subfield(congress, u'l');
    for (const QString& document : fields.value(505))
        out << subfield(document, u't') + QLatin1Char(' ') + subfield(document, u'n');
    static const QRegularExpression bracketed(QStringLiteral("\\d+[ \\x{00A0}]\\p{L}+\\)"));
    for (auto it = bracketed.globalMatch(readingText); it.hasNext();)
        out << it.next().captured().replace(QChar(0x00A0), QLatin1Char(' '));
    QStringList pairs;
    for (const QString& text : out)
        if (text.trimmed().contains(QLatin1Char(' ')) && !pairs.contains(text))
            pairs.append(text);
    return pairs;
}

// No-break spaces and word joiners read as what they stand for.
QString plain(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' ')).remove(QChar(0x2060));
}

// Each line of the word boxes on a line of its own.
QString boxLines(const Document& d)
{
    QStringList lines;
    for (const ThemeSweep::Page& page : d.pages)
        for (const ThemeSweep::Line& line : page.lines)
            lines.append(plain(line.text()));
    return lines.join(QLatin1Char('\n'));
}

// The word boxes' lines with a line that breaks where a reader joins the
// pieces without a hyphen (before "@" or ".", after "/") joined to the next:
// what cannot fit one line even at the smallest size breaks there.
QString joinedBoxLines(const Document& d)
{
    static const QRegularExpression join(QStringLiteral("\n(?=[@.])|(?<=/)\n"));
    return boxLines(d).replace(join, QString());
}

// The places where the document prints `token` and a reading of its PDF
// does not read it whole, or an empty text.
QString misread(const Document& d, const QString& token)
{
    const qsizetype printed = plain(d.readingText).count(token, Qt::CaseInsensitive);
    const QString boxes = boxLines(d);
    // A token broken only where a reader joins it is read in the joined lines;
    // the layout reading then sets its pieces in columns of their own.
    const bool brokenToFit = boxes.count(token, Qt::CaseInsensitive) < printed
                          && joinedBoxLines(d).count(token, Qt::CaseInsensitive) >= printed;
    // The word boxes' lines are the lines of pdftotext's plain text, before it
    // joins a line ending with a hyphen to the next.
    const std::pair<const char*, QString> readings[] = {
        {"word boxes", brokenToFit ? joinedBoxLines(d) : boxes}, {"layout", brokenToFit ? QString() : plain(d.layoutText)}};
    for (const auto& [how, text] : readings) {
        if (text.isEmpty() && brokenToFit)
            continue;
        const qsizetype read = text.count(token, Qt::CaseInsensitive);
        if (read < printed)
            return QStringLiteral("\"%1\" is printed %2 times, read whole %3 in the %4")
                .arg(token)
                .arg(printed)
                .arg(read)
                .arg(QLatin1String(how));
    }
    return QString();
}

// Runs `check` over every document of the sweep, covers too, and fails once
// per document that it finds at fault; prints how many were, by user.
void forEveryDocument(const char* rule, const std::function<QString(const Document&)>& check)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    QMap<QString, int> faulty;
    for (const Document& d : ThemeSweep::documents()) {
        const QString fault = check(d);
        if (fault.isEmpty())
            continue;
        ++faulty[d.user];
        ADD_FAILURE() << d.name().toStdString() << ": " << fault.toStdString();
    }
    for (const QString& user : ThemeSweep::users())
        std::printf("[ %s ] %s: %d documents at fault\n", rule, qPrintable(user), faulty.value(user));
    EXPECT_TRUE(faulty.isEmpty());
}

} // namespace ContactsSweep

TEST(ThemeContactsSweep, EMailsWebAddressesAndPhonesAreReadWholeAndExact)
{
    ContactsSweep::forEveryDocument("contacts", [](const ContactsSweep::Document& d) {
        for (const QString& contact : ContactsSweep::contactsOf(d.user)) {
            const QString fault = ContactsSweep::misread(d, contact);
            if (!fault.isEmpty())
                return fault;
        }
        return QString();
    });
}

TEST(ThemeContactsSweep, NamesAndTownsAreNotBrokenAtTheirHyphens)
{
    ContactsSweep::forEveryDocument("hyphens", [](const ContactsSweep::Document& d) {
        for (const QString& name : ContactsSweep::hyphenatedNamesOf(d.user)) {
            const QString fault = ContactsSweep::misread(d, name);
            if (!fault.isEmpty())
                return fault;
        }
        return QString();
    });
}

TEST(ThemeContactsSweep, NoSeparatorEndsOrStartsALine)
{
    ContactsSweep::forEveryDocument("separators", [](const ContactsSweep::Document& d) {
        for (qsizetype p = 0; p < d.pages.size(); ++p)
            for (const ThemeSweep::Line& line : d.pages[p].lines) {
                const QString text = ContactsSweep::plain(line.text()).simplified();
                if (text.startsWith(u'·') || text.endsWith(u'·'))
                    return QStringLiteral("page %1: \"%2\"").arg(p + 1).arg(text);
            }
        return QString();
    });
}

TEST(ThemeContactsSweep, ThePersonsNameIsReadWholeOnOneLine)
{
    ContactsSweep::forEveryDocument("name", [](const ContactsSweep::Document& d) {
        return ContactsSweep::misread(d, ContactsSweep::nameOf(d.user));
    });
}

TEST(ThemeContactsSweep, TownsIdentityDocumentsAndBracketedUnitsStayOnOneLine)
{
    ContactsSweep::forEveryDocument("pairs", [](const ContactsSweep::Document& d) {
        for (const QString& pair : ContactsSweep::pairsOf(d.user, d.readingText)) {
            const QString fault = ContactsSweep::misread(d, pair);
            if (!fault.isEmpty())
                return fault;
        }
        return QString();
    });
}

TEST(ThemeContactsSweep, NothingIsSetBelowSevenPoints)
{
    ContactsSweep::forEveryDocument("size", [](const ContactsSweep::Document& d) {
        return d.smallestSize >= 7 - 1e-6 ? QString() : QStringLiteral("text set at %1 pt").arg(d.smallestSize);
    });
}
