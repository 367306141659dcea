#pragma once

#include <QString>
#include <memory>

class IVersion;

namespace GEditions {

// A new edition for an edition id, compared exactly (letter case too); any other
// id is reported as "<id> is not a valid versionId." and gives none.
std::shared_ptr<IVersion> dispatchVersion(const QString& editionId);
// The edition for the text of string 20000: trimmed, then as dispatchVersion.
std::shared_ptr<IVersion> selectEdition(const QString& stringTableText);
// Registers dispatchVersion as the maker of the run's edition.
void install();

} // namespace GEditions
