// The command line of kvtest.
#pragma once

#include <optional>
#include <string>

#include "console/console_front_end.h"

namespace kvtest::console {

struct ProgramOptions {
  bool console = false;
  std::optional<std::string> definitions;
  std::optional<std::string> load;
  std::optional<std::string> save; // the world is saved here at the end
  std::optional<std::string> script;
  std::optional<long> turns;
  std::optional<AnswerMode> answers;
  std::optional<unsigned long> seed;
  std::optional<long> clock; // seconds the engine's Random draws from
  bool help = false;
};

// False (with a reason) for a command line kvtest does not understand.
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error);

constexpr const char* kUsage =
    "usage: kvtest [--console] [--definitions DIR] [--load FILE.kvn] [--script FILE]\n"
    "              [--turns N] [--answers yes|no|random|ask] [--seed N] [--clock SECONDS]\n"
    "              [--save FILE.kvn]\n";

} // namespace kvtest::console
