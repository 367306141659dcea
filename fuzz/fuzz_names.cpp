// Names as typed, split with the US and the Spanish rules.
#include "FuzzSupport.h"

#include "model/careerdata/CName.h"
#include "model/careerdata/CNameParser.h"
#include "model/careerdata/CNameRulesES.h"
#include "model/careerdata/CNameRulesUS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::text(data, size);
    CNameParser us([] { return std::make_shared<CNameRulesUS>(); });
    us.Parse(text);
    us.getName();
    CNameParser es([] { return std::make_shared<CNameRulesES>(); });
    es.Parse(text);
    es.getName();
    return 0;
}
