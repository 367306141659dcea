#include "shell/CBaseVersion.h"

#include "careerdata/CAddressDisplayerUS.h"
#include "careerdata/CAddressRulesNull.h"
#include "careerdata/CEnglishNameTitle.h"
#include "careerdata/CNameRulesNull.h"
#include "core/ErrorGuard.h"

CBaseVersion::CBaseVersion() = default;
CBaseVersion::~CBaseVersion() = default;

std::shared_ptr<INameRules> CBaseVersion::NameRules()
{
    return std::make_shared<CNameRulesNull>();
}

std::shared_ptr<INameTitle> CBaseVersion::NameTitle()
{
    return std::make_shared<CEnglishNameTitle>();
}

std::shared_ptr<IAddressRules> CBaseVersion::AddressRules()
{
    return guarded("CBaseVersion", "AddressRules", std::shared_ptr<IAddressRules>(),
                   [] { return std::make_shared<CAddressRulesNull>(); });
}

std::shared_ptr<IAddressDisplayer> CBaseVersion::AddressDisplayer()
{
    return guarded("CBaseVersion", "AddressDisplayer", std::shared_ptr<IAddressDisplayer>(), [&] {
        if (!m_addressDisplayer)
            m_addressDisplayer = std::make_shared<CAddressDisplayerUS>();
        return m_addressDisplayer;
    });
}
