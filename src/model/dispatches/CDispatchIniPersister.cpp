#include "model/dispatches/CDispatchIniPersister.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GConvert.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "model/careerdata/GIsis.h"
#include "model/dispatches/CDispatchRecord.h"
#include "platform/ini/CIniFile.h"
#include "platform/ini/ProfileFile.h"

#include <QUrl>
#include <vector>

namespace {

// A text of blanks only (what a person types to skip a box that must be filled)
// is kept as an empty value, never as a key followed by blanks.
QVariant dispatchIniValueOf(const std::optional<QString>& text)
{
    if (!text)
        return {};
    return text->trimmed().isEmpty() ? QVariant(QString()) : QVariant(*text);
}

// The target companies as one value: "mfn:name" entries joined by ","; in a
// name "%", "," and ":" are percent-encoded and control characters dropped.
QString dispatchIniCompaniesText(const QList<CDispatchRecord::Company>& companies)
{
    QStringList entries;
    for (const CDispatchRecord::Company& c : companies) {
        QString name;
        for (const QChar ch : c.name) {
            if (ch == u'%' || ch == u',' || ch == u':')
                name += QStringLiteral("%%1").arg(ch.unicode(), 2, 16, QLatin1Char('0')).toUpper();
            else if (ch.unicode() >= 0x20 && ch.unicode() != 0x7F)
                name += ch;
        }
        entries << QString::number(c.mfn) + QLatin1Char(':') + name;
    }
    return entries.join(QLatin1Char(','));
}

QList<CDispatchRecord::Company> dispatchIniCompanies(const QString& text)
{
    QList<CDispatchRecord::Company> companies;
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        bool ok = false;
        const qint32 mfn = entry.left(colon).trimmed().toInt(&ok);
        if (!ok || mfn <= 0)
            continue;
        const QString name = colon < 0 ? QString() : entry.mid(colon + 1);
        companies.append({mfn, QUrl::fromPercentEncoding(name.toUtf8()).trimmed()});
    }
    return companies;
}

// Older files hold the recipient texts in the ISIS escaped form; texts written
// now are raw and hold none of the escape characters, so decoding is harmless.
QString dispatchIniReadText(CIniFile& ini, const char* section, const char* key)
{
    return GIsis::decodeEvilChars(ini.GetString(QLatin1String(section), QLatin1String(key), QString()));
}

} // namespace

CDispatchIniPersister::CDispatchIniPersister() : m_ini(std::make_unique<CIniFile>()) {}

CDispatchIniPersister::~CDispatchIniPersister() = default;

// One value of the ini; a null value removes its key.
struct CDispatchIniPersister::IniValue {
    const char* section;
    const char* key;
    QVariant value;
    bool number = false;
};

std::vector<CDispatchIniPersister::IniValue> CDispatchIniPersister::iniValues(const CDispatchRecord& record)
{
    const QString& sent = record.emailLog;
    const QString& selection = record.dataSelection;
    const QString companies = dispatchIniCompaniesText(record.companies);
    return {
        {"meta", "version", QStringLiteral("1")},
        {"meta", "locale", GString::rcString(20000)},
        {"main", "type", int(record.type), true},
        {"dates", "created", dispatchIniValueOf(record.createDate)},
        {"dates", "printed", dispatchIniValueOf(record.printDate)},
        {"emailRecipients", "sent", sent.isEmpty() ? QVariant() : sent},
        {"mailingLabels", "id", record.labelId, true},
        // An older key the lists of target companies never use.
        {"legacy", "companies", QVariant()},
        {"targetCompanies", "list", companies.isEmpty() ? QVariant() : QVariant(companies)},
        {"targetCompanies", "current",
         companies.isEmpty() ? QVariant() : QVariant(QString::number(record.currentCompany))},
        {"jobOffer", "refCode", dispatchIniValueOf(record.referenceCode)},
        {"jobOffer", "jobTitle", dispatchIniValueOf(record.jobTitle)},
        {"jobOffer", "companyName", dispatchIniValueOf(record.companyName)},
        {"jobOffer", "address", dispatchIniValueOf(record.address)},
        {"jobOffer", "contactName", dispatchIniValueOf(record.contactName)},
        {"jobOffer", "contactPosition", dispatchIniValueOf(record.contactPosition)},
        {"jobOffer", "postedIn", dispatchIniValueOf(record.postedIn)},
        {"jobOffer", "greeting", dispatchIniValueOf(record.greeting)},
        {"documentFormat", "theme", dispatchIniValueOf(record.themeKey)},
        {"documentFormat", "dataSelection", selection.isEmpty() ? QVariant() : selection},
    };
}

void CDispatchIniPersister::save(const CDispatchRecord& record, const QString& path)
{
    guarded("CDispatchIniPersister", "IDispatchPersister_save", [&] {
        if (!write(record, path))
            raiseError(75, QStringLiteral("CDispatchIniPersister"), path + QStringLiteral(": ") + GSafeFile::lastReason());
    });
}

bool CDispatchIniPersister::write(const CDispatchRecord& record, const QString& path, const QStringList& sections)
{
    // Every value in one replacement of the file: it holds all of them or stays as it was.
    std::vector<ProfileFile::Change> changes;
    for (const IniValue& v : iniValues(record)) {
        if (!sections.isEmpty() && !sections.contains(QLatin1String(v.section)))
            continue;
        std::optional<QString> value;
        if (v.number)
            value = QString::number(v.value.toInt());
        else if (v.value.isValid())
            value = GConvert::toText(v.value);
        changes.push_back({QLatin1String(v.section), QLatin1String(v.key), value});
    }
    return ProfileFile::writeAll(path, changes);
}

QString CDispatchIniPersister::state(const CDispatchRecord& record)
{
    return guarded("CDispatchIniPersister", "state", QString(), [&] {
        QString text;
        for (const IniValue& v : iniValues(record))
            text += QLatin1String(v.section) + QLatin1Char('/') + QLatin1String(v.key)
                + (v.value.isNull() ? QStringLiteral(" unset\n") : QLatin1Char('=') + v.value.toString() + QLatin1Char('\n'));
        return text;
    });
}

void CDispatchIniPersister::load(CDispatchRecord& record, const QString& name, const QString& path)
{
    guarded("CDispatchIniPersister", "IDispatchPersister_load", [&] {
        CIniFile& ini = *m_ini;
        ini.setFileName(path);
        record.name = name;
        record.type = EDispatchType(ini.GetNumber(QStringLiteral("main"), QStringLiteral("type"), 0));
        record.createDate = ini.GetString(QStringLiteral("dates"), QStringLiteral("created"), QString());
        record.printDate = ini.GetString(QStringLiteral("dates"), QStringLiteral("printed"), QString());
        record.emailLog = ini.GetString(QStringLiteral("emailRecipients"), QStringLiteral("sent"), QString());
        record.labelId = ini.GetNumber(QStringLiteral("mailingLabels"), QStringLiteral("id"), 0);
        record.referenceCode = dispatchIniReadText(ini, "jobOffer", "refCode");
        record.jobTitle = dispatchIniReadText(ini, "jobOffer", "jobTitle");
        record.companyName = dispatchIniReadText(ini, "jobOffer", "companyName");
        record.address = dispatchIniReadText(ini, "jobOffer", "address");
        record.contactName = dispatchIniReadText(ini, "jobOffer", "contactName");
        record.contactPosition = dispatchIniReadText(ini, "jobOffer", "contactPosition");
        // Keys that older files lack stay unset, so that saving such a file adds nothing.
        for (auto [key, value] : {std::pair{"postedIn", &record.postedIn}, std::pair{"greeting", &record.greeting}})
            if (const auto text = ProfileFile::read(path, QStringLiteral("jobOffer"), QLatin1String(key)))
                *value = GIsis::decodeEvilChars(*text);
        record.themeKey = ini.GetString(QStringLiteral("documentFormat"), QStringLiteral("theme"), QString());
        record.dataSelection = ini.GetString(QStringLiteral("documentFormat"), QStringLiteral("dataSelection"), QString());
        // Files without the list (older ones, other types) have no companies.
        record.companies =
            dispatchIniCompanies(ini.GetString(QStringLiteral("targetCompanies"), QStringLiteral("list"), QString()));
        record.currentCompany = record.companies.isEmpty()
            ? 0
            : ini.GetNumber(QStringLiteral("targetCompanies"), QStringLiteral("current"), 0);
    });
}
