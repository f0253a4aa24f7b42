/*
 * Turns a named decision record into a row of the Decisions panel. CategoryOf sorts the event kind
 * into a filter category, and DescribeDecision gives the row's text. DescribeCheck fills the
 * check, value and allowed columns from the event's kind, reason and result. Values equal to
 * KVN_NO_VALUE show as "none", and names with underscores are shown as words.
 */
#include "core/decision_rows.h"

#include <algorithm>

#include "trace/decision_names.h"
#include "trace/decision_words.h"

namespace kvtest {
namespace {

using kvn::trace::DecisionRecord;

// The panel offers the categories in this order; CategoryNameOf searches this table, so each
// category needs its entry here.
constexpr CategoryName kCategories[] = {
    {DecisionCategory::kScan, "scan"},         {DecisionCategory::kGoalTest, "goal test"},
    {DecisionCategory::kPlan, "plan"},         {DecisionCategory::kStep, "step"},
    {DecisionCategory::kResponse, "response"}, {DecisionCategory::kThought, "thought"},
    {DecisionCategory::kOther, "other"},
};

constexpr const char* kNone = "none";
constexpr const char* kAbove = "above ";
constexpr const char* kArrow = " -> ";

// Names read as words in the panel: "attitude_of_evaluator" is shown as
// "attitude of evaluator".
std::string Words(std::string name) {
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

std::string Number(int value) {
  return value == KVN_NO_VALUE ? std::string(kNone) : std::to_string(value);
}

// Both ends go through Number, so an open end shows as "none", e.g. "-100..none".
std::string Range(int low, int high) { return Number(low) + ".." + Number(high); }

// A result counts as a refusal when its code lies from KVN_TOO_GOOD to KVN_ATTITUDE_BELOW_MINIMUM
// inclusive, or is KVN_FAILED_BEFORE.
bool IsRefusal(int result) {
  return (result >= KVN_TOO_GOOD && result <= KVN_ATTITUDE_BELOW_MINIMUM) ||
         result == KVN_FAILED_BEFORE;
}

// What a refusing check held the value to (KvnDecisionEvent lists them).
std::string RefusalBound(const KvnDecisionEvent& e) {
  switch (e.result) {
    case KVN_ATTITUDE_ABOVE_MAXIMUM:
    case KVN_ATTITUDE_BELOW_MINIMUM: return Range(e.low, e.high);
    case KVN_NOT_INTELLIGENT_ENOUGH:
    case KVN_LACKS_COURAGE:
    case KVN_DEAL_NOT_WORTH_IT:
    case KVN_TOO_FOREIGN: return "at least " + Number(e.low);
    case KVN_TOO_WICKED:
    case KVN_TOO_GOOD:
    case KVN_TOO_CHAOTIC:
    // Only the centre is shown: a low of 30 reads "within 50 of 30".
    case KVN_TOO_LAWFUL: return "within 50 of " + Number(e.low);
    case KVN_OBJECTIVE_TOO_STRONG: return kAbove + Number(e.low);
    // Any other result leaves the allowed column empty.
    default: return {};
  }
}

void DescribeCheck(const DecisionRecord& r, DecisionRow& row) {
  const KvnDecisionEvent& e = r.event;
  switch (e.kind) {
    case KVN_DECISION_CRITERIA_TESTED:
      // A criterion fails when its result is 0; a passed test leaves the check columns empty.
      row.failed = e.result == 0;
      if (!row.failed) return;
      row.check = Words(kvn::trace::NameOf(kvn::trace::ReasonNames(e.kind), e.reason));
      row.value = Number(e.value);
      // Reasons from KVN_BOUND_INCLUDED_GOAL on concern included goals, whose value names a goal,
      // so they get no allowed range.
      if (e.reason < KVN_BOUND_INCLUDED_GOAL) row.allowed = Range(e.low, e.high);
      return;
    case KVN_DECISION_STRATEGY_CONSIDERED:
      row.failed = e.result == 0;
      if (!row.failed) return;
      row.check = Words(kvn::trace::NameOf(kvn::trace::ReasonNames(e.kind), e.reason));
      if (e.reason == KVN_STRATEGY_TOO_INTELLIGENT) {
        row.value = Number(e.value);
        row.allowed = "at most " + Number(e.high);
      } else if (e.reason == KVN_STRATEGY_NOT_MORE_IMPORTANT) {
        row.value = Number(e.value);
        row.allowed = kAbove + Number(e.low);
      }
      return;
    case KVN_DECISION_STEP_EXECUTED:
    case KVN_DECISION_STEP_REFUSED:
      // A step that is not executable is not marked failed. Only refusals and a missing target
      // fill the columns, and a step that failed before names its check with no value or bound.
      row.failed = e.result != KVN_EXECUTED && e.result != KVN_NOT_EXECUTABLE;
      if (!IsRefusal(e.result) && e.result != KVN_NO_TARGET) return;
      row.check = Words(kvn::trace::NameOf(kvn::trace::ResultNames(), e.result));
      if (e.result == KVN_FAILED_BEFORE) return;
      row.value = Number(e.value);
      row.allowed = RefusalBound(e);
      return;
    case KVN_DECISION_ITEM_JUDGED:
      row.failed = e.result == 0;
      row.check = "want";
      row.value = Number(e.value);
      // Never below 2: a low of 0 reads "above 2", and a low of 5 reads "above 5". Item judgements
      // fill the columns whether or not the item is wanted.
      row.allowed = kAbove + Number(std::max(e.low, 2));
      return;
    case KVN_DECISION_RESPONSE:
    case KVN_DECISION_WITNESS_JUDGED:
      row.check = "attitude";
      // Shows how the attitude moved: a previous value of 10 and a value of -5 read "10 -> -5".
      // These rows are never marked failed.
      row.value = Number(e.previous) + kArrow + Number(e.value);
      return;
    default: return;
  }
}

} // namespace

std::span<const CategoryName> DecisionCategories() { return kCategories; }

const char* CategoryNameOf(DecisionCategory category) {
  for (const CategoryName& c : kCategories)
    if (c.category == category) return c.name;
  // A category missing from the table is named by the empty string.
  return "";
}

DecisionCategory CategoryOf(const DecisionRecord& record) {
  switch (record.event.kind) {
    case KVN_DECISION_SCAN_BEGIN:
    case KVN_DECISION_SCAN_END:
    case KVN_DECISION_PASS_SKIPPED:
    case KVN_DECISION_ITEM_JUDGED: return DecisionCategory::kScan;
    case KVN_DECISION_CRITERIA_TESTED: return DecisionCategory::kGoalTest;
    case KVN_DECISION_STRATEGY_CONSIDERED:
    case KVN_DECISION_PLAN_ADOPTED:
    case KVN_DECISION_PLAN_ENDED:
    case KVN_DECISION_FAILURE_JUMP:
    case KVN_DECISION_GROUP_FOUNDED:
    case KVN_DECISION_GROUP_COMPLETE:
    case KVN_DECISION_MEMBER_ASKED: return DecisionCategory::kPlan;
    case KVN_DECISION_STEP_EXECUTED:
    case KVN_DECISION_STEP_REFUSED: return DecisionCategory::kStep;
    case KVN_DECISION_RESPONSE:
    case KVN_DECISION_WITNESS_JUDGED: return DecisionCategory::kResponse;
    case KVN_DECISION_THOUGHT:
    case KVN_DECISION_VERBAL_OUTPUT: return DecisionCategory::kThought;
    default: return DecisionCategory::kOther;
  }
}

DecisionRow DecisionRowOf(const DecisionRecord& record) {
  DecisionRow row;
  row.category = CategoryOf(record);
  row.phase = record.phase;
  row.text = kvn::trace::DescribeDecision(record);
  row.otherId = record.event.other;
  // An other id of 0 means no other being, so the column stays empty.
  if (record.event.other != 0)
    row.other = kvn::trace::BeingNamed(record.event.other, record.otherName);
  DescribeCheck(record, row);
  return row;
}

} // namespace kvtest
