// Why a character did what it did: from the decisions of its last scan, every
// goal it tested on every being it looked at, each with the first reason it
// failed or the plans it led to, as a tree of sentences.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "trace/decision_record.h"

namespace kvn::trace {

struct Explanation {
  std::string text;
  std::vector<Explanation> children;
};

// The scans by `agent` among the records, one child for each being it looked
// at (only `target` when it is not 0), each with the goals tested on that
// being, under each goal the strategies considered, and the items judged.
// The records are those of one scan pass, in the order they were made.
std::vector<Explanation> ExplainScans(std::span<const DecisionRecord> records, unsigned short agent,
                                      unsigned short target);

// Why `agent` acts as it does, from the records: the scans of the last turn
// in which it looked at others (those of `target` only, when not 0) and
// what came of its last step since. The root names the agent.
Explanation ExplainLastDecisions(std::span<const DecisionRecord> records, unsigned short agent,
                                 unsigned short target, const std::string& agentName);

// The tree as lines, each level indented two blanks further.
std::vector<std::string> ExplanationLines(const Explanation& explanation);

} // namespace kvn::trace
