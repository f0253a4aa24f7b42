// The command line of kvtest, which both front ends share.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/exit_status.h"
#include "common/qt/command_line.h"
#include "console/console_front_end.h"
#include "core/settings.h"

namespace kvtest::console {

// Exit status of kvtest, as every kvn program has them.
constexpr int kExitBadInput = kvn::kExitBadInput;   // a script line was rejected
constexpr int kExitCannotRun = kvn::kExitCannotRun; // bad usage, or what the run needs is missing

struct ProgramOptions {
  bool console = false; // the terminal instead of the windows
  std::optional<std::string> definitions;
  std::optional<std::string> load; // --load FILE, or FILE alone
  std::optional<std::string> save; // the world is saved here at the end
  std::optional<std::string> script;
  std::optional<long> turns;
  std::optional<AnswerMode> answers;
  std::optional<unsigned long> seed;
  std::optional<long> clock;        // seconds the engine's Random draws from
  std::optional<std::string> trace; // the decision trace is written here
  // The settings read from --settings FILE; without it every run starts with
  // the defaults.
  std::optional<DebuggerSettings> settings;
  // The options given that only the terminal understands, as typed.
  std::vector<std::string> terminalOnlyGiven;
};

// kvtest's command line with every option declared, not yet parsed.
std::unique_ptr<kvn::programs::ProgramCommandLine> MakeCommandLine();

// Parses the command line into the options; false (with the command line's
// error set) for one kvtest does not understand.
bool ParseProgramOptions(kvn::programs::ProgramCommandLine& commandLine, int argc, char** argv,
                         ProgramOptions& options);
// The same with a command line of its own, the reason in `error`.
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error);

// The first option given that only the terminal understands, or null.
const char* TerminalOnlyOption(const ProgramOptions& options);

// Points the engine at the definitions and fixes its clock, as the options
// say; false (with a reason) when that cannot be done.
bool ApplyEngineOptions(const ProgramOptions& options, std::string& error);

} // namespace kvtest::console
