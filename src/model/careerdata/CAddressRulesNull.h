#pragma once

#include "model/careerdata/IAddressRules.h"

// Address rules of an edition that splits nothing: every address is doubtful
// and goes to the user with empty parts.
class CAddressRulesNull : public IAddressRules {
public:
    void AnalyseAddress(CStringList& rTokens) override;
    QString Street() const override;
    QString City() const override;
    QString ZIPCode() const override;
    QString State() const override;
    QString Country() const override;
    bool IsWeird() const override;
};
