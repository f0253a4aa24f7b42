/*
 * Gives each decision kind, purpose, execution result, reason code, turn phase and comparison type
 * a short name, so a trace can be written with words and read back into numbers. Each category is
 * a constexpr array of value/name pairs, exposed as a span by an accessor. NameOf maps a value to
 * its name and ValueOf maps a name back to its value, both scanning the table linearly.
 * ReasonNames chooses the reason table from the event kind, because `reason` means something
 * different for each kind.
 */
#include "trace/decision_names.h"

namespace kvn::trace {
namespace {

// These strings are what a trace stores and what ValueOf must match when reading it back, so
// renaming one makes older traces unreadable. Several are shorter than their constants, for
// example "criteria", "strategy", "step", "verbal" and "witness".
constexpr NamedValue kKinds[] = {
    {KVN_DECISION_SCAN_BEGIN, "scan_begin"},
    {KVN_DECISION_SCAN_END, "scan_end"},
    {KVN_DECISION_PASS_SKIPPED, "pass_skipped"},
    {KVN_DECISION_CRITERIA_TESTED, "criteria"},
    {KVN_DECISION_ITEM_JUDGED, "item_judged"},
    {KVN_DECISION_STRATEGY_CONSIDERED, "strategy"},
    {KVN_DECISION_PLAN_ADOPTED, "plan_adopted"},
    {KVN_DECISION_PLAN_ENDED, "plan_ended"},
    {KVN_DECISION_FAILURE_JUMP, "failure_jump"},
    {KVN_DECISION_STEP_EXECUTED, "step"},
    {KVN_DECISION_STEP_REFUSED, "step_refused"},
    {KVN_DECISION_RESPONSE, "response"},
    {KVN_DECISION_THOUGHT, "thought"},
    {KVN_DECISION_VERBAL_OUTPUT, "verbal"},
    {KVN_DECISION_GROUP_FOUNDED, "group_founded"},
    {KVN_DECISION_GROUP_COMPLETE, "group_complete"},
    {KVN_DECISION_MEMBER_ASKED, "member_asked"},
    {KVN_DECISION_BINDING_PROBLEM, "binding_problem"},
    {KVN_DECISION_WITNESS_JUDGED, "witness"},
};

// The purpose of an event; decision_words prints "Criterion" rather than "Goal" when the purpose
// is the target search.
constexpr NamedValue kPurposes[] = {
    {KVN_PURPOSE_HOST, "host"},
    {KVN_PURPOSE_SCAN, "scan"},
    {KVN_PURPOSE_TARGET_SEARCH, "target_search"},
    {KVN_PURPOSE_RELEVANCE, "relevance"},
    {KVN_PURPOSE_RESPONSE, "response"},
    {KVN_PURPOSE_MEMBER_CHECK, "member_check"},
    {KVN_PURPOSE_PROBE, "probe"},
    {KVN_PURPOSE_GROUP, "group"},
};

// The fallback in ResultWords also prints these names, with underscores turned into spaces, so a
// name here doubles as readable text.
constexpr NamedValue kResults[] = {
    {KVN_EXECUTED, "executed"},
    {KVN_FUNCTION_FAILED, "function_failed"},
    {KVN_NOT_EXECUTABLE, "not_executable"},
    {KVN_NO_TARGET, "no_target"},
    {KVN_TOO_GOOD, "too_good"},
    {KVN_TOO_WICKED, "too_wicked"},
    {KVN_TOO_LAWFUL, "too_lawful"},
    {KVN_TOO_CHAOTIC, "too_chaotic"},
    {KVN_NOT_INTELLIGENT_ENOUGH, "not_intelligent_enough"},
    {KVN_TOO_SMART, "too_smart"},
    {KVN_LACKS_COURAGE, "lacks_courage"},
    {KVN_TOO_FOREIGN, "too_foreign"},
    {KVN_DEAL_NOT_WORTH_IT, "deal_not_worth_it"},
    {KVN_OBJECTIVE_TOO_STRONG, "objective_too_strong"},
    {KVN_NOT_BELIEVED, "not_believed"},
    {KVN_ATTITUDE_ABOVE_MAXIMUM, "attitude_above_maximum"},
    {KVN_ATTITUDE_BELOW_MINIMUM, "attitude_below_minimum"},
    {KVN_SILENT_FAILURE, "silent_failure"},
    {KVN_FAILED_BEFORE, "failed_before"},
    {KVN_PLAN_ABANDONED, "plan_abandoned"},
};

// The reason codes of a criteria-tested event, naming which bound failed. Besides the scores
// themselves, the list includes the cases where no test was possible at all.
constexpr NamedValue kBounds[] = {
    {KVN_BOUND_NONE, "none"},
    {KVN_BOUND_WICKEDNESS, "wickedness"},
    {KVN_BOUND_ANARCHY, "anarchy"},
    {KVN_BOUND_ATTITUDE_OF_EVALUATOR, "attitude_of_evaluator"},
    {KVN_BOUND_ATTITUDE_TO_EVALUATOR, "attitude_to_evaluator"},
    {KVN_BOUND_MEANNESS, "meanness"},
    {KVN_BOUND_WEALTH, "wealth"},
    {KVN_BOUND_BEAUTY, "beauty"},
    {KVN_BOUND_FOREIGNNESS, "foreignness"},
    {KVN_BOUND_PERSONALITY, "personality"},
    {KVN_BOUND_INTELLIGENCE, "intelligence"},
    {KVN_BOUND_COURAGE, "courage"},
    {KVN_BOUND_ENVIRONMENT, "environment"},
    {KVN_BOUND_DEAD, "dead"},
    {KVN_BOUND_USER1, "user1"},
    {KVN_BOUND_USER2, "user2"},
    {KVN_BOUND_USER3, "user3"},
    {KVN_BOUND_ATTITUDE_TO_PLAN_OBJECTIVE, "attitude_to_plan_objective"},
    {KVN_BOUND_ATTITUDE_OF_PLAN_OBJECTIVE, "attitude_of_plan_objective"},
    {KVN_BOUND_ATTITUDE_TO_LAST_INITIATOR, "attitude_to_last_initiator"},
    {KVN_BOUND_ATTITUDE_OF_LAST_INITIATOR, "attitude_of_last_initiator"},
    {KVN_BOUND_ATTITUDE_TO_STEP_OBJECTIVE, "attitude_to_step_objective"},
    {KVN_BOUND_ATTITUDE_OF_STEP_OBJECTIVE, "attitude_of_step_objective"},
    {KVN_BOUND_ATTITUDE_TO_NAMED_BEING, "attitude_to_named_being"},
    {KVN_BOUND_LAST_ACTION_DONE, "last_action_done"},
    {KVN_BOUND_LAST_ACTION_RECEIVED, "last_action_received"},
    {KVN_BOUND_INCLUDED_GOAL, "included_goal"},
    {KVN_BOUND_CIRCULAR_INCLUSION, "circular_inclusion"},
    {KVN_BOUND_NO_MATCHING_ITEM, "no_matching_item"},
    {KVN_BOUND_NOTHING_TO_TEST, "nothing_to_test"},
};

// The names "failed_before" and "no_target" also appear in kResults, so a name is unique only
// within its own table. A lookup in the wrong table can therefore return another code's value.
constexpr NamedValue kVerdicts[] = {
    {KVN_STRATEGY_ADOPTED, "adopted"},
    {KVN_STRATEGY_GROUPS_ONLY, "groups_only"},
    {KVN_STRATEGY_TOO_INTELLIGENT, "too_intelligent"},
    {KVN_STRATEGY_NOT_MORE_IMPORTANT, "not_more_important"},
    {KVN_STRATEGY_NOT_BUILT, "not_built"},
    {KVN_STRATEGY_FAILED_BEFORE, "failed_before"},
    {KVN_STRATEGY_NO_TARGET, "no_target"},
    {KVN_STRATEGY_NOT_POSSIBLE, "not_possible"},
    {KVN_STRATEGY_NO_MEMBERS, "no_members"},
};

constexpr NamedValue kPlanEnds[] = {
    {KVN_PLAN_ACCOMPLISHED, "accomplished"},
    {KVN_PLAN_CONDITION_MET, "condition_met"},
    {KVN_PLAN_NO_LONGER_RELEVANT, "no_longer_relevant"},
    {KVN_PLAN_ABORTED, "aborted"},
    {KVN_PLAN_REPLACED, "replaced"},
};

constexpr NamedValue kStepNotes[] = {
    {KVN_STEP_TAKEN, "taken"},
    {KVN_STEP_NO_PLAN, "no_plan"},
    {KVN_STEP_PLAN_FINISHED, "plan_finished"},
    {KVN_STEP_PLAN_IRRELEVANT, "plan_irrelevant"},
    {KVN_STEP_NOT_CARRIED_OUT, "not_carried_out"},
};

constexpr NamedValue kResponses[] = {
    {KVN_RESPONSE_PLAN_ADOPTED, "plan_adopted"},
    {KVN_RESPONSE_WORSE, "worse"},
    {KVN_RESPONSE_IMPROVED, "improved"},
    {KVN_RESPONSE_NOTED, "noted"},
};

// Which pass a pass-skipped event left out: goal tests or item judging.
constexpr NamedValue kSkippedPasses[] = {
    {KVN_SKIPPED_GOALS, "goals"},
    {KVN_SKIPPED_ITEMS, "items"},
};

constexpr NamedValue kMemberAnswers[] = {
    {KVN_MEMBER_ENLISTED, "enlisted"},
    {KVN_MEMBER_REFUSED, "refused"},
    {KVN_MEMBER_NO_ROOM, "no_room"},
};

constexpr NamedValue kBindingProblems[] = {
    {KVN_MODULE_NOT_LOADED, "module_not_loaded"},
    {KVN_MODULE_NOT_LISTED, "module_not_listed"},
    {KVN_LABEL_NOT_EXPORTED, "label_not_exported"},
    {KVN_LABEL_MISSING, "label_missing"},
};

// Phase is a scoped enum, so it is cast to int to fit NamedValue.
constexpr NamedValue kPhases[] = {
    {static_cast<int>(Phase::kOutside), "outside"},
    {static_cast<int>(Phase::kScan), "scan"},
    {static_cast<int>(Phase::kAct), "act"},
};

// DecisionRecord::comparison holds these strings, and the Measured helper in decision_words
// compares against them literally, so these names and those comparisons must change together.
constexpr NamedValue kComparisons[] = {
    {0, "absolute"},
    {1, "relative_to_agent"},
    {2, "relative_to_plan_objective"},
    {3, "relative_to_last_initiator"},
    {4, "agent_itself"},
};

} // namespace

// Each accessor returns a span over a namespace-scope constexpr array, so the span stays valid for
// the whole run.
std::span<const NamedValue> KindNames() { return kKinds; }
std::span<const NamedValue> PurposeNames() { return kPurposes; }
std::span<const NamedValue> ResultNames() { return kResults; }
std::span<const NamedValue> PhaseNames() { return kPhases; }
std::span<const NamedValue> ComparisonNames() { return kComparisons; }

// Picks the table that gives a kind's `reason` its meaning. Kinds whose reason is unused get an
// empty span, so NameOf then just prints the number: for a thought event,
// NameOf(ReasonNames(kind), 3) gives "3".
std::span<const NamedValue> ReasonNames(int kind) {
  switch (kind) {
    case KVN_DECISION_PASS_SKIPPED: return kSkippedPasses;
    case KVN_DECISION_CRITERIA_TESTED: return kBounds;
    case KVN_DECISION_STRATEGY_CONSIDERED: return kVerdicts;
    case KVN_DECISION_PLAN_ENDED: return kPlanEnds;
    case KVN_DECISION_STEP_EXECUTED: return kStepNotes;
    case KVN_DECISION_RESPONSE: return kResponses;
    case KVN_DECISION_MEMBER_ASKED: return kMemberAnswers;
    case KVN_DECISION_BINDING_PROBLEM: return kBindingProblems;
    default: return {};
  }
}

// Only these two kinds keep a KvnExecutionResult in `result`; for the other kinds decision_words
// reads `result` as a yes/no flag, such as met or adopted.
bool ResultIsExecutionCode(int kind) {
  return kind == KVN_DECISION_STEP_EXECUTED || kind == KVN_DECISION_STEP_REFUSED;
}

// Scans linearly and returns the first match. An unknown value falls back to its decimal text, so
// 99 prints "99". ValueOf looks only at table names, so that fallback text reads back as nullopt.
std::string NameOf(std::span<const NamedValue> table, int value) {
  for (const NamedValue& entry : table)
    if (entry.value == value) return entry.name;
  return std::to_string(value);
}

// Matches the name exactly and case-sensitively, and returns the first entry that matches. It
// returns nullopt when the name is absent or the table is empty.
std::optional<int> ValueOf(std::span<const NamedValue> table, const std::string& name) {
  for (const NamedValue& entry : table)
    if (name == entry.name) return entry.value;
  return std::nullopt;
}

} // namespace kvn::trace
