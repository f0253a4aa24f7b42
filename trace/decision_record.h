// A decision as the debugger and the trace keep it: the engine's event, its
// texts copied, where in the game it happened, and the names of what it
// concerns as the debugger knows them.
#pragma once

#include <string>

#include "kvn.h"

namespace kvn::trace {

// Which part of a turn an event belongs to; events between turns (loading
// the tables, the user's own calls) are outside any.
enum class Phase { kOutside, kScan, kAct };

struct DecisionRecord {
  // The event's text and label pointers are not kept (they live only during
  // the observer's call): `text` and `label` hold them.
  KvnDecisionEvent event{};
  std::string text;
  std::string label;

  long turn = 0; // the event counter the turn's header shows
  Phase phase = Phase::kOutside;
  long sequence = 0; // counts every event from the start of the trace

  std::string agentName;
  std::string otherName;
  std::string goalName;
  std::string strategyName;
  std::string actionName;
  std::string itemName;
  // The name of what `value` identifies, where it is an identifier: the
  // criterion that found no target, an included goal, an objective.
  std::string valueName;
  // For a goal test: what the goal's bounds are measured against (the
  // candidate itself, or the difference from another being).
  std::string comparison;
};

} // namespace kvn::trace
