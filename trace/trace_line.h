// The decision trace: JSON Lines, one decision a line, as docs/trace.md
// describes them. Writing needs nothing beyond the standard library, so that
// every tool that reports decisions writes the same lines.
#pragma once

#include <string>

#include "trace/decision_record.h"

namespace kvn::trace {

// The record as one line of JSON, without the line end.
std::string TraceLine(const DecisionRecord& record);

// The text as a JSON string, quotes included. Bytes that are not UTF-8 are
// taken as Latin-1, so that any name a user typed makes valid JSON.
std::string JsonString(const std::string& text);

} // namespace kvn::trace
