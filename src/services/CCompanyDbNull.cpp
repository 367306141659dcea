/*
 * Both answers are real, empty objects, so callers can use them without a null test.
 */
#include "services/CCompanyDbNull.h"

#include "services/CHits.h"
#include "core/CMap.h"

std::shared_ptr<CMap> CCompanyDbNull::CompaniesPerSector() { return std::make_shared<CMap>(); }

std::shared_ptr<CHits> CCompanyDbNull::ReturnHits(const QString&, bool) { return std::make_shared<CHits>(); }
