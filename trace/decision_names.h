// The names the trace gives the engine's decision kinds and codes: one table
// for each, read both ways (writing a trace, reading one back).
#pragma once

#include <optional>
#include <span>
#include <string>

#include "trace/decision_record.h"

namespace kvn::trace {

struct NamedValue {
  int value;
  const char* name;
};

// The kinds of KvnDecisionEvent.
std::span<const NamedValue> KindNames();
// KvnDecisionPurpose.
std::span<const NamedValue> PurposeNames();
// KvnExecutionResult, the results of steps.
std::span<const NamedValue> ResultNames();
// What an event's `reason` means depends on its kind: the names of the codes
// it takes (KvnCriterionBound, KvnStrategyVerdict, ...), empty for a kind
// whose reason is not used.
std::span<const NamedValue> ReasonNames(int kind);
// The phases of a turn.
std::span<const NamedValue> PhaseNames();
// What a goal's bounds are measured against (its comparison type 0 to 4).
std::span<const NamedValue> ComparisonNames();

// The name of a value in a table; the number itself when the table lacks it.
std::string NameOf(std::span<const NamedValue> table, int value);
// The value of a name in a table.
std::optional<int> ValueOf(std::span<const NamedValue> table, const std::string& name);

// Whether a kind's `result` is a KvnExecutionResult.
bool ResultIsExecutionCode(int kind);

} // namespace kvn::trace
