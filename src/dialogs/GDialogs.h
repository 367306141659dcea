#pragma once

// Hands the dialogs that lower layers show through a registration point (the
// rich message boxes) to those points. Called once at start.
namespace GDialogs {

void install();

} // namespace GDialogs
