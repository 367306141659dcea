/*
 * Holds one company name and address and offers them for a single pass; a further Create starts a
 * new pass.
 */
#include "dispatch/CSingleAddressList.h"

#include "core/ErrorGuard.h"

void CSingleAddressList::Create(const QString& sCompanyName, const QString& sCompanyAddress)
{
    guarded("CSingleAddressList", "Create", [&] {
        m_name = sCompanyName;
        QString address = sCompanyAddress;
        address.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        address.replace(QStringLiteral("\\par "), QStringLiteral("\r"));
        m_address = address;
        m_pending = true;
    });
}

bool CSingleAddressList::More()
{
    const bool more = m_pending;
    // Asking already uses up the recipient, so call More once per step.
    m_pending = false;
    return more;
}
