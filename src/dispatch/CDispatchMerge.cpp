// The cover letter's merge fields and the company data merged into them.

#include "dispatch/CDispatch.h"

#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/IDispatchWordProcessor.h"
#include "model/careerdata/CName.h"
#include "model/careerdata/CNameParser.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IGreeting.h"
#include "model/careerdata/IVersion.h"
#include "platform/isis/IsisFormat.h"
#include "platform/isis/IsisLib.h"
#include "services/CCompanies.h"
#include "services/CCompany.h"
#include "services/ICompanyDB.h"


QString CDispatch::mergeFieldText(int number)
{
    switch (number) {
    case 0:
        return QStringLiteral("[@company_name]");
    case 1:
        return QStringLiteral("[@company_address]");
    case 2:
        return QStringLiteral("[@contact_name]");
    case 3:
        return QStringLiteral("[@greeting]");
    case 4:
        return QStringLiteral("[@contact_position]");
    case 5:
        return QStringLiteral("[@closing]");
    default:
        return {};
    }
}

void CDispatch::insertAllFields()
{
    guarded("CDispatch.cls", "insertAllFields", [&] {
        m_fieldIds.clear();
        // The field's data names it too, so it is found again whatever company it shows.
        for (int number = 0; number < kMergeFields; ++number) {
            const QList<int> ids = wordProcessor()->insertField(mergeFieldText(number), true);
            wordProcessor()->setFieldData(ids, mergeFieldText(number));
            m_fieldIds.insert(number, ids);
        }
    });
}

void CDispatch::getFieldIds()
{
    guarded("CDispatch.cls", "getFieldIds", [&] {
        m_fieldIds.clear();
        for (int number : {0, 2, 1, 3, 4, 5})
            m_fieldIds.insert(number, {});
        for (int id = wordProcessor()->nextField(0); id != 0; id = wordProcessor()->nextField(id)) {
            const QString text = wordProcessor()->fieldText(id);
            const QString data = wordProcessor()->fieldData(id);
            for (int number = 0; number < kMergeFields; ++number) {
                if (data == mergeFieldText(number) || (data.isEmpty() && text == mergeFieldText(number))) {
                    m_fieldIds[number].append(id);
                    // Letters written before the data named the fields get it now.
                    if (data.isEmpty())
                        wordProcessor()->setFieldData({id}, mergeFieldText(number));
                    break;
                }
            }
        }
        if (m_type == dtDatabase && m_fieldIds.value(5).isEmpty())
            makeClosingField();
    });
}

void CDispatch::makeClosingField()
{
    const QList<int> ids = wordProcessor()->insertField(GString::rcString(kClosingToOne), true);
    wordProcessor()->setFieldData(ids, mergeFieldText(5));
    m_fieldIds.insert(5, ids);
}

void CDispatch::insertMetaStringsInFields()
{
    guarded("CDispatch.cls", "insertMetaStringsInFields", [&] {
        for (int number : {0, 1, 3, 2, 4, 5})
            wordProcessor()->setFieldText(m_fieldIds.value(number), mergeFieldText(number));
    });
}

namespace {

constexpr int kIsisBuffer = 8192;

// The record on the shelf run through a format; empty when nothing came out.
QString formatRecord(int space, int shelf, const QString& format)
{
    QString out;
    if (IsisSpaPftCisis(space, format) != 0 || IsisRecFormatCisis(space, shelf, out, kIsisBuffer) <= 0)
        return {};
    return GString::upToNul(out);
}

// The companies database's own record format becomes the space's format again.
void restoreRecordFormat(int space)
{
    if (!GString::resourcePath(600, QStringLiteral("PFT")).isEmpty())
        IsisSpaPftCisis(space, GString::rcFile(600, QStringLiteral("PFT")));
}

// The salutation of the running edition's maker, the person's own templates when
// they set them: the same that a letter to a contact typed by hand gets.
QString salutationFor(const CName& contact)
{
    const auto edition = GVersion::Current();
    const auto greeting = edition ? edition->Greeting() : nullptr;
    return greeting ? greeting->Exec(contact) : GString::rcString(9863);
}

// No contact named: the salutation to whom it may concern.
CName nobody()
{
    CName name;
    name.setGender(eUndetermined);
    return name;
}

// The closing that agrees with the salutation: to the one contact the letter
// names, else to the company's people ("Estimados señores:").
QString closingFor(bool toContact)
{
    return GString::rcString(toContact ? CDispatch::kClosingToOne : CDispatch::kClosingToMany);
}

} // namespace

void CDispatch::loadCompanyForPrinting()
{
    guarded("CDispatch.cls", "loadCompanyForPrinting", [&] {
        if (m_type != dtDatabase)
            return;
        // The stored letter, so that each company fills the placeholders afresh.
        wordProcessor()->loadText(m_cover, kNative);
        getFieldIds();
        const auto company = m_companies->Current();
        if (!company || company->Mfn() <= 0)
            return;
        const int space = m_companyDb ? m_companyDb->Space() : 0;
        const int shelf = m_companyDb ? m_companyDb->TempShelf() : 0;
        if (space <= 0 || IsisRecRead(space, shelf, company->Mfn()) != 0) {
            mergeKnownName();
            return;
        }
        addMailMergeFields(space, shelf);
        mergeData(space, shelf);
    });
}

void CDispatch::fillField(int number, const QString& text)
{
    // A field given no text would leave the letter: a blank keeps it, and its
    // placeholder with it, for the letter shown and then stored.
    wordProcessor()->setFieldText(m_fieldIds.value(number), text.isEmpty() ? QStringLiteral(" ") : text);
}

void CDispatch::mergeKnownName()
{
    fillField(0, CurrentName());
    fillField(1, QString());
    fillField(2, QString());
    fillField(3, salutationFor(nobody()));
    fillField(4, GString::rcString(9861));
    fillField(5, closingFor(false));
}

void CDispatch::loadCover(bool merged)
{
    if (merged && m_type == dtDatabase && m_companies->Count() > 0) {
        loadCompanyForPrinting();
        return;
    }
    wordProcessor()->loadText(m_cover, kNative);
}

QString CDispatch::MergedCoverAsRtf()
{
    return guarded("CDispatch.cls", "MergedCoverAsRtf", QString(), [&] { return wordProcessor()->saveText(kRtf); });
}

void CDispatch::addMailMergeFields(int space, int shelf)
{
    guarded("CDispatch.cls", "addMailMergeFields", [&] {
        QString dump;
        if (IsisRecDump(space, shelf, dump, kIsisBuffer) < 0)
            dump.clear();
        dump = GString::upToNul(dump);
        const QString crlf = QStringLiteral("\r\n");
        const QString contact = formatRecord(space, shelf, GString::rcString(9860));
        // The position of the contact the letter names, as the company's label names it.
        QString position;
        if (contact.isEmpty()) {
            dump += QStringLiteral("<865>") + salutationFor(nobody()) + QStringLiteral("</865>") + crlf;
        } else {
            CNameParser name;
            name.Parse(contact);
            dump += QStringLiteral("<862>^t") + name.Treatment() + QStringLiteral("^n") + name.Forename()
                + QStringLiteral("^a") + name.Surname() + QStringLiteral("^s") + name.SUFFIX() + QStringLiteral("</862>")
                + crlf;
            dump += QStringLiteral("<865>") + salutationFor(name.getName()) + QStringLiteral("</865>") + crlf;
            position = formatRecord(space, shelf, QStringLiteral("ref(l('tit' v16^p[3]), v10)")).trimmed();
            restoreRecordFormat(space);
        }
        dump += QStringLiteral("<864>") + (position.isEmpty() ? GString::rcString(9861) : position)
            + QStringLiteral("</864>") + crlf;
        dump += QStringLiteral("<851>ES</851>") + crlf;
        IsisRecUpdate(space, shelf, dump);
    });
}

void CDispatch::mergeData(int space, int shelf)
{
    guarded("CDispatch.cls", "mergeData", [&] {
        fillField(0, formatRecord(space, shelf, QStringLiteral("v10")));
        QString address = formatRecord(space, shelf, GString::rcFile(601, QStringLiteral("PFT")));
        fillField(1, address.replace(QStringLiteral(" \\par "), QStringLiteral("\r\n")));
        fillField(3, formatRecord(space, shelf, QStringLiteral("v865")));
        fillField(4, formatRecord(space, shelf, QStringLiteral("v864")));
        QString field;
        QString contactName;
        if (IsisRecField(space, shelf, 862, 1, field, kIsisBuffer) > 0) {
            const CString parts(GString::upToNul(field));
            QStringList words;
            for (const char* letter : {"t", "n", "a", "s"}) {
                const QString part = parts.SubField(QLatin1String(letter));
                if (!part.isEmpty())
                    words << part;
            }
            contactName = words.join(QLatin1Char(' '));
        }
        fillField(2, contactName);
        fillField(5, closingFor(!contactName.isEmpty()));
        if (m_type == dtDatabase)
            restoreRecordFormat(space);
    });
}
