// The program that started the process.
#pragma once

#include <string>

namespace kvn::platform {

// Full path of the main executable; empty when it cannot be read.
std::string ProgramPath();

// The directory of the main executable, ending in '/'; empty when the
// executable's path cannot be read.
std::string ProgramDirectory();

} // namespace kvn::platform
