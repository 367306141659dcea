#pragma once

// Registers the application's side of the model's calls that go up: its
// settings (GApp) and plain messages to the user (GPlainBox). Called at start
// and by the test main.
namespace GModelProviders {

void install();

} // namespace GModelProviders
