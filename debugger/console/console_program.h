// kvtest in the terminal: the run that the command-line options describe.
#pragma once

#include <string>

#include "console/program_options.h"

namespace kvtest::console {

// Starts the engine, runs the world file, script, turns or typed commands the
// options name, and stops the engine; returns the exit status.
int RunConsole(const ProgramOptions& options);

// Starts and stops the decision trace, telling on standard error what went
// wrong; false then.
bool StartTracing(const std::string& path);
bool StopTracing();

// Tells on standard error where the definition tables were looked for.
void ExplainMissingDefinitions();

} // namespace kvtest::console
