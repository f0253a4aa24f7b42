// kvtest in its windows: the run that the command-line options describe.
#pragma once

#include "console/program_options.h"

namespace kvtest::qt {

// Opens the main window (the world file of the options loaded) and runs it
// until it is closed; returns the exit status. Without a display it says so
// and points to the terminal instead.
int RunWindows(int argc, char** argv, const console::ProgramOptions& options);

} // namespace kvtest::qt
