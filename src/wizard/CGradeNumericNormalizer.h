#pragma once

#include "wizard/IGradeNumberizer.h"

// A numeric grade over its scale: 8 over 10 is 80. Without a scale above 0
// (none given yet) the field stays as it was and the answer is False.
class CGradeNumericNormalizer : public IGradeNumberizer {
public:
    bool numerify(QString& isisField, const QString& gradeSubfield, const QString& maxSubfield,
                  const QString& resultField) override;
};
