#pragma once

#include <QString>
#include <memory>

class IVersion;

namespace GEditions {

// The edition for an edition id ("ES" and "ES-ST": the Spanish edition; "": the
// default one); any other id raises an error.
std::shared_ptr<IVersion> dispatchVersion(const QString& editionId);
// Registers dispatchVersion as the maker of the run's edition.
void install();

} // namespace GEditions
