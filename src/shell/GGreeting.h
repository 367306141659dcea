#pragma once

#include <memory>

class IGreeting;

namespace GGreeting {

// A new Spanish salutation maker, whatever the edition; a failure is reported
// and gives none.
std::shared_ptr<IGreeting> makeGreeting();

} // namespace GGreeting
