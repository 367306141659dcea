/*
 * Fills all three fields at once, replacing whatever the record held.
 */
#include "services/CCompany.h"

void CCompany::Create(const QString& Name, qint32 Mfn, qint32 Score)
{
    m_name = Name;
    m_mfn = Mfn;
    m_score = Score;
}
