/*
 * Reads one trace line back into a DecisionRecord, the reverse of TraceLine. A line that is not a
 * JSON object, or whose kind has no name in the table, is refused with a reason. Every other field
 * is optional: a missing field, or one of the wrong type, leaves the record's default. Named codes
 * go back to numbers through the same tables the writer uses.
 */
#include "trace/trace_reading.h"

#include <nlohmann/json.hpp>

#include "trace/decision_names.h"

namespace kvn::trace {
namespace {

using nlohmann::json;

constexpr const char* kNotAnObject = "not a JSON object";
constexpr const char* kUnknownKind = "unknown kind";

template <class Field>
void ReadNumber(const json& object, const char* key, Field& field) {
  const auto found = object.find(key);
  // A string or a fractional number such as 3.5 is ignored, and the field keeps its value.
  if (found != object.end() && found->is_number_integer()) field = found->get<Field>();
}

void ReadText(const json& object, const char* key, std::string& field) {
  const auto found = object.find(key);
  if (found != object.end() && found->is_string()) field = found->get<std::string>();
}

// A named code: its name from the table, or the number itself.
int ReadCode(const json& object, const char* key, std::span<const NamedValue> table) {
  const auto found = object.find(key);
  if (found == object.end()) return 0;
  if (found->is_number_integer()) return found->get<int>();
  if (!found->is_string()) return 0;
  return ValueOf(table, found->get<std::string>()).value_or(0);
}

} // namespace

std::optional<DecisionRecord> ParseTraceLine(const std::string& line, std::string& error) {
  // Without exceptions, text that is not valid JSON parses to a discarded value, which fails the
  // object check below.
  const json object = json::parse(line, nullptr, false);
  if (!object.is_object()) {
    error = kNotAnObject;
    return std::nullopt;
  }
  DecisionRecord r;
  KvnDecisionEvent& e = r.event;
  std::string kind;
  ReadText(object, "kind", kind);
  const std::optional<int> kindValue = ValueOf(KindNames(), kind);
  if (!kindValue) {
    error = std::string(kUnknownKind) + " \"" + kind + "\"";
    return std::nullopt;
  }
  e.kind = *kindValue;
  e.purpose = ReadCode(object, "purpose", PurposeNames());
  // The kind must be set first, because the table of reason names depends on it.
  e.reason = ReadCode(object, "reason", ReasonNames(e.kind));
  r.phase = static_cast<Phase>(ReadCode(object, "phase", PhaseNames()));
  ReadNumber(object, "turn", r.turn);
  ReadNumber(object, "seq", r.sequence);
  ReadNumber(object, "agent", e.agent);
  ReadNumber(object, "other", e.other);
  ReadNumber(object, "goal", e.goal);
  ReadNumber(object, "strategy", e.strategy);
  ReadNumber(object, "action", e.action);
  ReadNumber(object, "item", e.item);
  ReadNumber(object, "step", e.step);
  ReadNumber(object, "result", e.result);
  ReadNumber(object, "value", e.value);
  ReadNumber(object, "previous", e.previous);
  ReadNumber(object, "low", e.low);
  ReadNumber(object, "high", e.high);
  ReadText(object, "agent_name", r.agentName);
  ReadText(object, "other_name", r.otherName);
  ReadText(object, "goal_name", r.goalName);
  ReadText(object, "strategy_name", r.strategyName);
  ReadText(object, "action_name", r.actionName);
  ReadText(object, "item_name", r.itemName);
  ReadText(object, "value_name", r.valueName);
  ReadText(object, "comparison", r.comparison);
  ReadText(object, "text", r.text);
  ReadText(object, "label", r.label);
  return r;
}

} // namespace kvn::trace
