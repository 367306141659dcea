#include "model/careerdata/CCareerLogReport.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GIsis.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

namespace CCareerLogReport {

namespace {

constexpr int kShelf = 1;

// The fields the page shows, and those the runtime experience groups are made from.
const int kShownTags[] = {10, 14, 20, 24, 26, 40, 41, 42, 43, 50, 52, 54, 60, 61, 62, 63, 66, 67, 68};

// The fields that go inside a link's address as well as into its text.
bool inAttribute(int tag)
{
    return tag == CareerLogTag::Email || tag == CareerLogTag::WebPage || tag == CareerLogTag::References;
}

// A stored text as page text: every character that markup could read as its own
// is an entity, and each line break is a "<br>" (a blank where the text is also
// a link's address). Nothing else is added, before or after.
QString asPageText(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    const QString lineBreak = attribute ? QStringLiteral(" ") : QStringLiteral("<br>");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&#39;"); break;
        // A backslash could read as a stored break ("\\par") later on.
        case u'\\': out += QStringLiteral("&#92;"); break;
        case u'\r':
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += lineBreak;
            break;
        case u'\n': out += lineBreak; break;
        default: out += c;
        }
    }
    return out;
}

// The working copy holds the shown fields only, each text escaped once, whole and
// decoded, before any format puts markup around it; nothing of the stored record
// reaches the page any other way.
void makeWorkingCopy(CVelmIsisDB& db)
{
    db.zapShelf(kShelf);
    for (int tag : kShownTags) {
        const auto occurrences = db.getFields(tag, CareerLogShelf::Stored, crlfCrLf);
        if (!occurrences || occurrences->Count() == 0)
            continue;
        CStringList escaped;
        for (int i = 1; i <= occurrences->Count(); ++i) {
            QString text = asPageText(occurrences->Item(i), inAttribute(tag));
            // The web page goes into a link: only as a web address.
            if (tag == CareerLogTag::WebPage && !text.startsWith(QLatin1String("http://"))
                && !text.startsWith(QLatin1String("https://")))
                text.prepend(QStringLiteral("http://"));
            escaped.AddTail(GString::htmlEncode(text));
        }
        db.setFields(escaped, tag, true, kShelf);
    }
}

QString ifSeveral(int tag, const QString& several, const QString& single)
{
    return QStringLiteral("if nocc(v%1) > 1 then %2 else %3 fi,").arg(tag).arg(several, single);
}

QString skillPart(int tag, int headingId)
{
    const QString heading =
        QStringLiteral("'<h3>") + GString::htmlEncode(GString::rcString(headingId)) + QStringLiteral("</h3>' ##,");
    const QString list = heading + QStringLiteral("#,'<ul>' ,#, ('<li>' v%1^t, ': ' , v%1^z , ##), ##, '</ul>'").arg(tag);
    const QString single = heading + QStringLiteral("v%1^t, ': ' , v%1^z , ##").arg(tag);
    return QStringLiteral(" if p(v%1) then \r\n").arg(tag) + ifSeveral(tag, list, single) + QStringLiteral("\r\n fi, ");
}

// The texts are page text already. The formatter drops a full stop doubled
// right after a value ("S. L.."), but not when the value's markup closes
// between the two ("<strong>S. L.</strong>."): the sentence's stop goes there too.
QString run(CVelmIsisDB& db, const QString& spec)
{
    static const QRegularExpression stopAfterClosedStop(QStringLiteral("\\.((?:</[A-Za-z][A-Za-z0-9]*>)+)\\."));
    return db.format(spec, kShelf, true, crlfAsStored).replace(stopAfterClosedStop, QStringLiteral(".\\1"));
}

// A stored value as page text: escaped whole, as the working copy's values are.
QString pageValue(const QString& stored)
{
    return GString::htmlEncode(asPageText(stored.trimmed(), false));
}

QString storedValue(CVelmIsisDB& db, int tag)
{
    const auto field = db.getField(tag, CareerLogShelf::Stored, crlfCrLf);
    return field ? field->Text().trimmed() : QString();
}

// The personal data of fields 500 to 508, one "caption: value" line each, in the
// order the page that edits them shows them; a field not given shows no line.
QString personalData(CVelmIsisDB& db)
{
    using namespace CareerLogTag;
    const auto yesNo = [](const QString& stored) {
        if (stored.isEmpty())
            return QString();
        return GString::rcString(stored == CareerLogBool::True ? 5007 : 5008);
    };
    const QString birth = storedValue(db, DateOfBirth);
    const QDate date = QDate::fromString(birth, QStringLiteral("yyyyMMdd"));
    const QString sex = storedValue(db, Sex);
    const QStringList sexes = GString::rcString(3002).split(QLatin1Char('#'));
    const CString document(storedValue(db, IdentityDocument));
    const QString documentText = QStringList{document.SubField(IdentityDocumentSub::Kind).trimmed(),
                                             document.SubField(IdentityDocumentSub::Number).trimmed()}
                                     .filter(QRegularExpression(QStringLiteral("\\S")))
                                     .join(QLatin1Char(' '));
    const std::pair<int, QString> lines[] = {
        {3006, date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : birth},
        {3001, sex.isEmpty() ? QString() : sex == CareerLogBool::True ? sexes.value(0) : sexes.value(sexes.size() - 1)},
        {3007, documentText},
        {3011, storedValue(db, Nationality)},
        {3012, storedValue(db, WorkPermit)},
        {3003, storedValue(db, MaritalStatus)},
        {3000, storedValue(db, DrivingLicence)},
        {3016, yesNo(storedValue(db, OwnVehicle))},
    };
    QString html;
    for (const auto& [caption, value] : lines) {
        if (value.isEmpty())
            continue;
        html += QStringLiteral("<strong>") + GString::htmlEncode(GString::rcString(caption))
            + QStringLiteral(":</strong> ") + pageValue(value) + QStringLiteral("<br>");
    }
    return html;
}

// A part of the template between its two marks ("<!--Name-->", "<!--/Name-->").
void dropMarkedPart(QString& page, const QString& name)
{
    const QRegularExpression part(QStringLiteral("<!--%1-->.*<!--/%1-->").arg(name),
                                  QRegularExpression::DotMatchesEverythingOption
                                      | QRegularExpression::InvertedGreedinessOption);
    page.remove(part);
}

// The related experience as the wizard has it for the person's situation: where
// the wizard leaves it out, an empty section would be a heading with nothing under
// it, and its "edit" link would open a page without it. What was written before the
// situation changed is still shown.
void fitRelatedExperience(QString& page, CVelmIsisDB& db, const QString& shown)
{
    if (CJobSearchSituationPersister::offersRelatedExperience(CJobSearchSituationPersister::exactReading(db)))
        return;
    dropMarkedPart(page, shown.trimmed().isEmpty() ? QStringLiteral("RelatedExp") : QStringLiteral("RelatedExpEdit"));
}

} // namespace

QString simpleListFormat(int tag)
{
    const QString v = QStringLiteral("v") + QString::number(tag);
    return ifSeveral(tag, QStringLiteral("#,'<ul>' ,#, ('<li>' ") + v + QStringLiteral(" , ##), ##, '</ul>'"),
                     QStringLiteral(", ") + v + QStringLiteral(" , "));
}

QString skillsFormat() { return skillPart(60, 2077) + QStringLiteral(", \r\n") + skillPart(61, 2078); }

QString fill(const QString& pageTemplate, CVelmIsisDB& db, bool withPersonalData)
{
    return guarded("UCareerLogPanel", "makeCareerLogReport", QString(), [&] {
        QString page;
        QString filled = pageTemplate;
        if (!withPersonalData)
            dropMarkedPart(filled, QStringLiteral("PersonalData"));
        makeWorkingCopy(db);
        db.addRuntimeFields(false);

        QHash<QString, QString> values;
        const std::pair<const char*, int> strings[] = {
            {"ContactInfoLit", 2300}, {"ProfileLit", 2071}, {"EduLit", 2301},          {"ContEduLit", 2063},
            {"RelatedExpLit", 43700},  {"ProfExpLit", 2072}, {"SkillsLit", 2302},       {"PubsLit", 2080},
            {"ProfMeetingsLit", 2087}, {"RefsLit", 2079},   {"HonorsLit", 2088},       {"ActivitiesLit", 2089},
            {"InternationalLit", 2090}, {"Edit", 9864},        {"PersonalDataLit", 48600},
        };
        for (const auto& [name, id] : strings)
            values.insert(QString::fromLatin1(name), GString::htmlEncode(GString::rcString(id)));
        const std::pair<const char*, int> formats[] = {
            {"Name", 40900},   {"Edu", 40901},         {"Pubs", 40902},    {"ProfMeetings", 40903},
            {"Refs", 40904},   {"ContactInfo", 40905}, {"Phone", 40906},   {"ContEdu", 40907},
        };
        for (const auto& [name, id] : formats)
            values.insert(QString::fromLatin1(name), run(db, GIsis::rcFormat(id)));
        values.insert(QStringLiteral("ProfExp"), run(db, GIsis::rcFormat(40908)));
        values.insert(QStringLiteral("RelatedExp"), run(db, GIsis::rcFormat(40909)));
        fitRelatedExperience(filled, db, values.value(QStringLiteral("RelatedExp")));
        values.insert(QStringLiteral("Profile"),
                      run(db, QStringLiteral("( v50^n if iocc < nocc(v50) then '<br><br><hr><br><br>' fi ##)")));
        values.insert(QStringLiteral("Activities"), run(db, simpleListFormat(66)));
        values.insert(QStringLiteral("Honors"), run(db, simpleListFormat(67)));
        values.insert(QStringLiteral("International"), run(db, simpleListFormat(68)));
        values.insert(QStringLiteral("Skills"), run(db, skillsFormat()));
        db.zapShelf(kShelf);
        if (withPersonalData)
            values.insert(QStringLiteral("PersonalData"), personalData(db));

        static const QRegularExpression placeholder(QStringLiteral("\\$([A-Za-z]+)"));
        qsizetype last = 0;
        for (auto it = placeholder.globalMatch(filled); it.hasNext();) {
            const auto match = it.next();
            page += filled.mid(last, match.capturedStart() - last);
            const auto value = values.constFind(match.captured(1));
            page += value == values.constEnd() ? match.captured(0) : *value;
            last = match.capturedEnd();
        }
        page += filled.mid(last);
        return page;
    });
}

} // namespace CCareerLogReport
