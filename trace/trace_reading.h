// Reading a decision trace back: one JSON line into the record it was
// written from.
#pragma once

#include <optional>
#include <string>

#include "trace/decision_record.h"

namespace kvn::trace {

// The record of a trace line; nothing (with a reason) for a line that is not
// one. A field left out reads as 0 or empty, as the writer leaves them out.
std::optional<DecisionRecord> ParseTraceLine(const std::string& line, std::string& error);

} // namespace kvn::trace
