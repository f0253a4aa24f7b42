// kvtest, the debugger of the behaviour engine: the windows, or the terminal
// with --console.
#include <iostream>
#include <memory>
#include <string>

#include "console/console_program.h"
#include "console/program_options.h"
#ifdef KVTEST_WINDOWS
#include "common/qt/window_start.h"
#include "qt/window_program.h"
#endif

namespace {

#ifdef KVTEST_WINDOWS
// Appended to the name of the option TerminalOnlyOption returns, to make the text the command line
// is rejected with.
constexpr const char* kTerminalOnly = " works only in the terminal (kvtest --console)";
#endif

// Only the windows show a refused command line in a box, and only without
// --console.
int RefuseCommandLine(const kvn::programs::ProgramCommandLine& commandLine,
                      const kvtest::console::ProgramOptions& options, int& argc, char** argv) {
#ifdef KVTEST_WINDOWS
  if (!options.console) return kvn::programs::ReportBadUsage(commandLine, argc, argv);
#else
  (void)argc;
  (void)argv;
  (void)options;
#endif
  // With --console, or when the windows are not built, the report goes to the error stream.
  std::cerr << commandLine.ErrorReport();
  return kvtest::console::kExitCannotRun;
}

} // namespace

int main(int argc, char** argv) {
  using namespace kvtest::console;
  const std::unique_ptr<kvn::programs::ProgramCommandLine> commandLine = MakeCommandLine();
  ProgramOptions options;
  // RefuseCommandLine reads options.console, so how a refusal is shown depends on what the parse
  // managed to set.
  if (!ParseProgramOptions(*commandLine, argc, argv, options)) {
    return RefuseCommandLine(*commandLine, options, argc, argv);
  }
  // A printout that was asked for ends the run with success before any engine option is applied.
  if (commandLine->PrintAsked(std::cout)) return kvn::kExitOk;
  std::string error;
  if (!ApplyEngineOptions(options, error)) {
    commandLine->Reject(error);
    return RefuseCommandLine(*commandLine, options, argc, argv);
  }
  // The terminal is chosen before the terminal-only check, so those options are refused only for
  // the windows.
  if (options.console) return RunConsole(options);
#ifdef KVTEST_WINDOWS
  if (const char* option = TerminalOnlyOption(options)) {
    commandLine->Reject(option + std::string(kTerminalOnly));
    return RefuseCommandLine(*commandLine, options, argc, argv);
  }
  return kvtest::qt::RunWindows(argc, argv, options);
#else
  // A run that asked for the windows falls back to the terminal.
  std::cerr << "kvtest: the window front end is not built; running in the terminal." << std::endl;
  return RunConsole(options);
#endif
}
