#pragma once

#include <QString>
#include <memory>

class IVersion;

namespace GVersion {

// The one edition of the run, made on first request from the edition id of the
// string table (entry 20000) and kept; a failure is reported, gives no object,
// and the next call tries again.
std::shared_ptr<IVersion> Current();
// The edition for an edition id.
std::shared_ptr<IVersion> dispatchVersion(const QString& editionId);

} // namespace GVersion

// Only for tests: pin the edition of the run, or drop it (nullptr) to make it anew.
namespace GVersionTesting {
void setCurrent(std::shared_ptr<IVersion> version);
}
