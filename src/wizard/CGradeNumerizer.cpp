#include "wizard/CGradeNumerizer.h"

#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GMath.h"
#include "wizard/CGradeNumericNormalizer.h"
#include "wizard/CGradeTextNumberizer.h"

bool CGradeNumerizer::numerify(QString& isisField, const QString& gradeSubfield, const QString& maxSubfield,
                               const QString& resultField)
{
    return guarded("CGradeNumerizer", "IGradeNumberizer_numerify", false, [&] {
        const QString grade = CString(isisField).SubField(gradeSubfield).toLower();
        if (GMath::readsAsNumber(grade))
            return CGradeNumericNormalizer().numerify(isisField, gradeSubfield, maxSubfield, resultField);
        return CGradeTextNumberizer().numerify(isisField, gradeSubfield, maxSubfield, resultField);
    });
}
