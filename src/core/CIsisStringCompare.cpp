/*
 * Compares two field texts, whole or by chosen subfields, always through
 * CStringCompare::compareText.
 */
#include "core/CIsisStringCompare.h"

#include "core/CString.h"
#include "core/CStringCompare.h"

CIsisStringCompare::CIsisStringCompare(const QString& SubField)
    : m_subField(SubField), m_first(std::make_unique<CString>()), m_second(std::make_unique<CString>())
{
}

CIsisStringCompare::~CIsisStringCompare() = default;

void CIsisStringCompare::Create(const QString& SubField) { m_subField = SubField; }

int CIsisStringCompare::comp(const QString& a, const QString& b)
{
    try {
        if (m_subField.isEmpty())
            return CStringCompare::compareText(a, b);
        // The two CString objects are kept and refilled on each call, so one comparer serves one
        // comparison at a time.
        m_first->setText(a);
        m_second->setText(b);
        return CStringCompare::compareText(m_first->SubField(m_subField), m_second->SubField(m_subField));
    } catch (...) {
        // Callers see a failed comparison as a tie.
        return 0;
    }
}
