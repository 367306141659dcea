#pragma once

#include "wizard/IGradeNumberizer.h"

#include <memory>

class CMap;

// A grade in words, by its equivalence on a scale of 100 ("notable" is 70).
// A word not in the table counts as 50.
class CGradeTextNumberizer : public IGradeNumberizer {
public:
    CGradeTextNumberizer();
    ~CGradeTextNumberizer() override;
    bool numerify(QString& isisField, const QString& gradeSubfield, const QString& maxSubfield,
                  const QString& resultField) override;
    // Whether the lower-cased grade is in the table (compared exactly, blanks included).
    bool hasEquivalence(const QString& grade) const;

private:
    std::unique_ptr<CMap> m_table;
};
