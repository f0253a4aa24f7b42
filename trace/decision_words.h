// Decisions in words: one sentence for each recorded event, as the debugger's
// "why" and the trace reader show it.
#pragma once

#include <string>

#include "trace/decision_record.h"

namespace kvn::trace {

std::string DescribeDecision(const DecisionRecord& record);

// Why a check refused a step (a KvnExecutionResult with what the check
// compared), e.g. "intelligence 20 is below the action's minimum 60".
std::string DescribeRefusal(const DecisionRecord& record, int result);

// Why a goal's criteria did not hold for the being, e.g. "attitude toward
// Brug is 30, needs -100..-20"; "met" when they held.
std::string DescribeCriteria(const DecisionRecord& record);

// Why a strategy was not adopted, e.g. "its importance 5 does not outrank the
// plan under way (6)"; "adopted" when it was.
std::string DescribeVerdict(const DecisionRecord& record);

// "goal 14 'Answer a death threat'", "strategy 6", "Brug", "being 12".
std::string GoalNamed(unsigned short id, const std::string& name);
std::string StrategyNamed(unsigned short id, const std::string& name);
std::string BeingNamed(unsigned short id, const std::string& name);

} // namespace kvn::trace
