// The command line of kvtest.
#pragma once

#include <optional>
#include <string>

#include "console/console_front_end.h"

namespace kvtest::console {

// Exit status of kvtest.
constexpr int kExitBadInput = 1;  // a script line was rejected
constexpr int kExitCannotRun = 2; // bad usage, or what the run needs could not be had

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
  bool help = false;
};

// False (with a reason) for a command line kvtest does not understand.
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error);

// The first option given that only the terminal understands, or null.
const char* TerminalOnlyOption(const ProgramOptions& options);

// Points the engine at the definitions and fixes its clock, as the options
// say; false (with a reason) when that cannot be done.
bool ApplyEngineOptions(const ProgramOptions& options, std::string& error);

constexpr const char* kUsage =
    "usage: kvtest [--definitions DIR] [--clock SECONDS] [--trace FILE.jsonl] [FILE.kvn]\n"
    "       kvtest --console [--definitions DIR] [--load FILE.kvn] [--script FILE]\n"
    "              [--turns N] [--answers yes|no|random|ask] [--seed N] [--clock SECONDS]\n"
    "              [--save FILE.kvn] [--trace FILE.jsonl]\n";

} // namespace kvtest::console
