#pragma once

#include <QString>
#include <functional>
#include <memory>

class IVersion;

// The running edition, reached from below the editions: the editions register
// the maker of an edition for an edition id at start.
namespace GVersion {

// The one edition of the run, made on first request from the edition id of the
// string table (entry 20000) and kept; a failure (also: no maker registered) is
// reported, gives no object, and the next call tries again.
std::shared_ptr<IVersion> Current();

using Maker = std::function<std::shared_ptr<IVersion>(const QString& editionId)>;
void setMaker(Maker maker);
// Drops the edition of the run and all it keeps (at the end of the program,
// before the application object goes).
void release();

} // namespace GVersion

// Only for tests: pin the edition of the run, or drop it (nullptr) to make it anew.
namespace GVersionTesting {
void setCurrent(std::shared_ptr<IVersion> version);
}
