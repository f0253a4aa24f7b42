// The kvtest program run as a user runs it, its output captured.
#pragma once

#include <string>

namespace kvtest::test {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs kvtest with the arguments, standard input empty; `environment` holds
// changes to the environment as env(1) takes them.
ProgramRun RunKvtest(const std::string& arguments, const std::string& environment = {});

} // namespace kvtest::test
