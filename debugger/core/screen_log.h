// The screen log: the message list saved as text.
#pragma once

#include <string>

#include "core/whole_file.h"

namespace kvtest {

// Every line of the message list, each ended by a carriage return and a line
// feed. A failed save leaves the file as it was.
FileOutcome SaveScreenLog(const std::string& path);

} // namespace kvtest
