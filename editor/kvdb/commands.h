// The kvdb commands: export, import and check of a definitions folder.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/exit_status.h"

namespace kvn::kvdb {

// The statuses every kvn program ends with, in kvdb's words.
inline constexpr int kExitOk = kvn::kExitOk;
inline constexpr int kExitProblems = kvn::kExitBadInput; // invalid input, or problems found
inline constexpr int kExitFailure = kvn::kExitCannotRun; // bad usage, or a file error

// Runs kvdb with its arguments (the program name left out); returns the exit status.
int RunKvdb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kvn::kvdb
