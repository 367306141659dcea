#pragma once

#include "wizard/IGradeNumberizer.h"

// Chooses by the grade: a numeric grade goes over its scale, anything else
// (an empty grade too) through the table of grades in words.
class CGradeNumerizer : public IGradeNumberizer {
public:
    bool numerify(QString& isisField, const QString& gradeSubfield, const QString& maxSubfield,
                  const QString& resultField) override;
};
