/*
 * Gives callers a non-null blank company, so its name and record number can be read without a
 * test.
 */
#include "services/CNullCompanies.h"

#include "services/CCompany.h"

std::shared_ptr<CCompany> CNullCompanies::Item(const QVariant&) { return std::make_shared<CCompany>(); }
std::shared_ptr<CCompany> CNullCompanies::Current() { return std::make_shared<CCompany>(); }
std::shared_ptr<ICompanies> CNullCompanies::DeepCopy() { return std::make_shared<CNullCompanies>(); }
