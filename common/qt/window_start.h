// How a window program starts: whether there is a display to open windows
// on, the application object, and a refused command line told where the
// user will see it.
#pragma once

#include <QApplication>
#include <memory>

#include "common/qt/command_line.h"

namespace kvn::programs {

// A platform named by the user is taken as it is; otherwise the windows need
// an X or Wayland display.
bool DisplayAvailable();

// The application object, with the program's name and version; null, after
// writing `noDisplay` on standard error, when there is no display. A display
// that is named but cannot be reached is fatal to Qt: the program then ends
// with kExitCannotRun after writing `noDisplay`. `argc` must outlive the
// application.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const char* program,
                                               const char* noDisplay);

// A command line the program refused: the report goes to standard error, and
// the reason into a box as well when there is a display to show it on (a
// program started from a desktop has no terminal). Returns kExitCannotRun.
int ReportBadUsage(const ProgramCommandLine& commandLine, int& argc, char** argv);

} // namespace kvn::programs
