#pragma once

#include <QString>
#include <memory>

// What the current-dispatch folder guard needs of the dispatches model: the name
// of the active dispatch, which is also its folder's name under the dispatches
// folder. The dispatches model registers itself here once it exists.
class IActiveDispatchName {
public:
    virtual ~IActiveDispatchName() = default;
    // The active dispatch's name; "" while none is open (the null dispatch).
    virtual QString ActiveDispatchName() = 0;
};

namespace GActiveDispatch {

// The one answering object of the run, held weakly (its owner decides its life).
void setSource(const std::shared_ptr<IActiveDispatchName>& source);
// The active dispatch's name; raises error 91 when no dispatches model answers.
QString Name();

} // namespace GActiveDispatch
