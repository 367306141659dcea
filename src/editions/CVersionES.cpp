#include "editions/CVersionES.h"

#include "careerdata/CAddressDisplayerES.h"
#include "careerdata/CAddressRulesES.h"
#include "careerdata/CNameRulesES.h"
#include "careerdata/CSpanishNameTitle.h"
#include "core/ErrorGuard.h"
#include "shell/CBaseVersion.h"

CVersionES::CVersionES() : m_inner(std::make_shared<CBaseVersion>()) {}
CVersionES::~CVersionES() = default;

std::shared_ptr<INameRules> CVersionES::NameRules()
{
    return std::make_shared<CNameRulesES>();
}

std::shared_ptr<INameTitle> CVersionES::NameTitle()
{
    return std::make_shared<CSpanishNameTitle>();
}

std::shared_ptr<IAddressRules> CVersionES::AddressRules()
{
    return guarded("CVersionES", "AddressRules", std::shared_ptr<IAddressRules>(),
                   [] { return std::make_shared<CAddressRulesES>(); });
}

std::shared_ptr<IAddressDisplayer> CVersionES::AddressDisplayer()
{
    return guarded("CVersionES", "AddressDisplayer", std::shared_ptr<IAddressDisplayer>(), [&] {
        if (!m_addressDisplayer)
            m_addressDisplayer = std::make_shared<CAddressDisplayerES>();
        return m_addressDisplayer;
    });
}
