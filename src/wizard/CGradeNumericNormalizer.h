#pragma once

#include "wizard/IGradeNumberizer.h"

// A numeric grade over its scale: 8 over 10 is 80.
class CGradeNumericNormalizer : public IGradeNumberizer {
public:
    bool numerify(QString& isisField, const QString& gradeSubfield, const QString& maxSubfield,
                  const QString& resultField) override;
};
