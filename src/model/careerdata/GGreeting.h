#pragma once

#include <functional>
#include <memory>

class IGreeting;

// The salutation maker, reached from below the shell that provides it.
namespace GGreeting {

// A new salutation maker from the registered maker; a failure (also: none
// registered) is reported and gives none.
std::shared_ptr<IGreeting> makeGreeting();

void setMaker(std::function<std::shared_ptr<IGreeting>()> maker);

} // namespace GGreeting
