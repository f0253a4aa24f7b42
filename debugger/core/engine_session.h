// Starting and stopping the engine for the debugger's lifetime.
#pragma once

#include <string>
#include <vector>

namespace kvtest {

// Loads the definitions with the default action function (a failure is shown
// through the engine's Stop) and registers the member check. Returns whether
// the definitions were loaded.
bool StartEngine();

// Releases the definitions, the world (with the turns kept of it) and the
// engine's target population.
void StopEngine();

// What the engine's table files say about the definitions just loaded: a
// table it could not read (it plays without it, or does not start), a table
// cut short (it ignores the part record at the end). Each names the file.
// Front ends tell them when the debugger starts rather than play on as if
// nothing were wrong.
std::vector<std::string> DefinitionTableWarnings();

} // namespace kvtest
