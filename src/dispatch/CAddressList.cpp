/*
 * Walks a list of companies and keeps the name and address of the current one as text. Create
 * picks the starting position and loads it, NextOne moves on and loads, and More tells whether the
 * position still lies in the list, so a caller tests More, reads, then calls NextOne. Each load
 * uses the temporary shelf of the company database's space, so the record there before is
 * replaced.
 */
#include "dispatch/CAddressList.h"

#include "services/CCompany.h"
#include "services/ICompanies.h"
#include "services/ICompanyDB.h"
#include "core/ErrorGuard.h"
#include "platform/isis/IsisFormat.h"
#include "platform/isis/IsisLib.h"
#include "core/GString.h"

namespace {

constexpr int kBuffer = 8192;

} // namespace

void CAddressList::Create(const std::shared_ptr<ICompanies>& rCompanies, const std::shared_ptr<ICompanyDB>& rCompanyDb,
                          qint32 startMfn)
{
    guarded("CAddressList", "Create", [&] {
        m_companies = rCompanies;
        m_companyDb = rCompanyDb;
        m_position = 1;
        // Positions count from 1. With startMfn 0, or one that the list does not hold, the
        // position stays at 1.
        for (qint32 i = 1; startMfn > 0 && m_companies && i <= m_companies->Count(); ++i) {
            const auto company = m_companies->Item(i);
            if (company && company->Mfn() == startMfn) {
                m_position = i;
                break;
            }
        }
        if (m_companies && m_companies->Count() >= 1)
            getCurrent();
    });
}

bool CAddressList::More()
{
    return guarded("CAddressList", "IAddressList_More", false,
                   [&] { return m_companies && m_position <= m_companies->Count(); });
}

void CAddressList::NextOne()
{
    guarded("CAddressList", "IAddressList_NextOne", [&] {
        ++m_position;
        if (m_companies && m_position <= m_companies->Count())
            getCurrent();
    });
}

void CAddressList::getCurrent()
{
    guarded("CAddressList", "getCurrent", [&] {
        // Cleared first, so a record that cannot be read gives empty texts and not those of the
        // company before.
        m_name.clear();
        m_address.clear();
        const auto company = m_companies->Item(m_position);
        if (!company || !m_companyDb)
            return;
        const int space = m_companyDb->Space();
        const int shelf = m_companyDb->TempShelf();
        if (IsisRecRead(space, shelf, company->Mfn()) != 0)
            return;
        QString buffer;
        if (IsisRecField(space, shelf, 10, 1, buffer, kBuffer) > 0)
            m_name = GString::upToNul(buffer);
        buffer.clear();
        // The format has to be set on the space before the record is formatted with it.
        if (IsisSpaPftCisis(space, GString::rcFile(605, QStringLiteral("PFT"))) == 0
            && IsisRecFormatCisis(space, shelf, buffer, kBuffer) > 0)
            m_address = GString::upToNul(buffer).replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        // The database's own record format is the space's format again.
        if (!GString::resourcePath(600, QStringLiteral("PFT")).isEmpty())
            IsisSpaPftCisis(space, GString::rcFile(600, QStringLiteral("PFT")));
    });
}
