// A program run as a user runs it, its output captured.
#pragma once

#include <string>

namespace kvn::test {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program with the arguments (as a shell reads them), standard
// input empty; `environment` holds changes to the environment as env(1)
// takes them.
ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                      const std::string& environment = {});

} // namespace kvn::test
