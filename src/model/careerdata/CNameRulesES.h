#pragma once

#include "model/careerdata/CNameRulesBase.h"

// Spanish names: "[treatment] given names surnames [suffix]", split by the number
// of words; list words match exactly.
class CNameRulesES : public CNameRulesBase {
public:
    CNameRulesES();
    void analize(const QString& sRawName) override;

private:
    bool isTreatment(const QString& word) const;
};
