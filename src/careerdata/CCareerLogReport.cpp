/*
 * Fills a career-log web page template from one record. fill() copies shelf 0 to a working shelf,
 * escapes the shown fields there, runs one format per page section over that copy and puts the
 * results in place of the template's "$" marks. The escaped text is written to the working shelf,
 * not back to shelf 0. The format builders return formatting-language text and read no record; the
 * database interprets it when run() passes it on.
 */
#include "careerdata/CCareerLogReport.h"

#include "careerdata/CVelmIsisDB.h"
#include "careerdata/GIsis.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

#include <QHash>
#include <QRegularExpression>

namespace CCareerLogReport {

namespace {

// The working shelf. fill() empties it before and after use, so nothing else can keep data there
// across a report.
constexpr int kShelf = 1;
// Line breaks written as "<br>".
constexpr int kBreaksAsHtml = 2;

// The fields the page shows, and those the runtime experience groups are made from.
const int kShownTags[] = {10, 14, 20, 24, 26, 40, 41, 42, 43, 50, 52, 54, 60, 61, 62, 63, 66, 67, 68};

// "&" has to go first: the later steps add "&" themselves, and replacing it last would turn "<"
// into "&amp;lt;" instead of "&lt;".
QString escapeMarkup(QString text)
{
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    text.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return text;
}

void escapeWorkingCopy(CVelmIsisDB& db)
{
    for (int tag : kShownTags) {
        const auto occurrences = db.getRawFields(tag, kShelf);
        if (!occurrences || occurrences->Count() == 0)
            continue;
        CStringList escaped;
        // Occurrences count from 1. Each is decoded before it is escaped; in the other order,
        // markup characters restored by the decoding would reach the page unescaped.
        for (int i = 1; i <= occurrences->Count(); ++i) {
            QString text = escapeMarkup(GIsis::decodeEvilChars(occurrences->Item(i)));
            // The web page goes into a link: only as a web address.
            if (tag == 26 && !text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://")))
                text.prepend(QStringLiteral("http://"));
            escaped.AddTail(text);
        }
        db.setFields(escaped, tag, true, kShelf);
    }
}

// Both branches go in through one arg() call, which fills %2 and %3 in a single pass, so a "%" and
// digit inside a branch is not taken for a place marker.
QString ifSeveral(int tag, const QString& several, const QString& single)
{
    return QStringLiteral("if nocc(v%1) > 1 then %2 else %3 fi,").arg(tag).arg(several, single);
}

// The outer p() test leaves out the heading as well when the field is absent. Several occurrences
// become a bulleted list and one becomes a plain line, both as subfield t, a colon, then subfield
// z.
QString skillPart(int tag, int headingId)
{
    const QString heading = QStringLiteral("'<h3>") + GString::rcString(headingId) + QStringLiteral("</h3>' ##,");
    const QString list = heading + QStringLiteral("#,'<ul>' ,#, ('<li>' v%1^t, ': ' , v%1^z , ##), ##, '</ul>'").arg(tag);
    const QString single = heading + QStringLiteral("v%1^t, ': ' , v%1^z , ##").arg(tag);
    return QStringLiteral(" if p(v%1) then \r\n").arg(tag) + ifSeveral(tag, list, single) + QStringLiteral("\r\n fi, ");
}

QString run(CVelmIsisDB& db, const QString& spec)
{
    return GString::htmlEncode(db.format(spec, kShelf, true, kBreaksAsHtml));
}

QString parsToBreaks(QString text) { return text.replace(QStringLiteral("\\par"), QStringLiteral("<br>")); }

} // namespace

// For tag 66 the text starts "if nocc(v66) > 1 then": two or more occurrences are wrapped in a
// "<ul>" list, while one is printed without list markup.
QString simpleListFormat(int tag)
{
    const QString v = QStringLiteral("v") + QString::number(tag);
    return ifSeveral(tag, QStringLiteral("#,'<ul>' ,#, ('<li>' ") + v + QStringLiteral(" , ##), ##, '</ul>'"),
                     QStringLiteral(", ") + v + QStringLiteral(" , "));
}

QString skillsFormat() { return skillPart(60, 2077) + QStringLiteral(", \r\n") + skillPart(61, 2078); }

QString fill(const QString& pageTemplate, CVelmIsisDB& db)
{
    return guarded("UCareerLogPanel", "makeCareerLogReport", QString(), [&] {
        // Clearing first also removes what an earlier report left behind if it failed before its
        // own clean-up at the end.
        db.zapShelf(kShelf);
        db.copyShelf(0, kShelf);
        escapeWorkingCopy(db);
        // Has to follow the escaping, so that the groups are built from escaped text.
        db.addRuntimeFields(false);

        QHash<QString, QString> values;
        const std::pair<const char*, int> strings[] = {
            {"ContactInfoLit", 2300}, {"ProfileLit", 2071}, {"EduLit", 2301},          {"ContEduLit", 2063},
            {"RelatedExpLit", 2064},  {"ProfExpLit", 2072}, {"SkillsLit", 2302},       {"PubsLit", 2080},
            {"ProfMeetingsLit", 2087}, {"RefsLit", 2079},   {"HonorsLit", 2088},       {"ActivitiesLit", 2089},
            {"InternationalLit", 2090}, {"Edit", 9864},
        };
        for (const auto& [name, id] : strings)
            values.insert(QString::fromLatin1(name), GString::htmlEncode(GString::rcString(id)));
        const std::pair<const char*, int> formats[] = {
            {"Name", 40900},   {"Edu", 40901},         {"Pubs", 40902},    {"ProfMeetings", 40903},
            {"Refs", 40904},   {"ContactInfo", 40905}, {"Phone", 40906},   {"ContEdu", 40907},
        };
        for (const auto& [name, id] : formats)
            values.insert(QString::fromLatin1(name), run(db, GIsis::rcFormat(id)));
        values.insert(QStringLiteral("ProfExp"), parsToBreaks(run(db, GIsis::rcFormat(40908))));
        values.insert(QStringLiteral("RelatedExp"), parsToBreaks(run(db, GIsis::rcFormat(40909))));
        // The rule is printed while iocc < nocc, so it stands between profiles and not after the
        // last: three profiles get two rules.
        values.insert(QStringLiteral("Profile"),
                      run(db, QStringLiteral("( v50^n if iocc < nocc(v50) then '<br><br><hr><br><br>' fi ##)")));
        values.insert(QStringLiteral("Activities"), run(db, simpleListFormat(66)));
        values.insert(QStringLiteral("Honors"), run(db, simpleListFormat(67)));
        values.insert(QStringLiteral("International"), run(db, simpleListFormat(68)));
        values.insert(QStringLiteral("Skills"), run(db, skillsFormat()));
        db.zapShelf(kShelf);

        // The name takes as many letters as it can, so "$EduLit" is looked up as "EduLit" and
        // never as "Edu" followed by "Lit". A digit or punctuation mark ends it.
        static const QRegularExpression placeholder(QStringLiteral("\\$([A-Za-z]+)"));
        QString page;
        qsizetype last = 0;
        // The page is assembled from template pieces and values, and the values are not scanned
        // again: a "$Name" typed in the career log stays as typed. A mark with no value is copied
        // unchanged.
        for (auto it = placeholder.globalMatch(pageTemplate); it.hasNext();) {
            const auto match = it.next();
            page += pageTemplate.mid(last, match.capturedStart() - last);
            const auto value = values.constFind(match.captured(1));
            page += value == values.constEnd() ? match.captured(0) : *value;
            last = match.capturedEnd();
        }
        page += pageTemplate.mid(last);
        return page;
    });
}

} // namespace CCareerLogReport
