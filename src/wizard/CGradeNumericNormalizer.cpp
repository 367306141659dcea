#include "wizard/CGradeNumericNormalizer.h"

#include "core/CException.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GMath.h"

#include <cmath>

bool CGradeNumericNormalizer::numerify(QString& isisField, const QString& gradeSubfield,
                                       const QString& maxSubfield, const QString&)
{
    return guarded("CGradeNumericNormalizer", "IGradeNumberizer_numerify", false, [&] {
        CString field(isisField);
        const double grade = GMath::toDouble(field.SubField(gradeSubfield));
        const double outOf = GMath::toDouble(field.SubField(maxSubfield));
        // No scale yet (the person has not given one), or one of 0 or below: there
        // is no share to store, and that is no fault; the occurrence keeps what it had.
        if (!(outOf > 0))
            return false;
        const float percentage = float(100.0 * grade) / float(outOf);
        if (!std::isfinite(percentage))
            raiseError(6, QStringLiteral("CGradeNumericNormalizer"), QStringLiteral("Overflow"));
        field.setSubField(QStringLiteral("x"), QString::number(percentage));
        isisField = field.Text();
        return true;
    });
}
