// The kvtest program run as a user runs it, its output captured.
#pragma once

#include <string>

#include "program_run.h"

namespace kvtest::test {

using kvn::test::ProgramRun;

inline ProgramRun RunKvtest(const std::string& arguments, const std::string& environment = {}) {
  return kvn::test::RunProgram(KVTEST_PROGRAM, arguments, environment);
}

} // namespace kvtest::test
