#pragma once

#include "model/careerdata/CAddressRulesBase.h"

// US addresses: street lines, then "City, State ZIP", then country lines.
class CAddressRulesUS : public CAddressRulesBase {
public:
    void AnalyseAddress(CStringList& rTokens) override;

private:
    int FindStateLine(const CStringList& lines);
    void ParseStateLine(const QString& line);
    void ParseCountry(const CStringList& lines, int stateLine);
    void ParseStreet(const CStringList& lines, int stateLine);
};
