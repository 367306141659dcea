#include "model/careerdata/CAddressRulesNull.h"

void CAddressRulesNull::AnalyseAddress(CStringList&) {}
QString CAddressRulesNull::Street() const { return {}; }
QString CAddressRulesNull::City() const { return {}; }
QString CAddressRulesNull::ZIPCode() const { return {}; }
QString CAddressRulesNull::State() const { return {}; }
QString CAddressRulesNull::Country() const { return {}; }
bool CAddressRulesNull::IsWeird() const { return true; }
