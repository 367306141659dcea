#pragma once

#include <QString>
#include <memory>

class CCompany;

// Makers of company references.
namespace GCompany {

// A plain reference: score 0.
std::shared_ptr<CCompany> makeCompany(const QString& Name, qint32 Mfn);
// A search hit with its relevance score.
std::shared_ptr<CCompany> makeHit(const QString& Name, qint32 Mfn, qint32 Score);

} // namespace GCompany
