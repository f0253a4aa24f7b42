// The kvdb commands: export, import and check of a definitions folder.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kvn::kvdb {

inline constexpr int kExitOk = 0;
inline constexpr int kExitProblems = 1; // invalid input, or problems found by check
inline constexpr int kExitFailure = 2;  // bad usage, or a file that cannot be read or written

// Runs kvdb with its arguments (the program name left out); returns the exit status.
int RunKvdb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kvn::kvdb
