#include "services/GCompany.h"

#include "services/CCompany.h"

namespace GCompany {

std::shared_ptr<CCompany> makeCompany(const QString& Name, qint32 Mfn)
{
    return makeHit(Name, Mfn, 0);
}

std::shared_ptr<CCompany> makeHit(const QString& Name, qint32 Mfn, qint32 Score)
{
    auto company = std::make_shared<CCompany>();
    company->Create(Name, Mfn, Score);
    return company;
}

} // namespace GCompany
