#include "dispatch/CDispatchIniPersister.h"

#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/GIsis.h"
#include "core/ErrorGuard.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CEmailLogs.h"
#include "services/CIniFile.h"
#include "core/GString.h"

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

void CDispatchIniPersister::save(CDispatch& dispatch, const QString&, const QString& path)
{
    guarded("CDispatchIniPersister", "IDispatchPersister_save", [&] {
        CIniFile& ini = *m_ini;
        ini.setFileName(path);
        ini.PutString(QStringLiteral("meta"), QStringLiteral("version"), QStringLiteral("1"));
        ini.PutString(QStringLiteral("meta"), QStringLiteral("locale"), GString::rcString(20000));
        ini.PutNumber(QStringLiteral("main"), QStringLiteral("type"), dispatch.DispatchType());
        ini.PutString(QStringLiteral("dates"), QStringLiteral("created"), valueOf(dispatch.m_createDate));
        ini.PutString(QStringLiteral("dates"), QStringLiteral("printed"), valueOf(dispatch.m_printDate));
        const QString sent = dispatch.EmailLogs()->IsisRepresentation();
        ini.PutString(QStringLiteral("emailRecipients"), QStringLiteral("sent"), sent.isEmpty() ? QVariant() : sent);
        ini.PutNumber(QStringLiteral("mailingLabels"), QStringLiteral("id"), dispatch.LabelId());
        // The company list is not kept; older files may still hold the key.
        ini.PutString(QStringLiteral("legacy"), QStringLiteral("companies"), QVariant());
        ini.PutString(QStringLiteral("jobOffer"), QStringLiteral("refCode"), valueOf(dispatch.m_referenceCode));
        ini.PutString(QStringLiteral("jobOffer"), QStringLiteral("jobTitle"), valueOf(dispatch.m_jobTitle));
        ini.PutString(QStringLiteral("jobOffer"), QStringLiteral("companyName"), valueOf(dispatch.m_companyName));
        ini.PutString(QStringLiteral("jobOffer"), QStringLiteral("address"), valueOf(dispatch.m_address));
        ini.PutString(QStringLiteral("jobOffer"), QStringLiteral("contactName"), valueOf(dispatch.m_contactName));
        ini.PutString(QStringLiteral("jobOffer"), QStringLiteral("contactPosition"),
                      valueOf(dispatch.m_contactPosition));
        ini.PutString(QStringLiteral("documentFormat"), QStringLiteral("theme"), valueOf(dispatch.m_themeKey));
        const QString selection = dispatch.DataSelection()->TextRepresentation();
        ini.PutString(QStringLiteral("documentFormat"), QStringLiteral("dataSelection"),
                      selection.isEmpty() ? QVariant() : selection);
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
