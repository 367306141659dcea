#pragma once

#include "model/careerdata/CAddressRulesBase.h"

#include <memory>

class CSet;

// Spanish addresses, as the Spanish displayer writes them: the street; "ZIP City
// (State)"; optionally a state line; the country.
class CAddressRulesES : public CAddressRulesBase {
public:
    // Reads the known state names (string 8841).
    CAddressRulesES();
    ~CAddressRulesES() override;
    // Takes the lines it reads off the front of rTokens.
    void AnalyseAddress(CStringList& rTokens) override;

private:
    void Parse();
    QString takeLine();

    CStringList* m_lines = nullptr;
    std::unique_ptr<CSet> m_knownStates;
};
