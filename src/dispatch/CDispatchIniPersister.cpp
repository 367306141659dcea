#include "dispatch/CDispatchIniPersister.h"

#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/GIsis.h"
#include "core/ErrorGuard.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CEmailLogs.h"
#include "services/CIniFile.h"
#include "core/GString.h"

#include <vector>

namespace {

QVariant valueOf(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

// Older files hold the recipient texts in the ISIS escaped form; texts written
// now are raw and hold none of the escape characters, so decoding is harmless.
QString readText(CIniFile& ini, const char* section, const char* key)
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

std::vector<CDispatchIniPersister::IniValue> CDispatchIniPersister::iniValues(CDispatch& dispatch)
{
    const QString sent = dispatch.EmailLogs()->IsisRepresentation();
    const QString selection = dispatch.DataSelection()->TextRepresentation();
    return {
        {"meta", "version", QStringLiteral("1")},
        {"meta", "locale", GString::rcString(20000)},
        {"main", "type", int(dispatch.DispatchType()), true},
        {"dates", "created", valueOf(dispatch.m_createDate)},
        {"dates", "printed", valueOf(dispatch.m_printDate)},
        {"emailRecipients", "sent", sent.isEmpty() ? QVariant() : sent},
        {"mailingLabels", "id", dispatch.LabelId(), true},
        // The company list is not kept; older files may still hold the key.
        {"legacy", "companies", QVariant()},
        {"jobOffer", "refCode", valueOf(dispatch.m_referenceCode)},
        {"jobOffer", "jobTitle", valueOf(dispatch.m_jobTitle)},
        {"jobOffer", "companyName", valueOf(dispatch.m_companyName)},
        {"jobOffer", "address", valueOf(dispatch.m_address)},
        {"jobOffer", "contactName", valueOf(dispatch.m_contactName)},
        {"jobOffer", "contactPosition", valueOf(dispatch.m_contactPosition)},
        {"documentFormat", "theme", valueOf(dispatch.m_themeKey)},
        {"documentFormat", "dataSelection", selection.isEmpty() ? QVariant() : selection},
    };
}

void CDispatchIniPersister::save(CDispatch& dispatch, const QString&, const QString& path)
{
    guarded("CDispatchIniPersister", "IDispatchPersister_save", [&] {
        CIniFile& ini = *m_ini;
        ini.setFileName(path);
        for (const IniValue& v : iniValues(dispatch)) {
            const QString section = QLatin1String(v.section);
            const QString key = QLatin1String(v.key);
            if (v.number)
                ini.PutNumber(section, key, v.value.toInt());
            else
                ini.PutString(section, key, v.value);
        }
    });
}

QString CDispatchIniPersister::state(CDispatch& dispatch)
{
    return guarded("CDispatchIniPersister", "state", QString(), [&] {
        QString text;
        for (const IniValue& v : iniValues(dispatch))
            text += QLatin1String(v.section) + QLatin1Char('/') + QLatin1String(v.key)
                + (v.value.isNull() ? QStringLiteral(" unset\n") : QLatin1Char('=') + v.value.toString() + QLatin1Char('\n'));
        return text;
    });
}

void CDispatchIniPersister::load(CDispatch& dispatch, const QString& name, const QString& path)
{
    guarded("CDispatchIniPersister", "IDispatchPersister_load", [&] {
        CIniFile& ini = *m_ini;
        ini.setFileName(path);
        dispatch.setName(name);
        dispatch.setDispatchType(EDispatchType(ini.GetNumber(QStringLiteral("main"), QStringLiteral("type"), 0)));
        dispatch.setCreateDate(ini.GetString(QStringLiteral("dates"), QStringLiteral("created"), QString()));
        dispatch.setPrintDate(ini.GetString(QStringLiteral("dates"), QStringLiteral("printed"), QString()));
        dispatch.EmailLogs()->LoadFromIsisRepresentation(
            ini.GetString(QStringLiteral("emailRecipients"), QStringLiteral("sent"), QString()));
        dispatch.setLabelId(ini.GetNumber(QStringLiteral("mailingLabels"), QStringLiteral("id"), 0));
        dispatch.setReferenceCode(readText(ini, "jobOffer", "refCode"));
        dispatch.setJobTitle(readText(ini, "jobOffer", "jobTitle"));
        dispatch.setCompanyName(readText(ini, "jobOffer", "companyName"));
        dispatch.setAddress(readText(ini, "jobOffer", "address"));
        dispatch.setContactName(readText(ini, "jobOffer", "contactName"));
        dispatch.setContactPosition(readText(ini, "jobOffer", "contactPosition"));
        dispatch.setThemeKey(ini.GetString(QStringLiteral("documentFormat"), QStringLiteral("theme"), QString()));
        dispatch.DataSelection()->FromTextRepresentation(
            ini.GetString(QStringLiteral("documentFormat"), QStringLiteral("dataSelection"), QString()));
    });
}
