// Starting and stopping the engine for the debugger's lifetime.
#pragma once

namespace kvtest {

// Loads the definitions with the default action function (a failure is shown
// through the engine's Stop) and registers the member check. Returns whether
// the definitions were loaded.
bool StartEngine();

// Releases the definitions, the world (with the turns kept of it) and the
// engine's target population.
void StopEngine();

} // namespace kvtest
