// The kvtest program run as a user runs it, its output captured.
#pragma once

#include <string>

#include "support/definition_set.h"

namespace kvtest::test {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs kvtest with the arguments, standard input empty; `environment` holds
// changes to the environment as env(1) takes them.
ProgramRun RunKvtest(const std::string& arguments, const std::string& environment = {});

// Runs a command line of the shell the same way.
ProgramRun RunProgram(const std::string& command);

// Tables whose one action, 7 "Kill", names the function `label` in calling
// module 1, the kvtest program; one strategy of it serves goal 1.
kvn::test::DefinitionSet TablesBoundToKvtest(const std::string& label);

} // namespace kvtest::test
