// Postal addresses as typed, split with the US and the Spanish rules.
#include "FuzzSupport.h"

#include "model/careerdata/CAddressParser.h"
#include "model/careerdata/CAddressRulesES.h"
#include "model/careerdata/CAddressRulesUS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::text(data, size);
    CAddressParser us([] { return std::make_shared<CAddressRulesUS>(); });
    us.Parse(text);
    CAddressParser es([] { return std::make_shared<CAddressRulesES>(); });
    es.Parse(text);
    return 0;
}
