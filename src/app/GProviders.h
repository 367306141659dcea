#pragma once

// Hands what the upper layers provide to the registration points of the lower
// ones (the edition, the salutation maker, the wizard, the résumé maker, the
// rich message boxes, the central error reporter). Called once at start,
// before anything else runs.
namespace GProviders {

void installAll();

} // namespace GProviders
