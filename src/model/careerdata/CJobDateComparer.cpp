#include "model/careerdata/CJobDateComparer.h"

#include "core/CException.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"

CJobDateComparer::CJobDateComparer(const QString& CompareBy) : m_compareBy(CompareBy) {}

void CJobDateComparer::Create(const QString& CompareBy)
{
    guarded("CJobDateComparer", "Create", [&] { m_compareBy = CompareBy; });
}

QString CJobDateComparer::getMax(const QVariant& item) const
{
    return guarded("CJobDateComparer", "getMax", QString(), [&] {
        const auto occurrences = GVariant::toObject<CStringList>(item);
        if (!occurrences)
            raiseError(13, QStringLiteral("CJobDateComparer.getMax"),
                       QStringLiteral("Type mismatch"));
        QString greatest;
        bool first = true;
        CString occurrence;
        for (const QString& text : occurrences->NewEnum()) {
            occurrence.setText(text);
            const QString value = occurrence.SubField(m_compareBy);
            // Binary comparison, as the stored dates are digits.
            if (first || value > greatest)
                greatest = value;
            first = false;
        }
        return greatest;
    });
}

int CJobDateComparer::comp(const QVariant& Item1, const QVariant& Item2)
{
    try {
        const int order = getMax(Item1).compare(getMax(Item2), Qt::CaseInsensitive);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    } catch (...) {
        return 0;
    }
}
