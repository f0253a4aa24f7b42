// kvtest, the debugger of the behaviour engine: the windows, or the terminal
// with --console.
#include <iostream>
#include <string>

#include "console/console_program.h"
#include "console/program_options.h"
#ifdef KVTEST_WINDOWS
#include "qt/window_program.h"
#endif

int main(int argc, char** argv) {
  using namespace kvtest::console;
  ProgramOptions options;
  std::string error;
  if (!ParseProgramOptions(argc, argv, options, error)) {
    std::cerr << "kvtest: " << error << "\n" << kUsage;
    return kExitCannotRun;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  if (!ApplyEngineOptions(options, error)) {
    std::cerr << "kvtest: " << error << std::endl;
    return kExitCannotRun;
  }
  if (options.console) return RunConsole(options);
#ifdef KVTEST_WINDOWS
  if (const char* option = TerminalOnlyOption(options)) {
    std::cerr << "kvtest: " << option << " works only in the terminal (kvtest --console)\n"
              << kUsage;
    return kExitCannotRun;
  }
  return kvtest::qt::RunWindows(argc, argv, options);
#else
  std::cerr << "kvtest: the window front end is not built; running in the terminal." << std::endl;
  return RunConsole(options);
#endif
}
