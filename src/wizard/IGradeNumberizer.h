#pragma once

#include "core/GVariant.h"

#include <QString>

// Turns the grade of one degree occurrence into a percentage of its scale.
class IGradeNumberizer : public virtual IObject {
public:
    // isisField: one field occurrence, replaced by the occurrence with the
    // percentage in subfield "x". The grade and scale subfields are named by
    // their letters. True when the grade could be turned into a percentage.
    virtual bool numerify(QString& isisField, const QString& gradeSubfield, const QString& maxSubfield,
                          const QString& resultField) = 0;
};
