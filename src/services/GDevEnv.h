#pragma once

// Developer mode: the design's "running inside the IDE". Here it is switched on by
// the environment variable BRANDELMOSQUIN_DEVELOPER=1.
namespace GDevEnv {

bool inIDE();

} // namespace GDevEnv
