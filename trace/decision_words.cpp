/*
 * Turns a DecisionRecord into an English sentence for the trace and the debugger. DescribeDecision
 * switches on the event kind and hands the detailed cases to DescribeCriteria (failed goal
 * bounds), DescribeRefusal (why a step would not be done) and DescribeVerdict (why a strategy was
 * not adopted). Helpers in the anonymous namespace format beings, steps, plans, numbers and
 * ranges. They use the names stored in the record, and when a name is empty they fall back to a
 * label with an id, such as "being 12". How value, low, high and previous are read depends on the
 * kind and, within a kind, on the reason or result code.
 */
#include "trace/decision_words.h"

#include "trace/decision_names.h"

namespace kvn::trace {
namespace {

// Attitudes equal to KVN_NO_VALUE are printed as "none" instead of a number.
constexpr int kNoAttitude = KVN_NO_VALUE;

std::string Number(int value) { return std::to_string(value); }

std::string Attitude(int value) { return value == kNoAttitude ? "none" : Number(value); }

// Builds text such as "goal 7 'Revenge'", or just "goal 7" when the name is empty.
std::string Named(const char* what, unsigned short id, const std::string& name) {
  std::string text = std::string(what) + " " + Number(id);
  if (!name.empty()) text += " '" + name + "'";
  return text;
}

// With a name this gives only the quoted name, without the id; without a name it gives, for
// example, "strategy 7".
std::string Quoted(const std::string& name, unsigned short id, const char* what) {
  return name.empty() ? Named(what, id, "") : "'" + name + "'";
}

// Prints both ends joined by two dots, for example "10..40".
std::string Range(int low, int high) { return Number(low) + ".." + Number(high); }

// Either end can be the no-value marker, which gives ranges such as "none..50".
std::string AttitudeRange(int low, int high) { return Attitude(low) + ".." + Attitude(high); }

// A being with a known name is shown by that name alone; otherwise it is shown as "being N".
std::string Agent(const DecisionRecord& r) { return BeingNamed(r.event.agent, r.agentName); }
std::string Other(const DecisionRecord& r) { return BeingNamed(r.event.other, r.otherName); }

// The action name is added in brackets when known, for example "step 3 ('Attack')".
std::string Step(const DecisionRecord& r) {
  std::string text = "step " + Number(r.event.step);
  if (!r.actionName.empty()) text += " ('" + r.actionName + "')";
  return text;
}

// Strategy id 0 is treated as a plan of a single action rather than a named strategy.
std::string Plan(const DecisionRecord& r) {
  if (r.event.strategy == 0) return "a one-action plan";
  return Quoted(r.strategyName, r.event.strategy, "strategy");
}

// The being whose score a goal measured: the agent itself for a goal about
// the agent, else the candidate; with what the score was made relative to.
std::string Measured(const DecisionRecord& r, const char* score) {
  // The comparison strings must match kComparisons. For example, "relative_to_agent" with the
  // score "wickedness" gives "Bob's wickedness less Ann's". An empty or unknown comparison names
  // only the candidate's score.
  if (r.comparison == "agent_itself") return Agent(r) + "'s own " + score;
  std::string text = Other(r) + "'s " + score;
  if (r.comparison == "relative_to_agent") text += " less " + Agent(r) + "'s";
  if (r.comparison == "relative_to_plan_objective") text += " less the plan objective's";
  if (r.comparison == "relative_to_last_initiator") text += " less its last initiator's";
  return text;
}

// Picks the being a non-relative test looked at: the agent for "agent_itself", otherwise the
// candidate.
std::string Tested(const DecisionRecord& r) {
  return r.comparison == "agent_itself" ? Agent(r) : Other(r);
}

// Gives, for example, "Bob's courage is 5, needs 10..40".
std::string Needs(const std::string& what, int value, int low, int high) {
  return what + " is " + Number(value) + ", needs " + Range(low, high);
}

std::string AttitudeNeeds(const std::string& what, int value, int low, int high) {
  return what + " is " + Attitude(value) + ", needs " + AttitudeRange(low, high);
}

// Values other than the three environment codes are printed as numbers.
std::string Environment(int value) {
  switch (value) {
    case KVN_FRIENDLY: return "friendly";
    case KVN_NEUTRAL: return "neutral";
    case KVN_HOSTILE: return "hostile";
    default: return Number(value);
  }
}

// Four results have their own wording. Any other result takes its table name with spaces, so
// KVN_TOO_FOREIGN becomes "too foreign", and a code missing from the table becomes its number.
std::string ResultWords(int result) {
  switch (result) {
    case KVN_EXECUTED: return "success";
    case KVN_FUNCTION_FAILED: return "it failed";
    case KVN_NOT_EXECUTABLE: return "it could not be carried out";
    case KVN_NO_TARGET: return "no target";
    default: {
      std::string name = NameOf(ResultNames(), result);
      for (char& c : name)
        if (c == '_') c = ' ';
      return name;
    }
  }
}

// An action identifier as the identity tests compare it: 0 is none.
std::string ActionId(int id) { return id == 0 ? "none" : "action " + Number(id); }

// For the last-action tests, `low` holds the wanted action id. The record's action name is added
// only when that id is not 0, since 0 prints as "none".
std::string WantedAction(const DecisionRecord& r) {
  std::string text = ActionId(r.event.low);
  if (r.event.low != 0 && !r.actionName.empty()) text += " ('" + r.actionName + "')";
  return text;
}

// A strategy's highest intelligence is a byte that the comparison reads as
// signed: a table value above 127 lets no single agent use it.
std::string MostIntelligent(int maximum) {
  // Values of -100 and above are printed as they are. Lower ones also show the unsigned byte they
  // came from: -120 prints "-120 (the table's 136, read as a signed byte)".
  if (maximum >= -100) return Number(maximum);
  return Number(maximum) + " (the table's " + Number(maximum + 256) + ", read as a signed byte)";
}

} // namespace

std::string GoalNamed(unsigned short id, const std::string& name) {
  return Named("goal", id, name);
}

std::string StrategyNamed(unsigned short id, const std::string& name) {
  return Named("strategy", id, name);
}

std::string BeingNamed(unsigned short id, const std::string& name) {
  return name.empty() ? Named("being", id, "") : name;
}

// A nonzero result means every bound held. Otherwise `reason` names the bound that failed, `value`
// is the score found, and `low` and `high` are the goal's bounds.
std::string DescribeCriteria(const DecisionRecord& r) {
  const KvnDecisionEvent& e = r.event;
  if (e.result != 0) return "met";
  const int v = e.value, lo = e.low, hi = e.high;
  switch (e.reason) {
    case KVN_BOUND_WICKEDNESS: return Needs(Measured(r, "wickedness"), v, lo, hi);
    case KVN_BOUND_ANARCHY: return Needs(Measured(r, "anarchy"), v, lo, hi);
    case KVN_BOUND_ATTITUDE_OF_EVALUATOR:
      return AttitudeNeeds("attitude toward " + Other(r), v, lo, hi);
    case KVN_BOUND_ATTITUDE_TO_EVALUATOR:
      return AttitudeNeeds(Other(r) + "'s attitude toward " + Agent(r), v, lo, hi);
    case KVN_BOUND_MEANNESS: return Needs(Measured(r, "seemed meanness"), v, lo, hi);
    case KVN_BOUND_WEALTH: return Needs(Measured(r, "seemed wealth"), v, lo, hi);
    case KVN_BOUND_BEAUTY: return Needs(Measured(r, "beauty"), v, lo, hi);
    case KVN_BOUND_FOREIGNNESS: return Needs(Tested(r) + "'s foreignness", v, lo, hi);
    case KVN_BOUND_PERSONALITY: return Needs(Measured(r, "seemed intelligence"), v, lo, hi);
    case KVN_BOUND_INTELLIGENCE: return Needs(Measured(r, "intelligence"), v, lo, hi);
    case KVN_BOUND_COURAGE: return Needs(Measured(r, "courage"), v, lo, hi);
    case KVN_BOUND_ENVIRONMENT:
      // When both bounds are equal only one environment is printed, for example "needs hostile".
      return "the last action " + Tested(r) + " received was " + Environment(v) + ", needs " +
             Environment(lo) + (lo == hi ? "" : ".." + Environment(hi));
    case KVN_BOUND_DEAD:
      // A value of 0 means alive and any other value means dead. The bounds 0..0 and 1..1 are put
      // into words, and any other pair is printed as a range.
      return Tested(r) + (v == 0 ? " is alive" : " is dead") + ", needs " +
             (lo == 0 && hi == 0   ? "alive"
              : lo == 1 && hi == 1 ? "dead"
                                   : Range(lo, hi));
    case KVN_BOUND_USER1: return Needs(Measured(r, "user score 1"), v, lo, hi);
    case KVN_BOUND_USER2: return Needs(Measured(r, "user score 2"), v, lo, hi);
    case KVN_BOUND_USER3: return Needs(Measured(r, "user score 3"), v, lo, hi);
    case KVN_BOUND_ATTITUDE_TO_PLAN_OBJECTIVE:
      return AttitudeNeeds(Tested(r) + "'s attitude toward the plan's objective", v, lo, hi);
    case KVN_BOUND_ATTITUDE_OF_PLAN_OBJECTIVE:
      return AttitudeNeeds("the plan objective's attitude toward " + Tested(r), v, lo, hi);
    case KVN_BOUND_ATTITUDE_TO_LAST_INITIATOR:
      return AttitudeNeeds(Tested(r) + "'s attitude toward the last being that acted on it", v, lo,
                           hi);
    case KVN_BOUND_ATTITUDE_OF_LAST_INITIATOR:
      return AttitudeNeeds(
          "the attitude toward " + Tested(r) + " of the last being that acted on it", v, lo, hi);
    case KVN_BOUND_ATTITUDE_TO_STEP_OBJECTIVE:
      return AttitudeNeeds(Tested(r) + "'s attitude toward the objective of the step named", v, lo,
                           hi);
    case KVN_BOUND_ATTITUDE_OF_STEP_OBJECTIVE:
      return AttitudeNeeds("the attitude toward " + Tested(r) + " of the step objective named", v,
                           lo, hi);
    case KVN_BOUND_ATTITUDE_TO_NAMED_BEING:
      return AttitudeNeeds(Tested(r) + "'s attitude toward the being the goal names", v, lo, hi);
    case KVN_BOUND_LAST_ACTION_DONE:
      return "the last action " + Tested(r) + " did is " + ActionId(v) + ", needs " +
             WantedAction(r);
    case KVN_BOUND_LAST_ACTION_RECEIVED:
      return "the last action " + Tested(r) + " received is " + ActionId(v) + ", needs " +
             WantedAction(r);
    case KVN_BOUND_INCLUDED_GOAL:
      // Here `value` is a goal id, narrowed to unsigned short so it can be named like any other
      // goal.
      return "the included " + GoalNamed(static_cast<unsigned short>(v), r.valueName) +
             " does not hold";
    case KVN_BOUND_CIRCULAR_INCLUSION:
      return "it includes itself through " + GoalNamed(static_cast<unsigned short>(v), r.valueName);
    case KVN_BOUND_NO_MATCHING_ITEM:
      // Here `value` counts the candidate's items that were tried, none of which met the goal.
      return "none of " + Other(r) + "'s " + Number(v) + " items meets it";
    case KVN_BOUND_NOTHING_TO_TEST: return "there was nothing to test it on";
    // Any other reason prints its kBounds name, or its number if it has none.
    default: return "not met (" + NameOf(ReasonNames(e.kind), e.reason) + ")";
  }
}

// `result` chooses the case rather than the event's reason. `value` is usually the agent's own
// score and `low`/`high` the action's limits. Both executed-step and refused-step events use this,
// so the wording holds for a real refusal and for a hypothetical one.
std::string DescribeRefusal(const DecisionRecord& r, int result) {
  const KvnDecisionEvent& e = r.event;
  switch (result) {
    case KVN_NOT_INTELLIGENT_ENOUGH:
      return "intelligence " + Number(e.value) + " is below the action's minimum " + Number(e.low);
    case KVN_TOO_FOREIGN:
      return Other(r) + " is too foreign (tolerance " + Number(e.value) + ", the action needs " +
             Number(e.low) + ")";
    case KVN_ATTITUDE_ABOVE_MAXIMUM:
      return "attitude toward " + Other(r) + " " + Number(e.value) +
             " is above the action's maximum " + Number(e.high);
    case KVN_ATTITUDE_BELOW_MINIMUM:
      return "attitude toward " + Other(r) + " " + Number(e.value) +
             " is below the action's minimum " + Number(e.low);
    case KVN_TOO_WICKED:
      // The margin of 50 appears only in this text; this code only prints the two numbers and does
      // not compare them.
      return "too wicked: the action's wickedness " + Number(e.value) +
             " is more than 50 above its own " + Number(e.low);
    case KVN_TOO_GOOD:
      return "too good: the action's wickedness " + Number(e.value) +
             " is more than 50 below its own " + Number(e.low);
    case KVN_TOO_CHAOTIC:
      return "too chaotic: the action's anarchy " + Number(e.value) +
             " is more than 50 above its own " + Number(e.low);
    case KVN_TOO_LAWFUL:
      return "too lawful: the action's anarchy " + Number(e.value) +
             " is more than 50 below its own " + Number(e.low);
    case KVN_DEAL_NOT_WORTH_IT:
      return "the deal is worth " + Number(e.value) + " to " + Other(r) + ", who wants at least " +
             Number(e.low);
    case KVN_OBJECTIVE_TOO_STRONG:
      return Other(r) + " is too strong (meanness margin " + Number(e.value) + ")";
    case KVN_LACKS_COURAGE:
      return "courage " + Number(e.value) + " is below the " + Number(e.low) + " needed";
    case KVN_FAILED_BEFORE: return "the same deed failed before";
    case KVN_NOT_EXECUTABLE: return "the step was not ready to be carried out";
    default: return ResultWords(result);
  }
}

// DescribeDecision calls this only for a strategy that was not adopted; `reason` is a
// KvnStrategyVerdict.
std::string DescribeVerdict(const DecisionRecord& r) {
  const KvnDecisionEvent& e = r.event;
  switch (e.reason) {
    case KVN_STRATEGY_ADOPTED: return "adopted";
    case KVN_STRATEGY_GROUPS_ONLY: return "only groups follow it";
    case KVN_STRATEGY_TOO_INTELLIGENT:
      return Agent(r) + "'s intelligence " + Number(e.value) + " is above its maximum " +
             MostIntelligent(e.high);
    case KVN_STRATEGY_NOT_MORE_IMPORTANT:
      return "its importance " + Number(e.value) + " does not outrank the plan under way (" +
             Number(e.low) + ")";
    case KVN_STRATEGY_NOT_BUILT: return "its plan could not be made";
    case KVN_STRATEGY_FAILED_BEFORE: return "it failed against " + Other(r) + " before";
    case KVN_STRATEGY_NO_TARGET:
      // Here `value` is the id of the target criterion that accepted no candidate, so it is named
      // as a criterion.
      return Step(r) + " found no target: " +
             Named("criterion", static_cast<unsigned short>(e.value), r.valueName) +
             " accepted nobody";
    case KVN_STRATEGY_NOT_POSSIBLE:
      // Here `value` holds an execution result, so it is read by ResultWords rather than printed
      // as a number.
      return Step(r) + " would be refused (" + ResultWords(e.value) + ")";
    case KVN_STRATEGY_NO_MEMBERS: return "its steps could not be handed out to the members";
    default: return NameOf(ReasonNames(e.kind), e.reason);
  }
}

// Builds one sentence per event, ending in a period. The agent and other names are computed once,
// because almost every kind uses them.
std::string DescribeDecision(const DecisionRecord& r) {
  const KvnDecisionEvent& e = r.event;
  const std::string agent = Agent(r);
  const std::string other = Other(r);
  switch (e.kind) {
    case KVN_DECISION_SCAN_BEGIN:
      // A goal id of 0 leaves out the "for goal" clause.
      return agent + " looks at " + other +
             (e.goal ? " for " + GoalNamed(e.goal, r.goalName) : std::string()) + ".";
    case KVN_DECISION_SCAN_END:
      return agent + (e.result ? " found something to do about " : " found nothing to do about ") +
             other + ".";
    case KVN_DECISION_PASS_SKIPPED:
      // Only the items reason gets its own sentence; any other reason is reported as skipping the
      // goal tests.
      if (e.reason == KVN_SKIPPED_ITEMS)
        return agent + " judges none of " + other + "'s items: the plan under way is worth " +
               Number(e.value) + ", and no item can be wanted more than " + Number(e.high) + ".";
      return agent + " tests no goal on " + other + ": the plan under way is worth " +
             Number(e.value) + ", and no strategy is worth more than " + Number(e.high) + ".";
    case KVN_DECISION_CRITERIA_TESTED: {
      // The same event reports both goals and target criteria; the purpose tells which word to
      // use.
      const char* what = e.purpose == KVN_PURPOSE_TARGET_SEARCH ? "Criterion" : "Goal";
      std::string text = std::string(what) + " " + Number(e.goal);
      if (!r.goalName.empty()) text += " '" + r.goalName + "'";
      return text + " against " + other + ": " + DescribeCriteria(r) + ".";
    }
    case KVN_DECISION_ITEM_JUDGED: {
      const std::string item = r.itemName.empty() ? "item " + Number(e.item) : r.itemName;
      // An item is sought when wanted above 2 and above the plan under way.
      const int needed = e.low > 2 ? e.low : 2;
      return agent + " wants " + other + "'s " + item + " at " + Number(e.value) +
             (e.result ? ": it looks for a plan to get it."
                       : ": not enough to seek it (it must be wanted above " + Number(needed) +
                             (e.low > 2 ? ", the worth of the plan under way" : "") + ").");
    }
    case KVN_DECISION_STRATEGY_CONSIDERED:
      // A nonzero result means adopted; otherwise DescribeVerdict explains the reason.
      return "Strategy " + Number(e.strategy) +
             (r.strategyName.empty() ? "" : " '" + r.strategyName + "'") + " against " + other +
             ": " + (e.result ? "adopted." : "not adopted: " + DescribeVerdict(r) + ".");
    case KVN_DECISION_PLAN_ADOPTED:
      return agent + " takes up " + Plan(r) + " (importance " + Number(e.value) + ") against " +
             other + ".";
    case KVN_DECISION_PLAN_ENDED: {
      std::string how;
      switch (e.reason) {
        case KVN_PLAN_ACCOMPLISHED: how = "every step was done"; break;
        case KVN_PLAN_CONDITION_MET: how = "a conditional step succeeded"; break;
        case KVN_PLAN_NO_LONGER_RELEVANT: how = "its goal no longer holds"; break;
        case KVN_PLAN_ABORTED: how = "given up after repeated failures"; break;
        case KVN_PLAN_REPLACED: how = "another plan took its place"; break;
        // Unknown end reasons print their kPlanEnds name or their number.
        default: how = NameOf(ReasonNames(e.kind), e.reason);
      }
      return agent + "'s plan " + Plan(r) + " against " + other + " ended: " + how + ".";
    }
    case KVN_DECISION_FAILURE_JUMP:
      return agent + "'s " + Step(r) + " failed too often: the plan goes on at step " +
             Number(e.value) + ".";
    case KVN_DECISION_STEP_EXECUTED:
      // For this kind `result` is an execution code; it decides whether the step ran, found
      // nothing to do, found no target, gave up, or was refused.
      switch (e.result) {
        case KVN_EXECUTED:
        case KVN_FUNCTION_FAILED:
          return agent + " carried out " + Step(r) + " of " + Plan(r) + " against " + other + ": " +
                 ResultWords(e.result) + ".";
        case KVN_NOT_EXECUTABLE:
          // When the result is not executable, `reason` tells why there was no action to execute:
          // no plan, a finished plan, or a plan that no longer applied.
          if (e.reason == KVN_STEP_NO_PLAN) return agent + " has no action to execute: no plan.";
          if (e.reason == KVN_STEP_PLAN_FINISHED)
            return agent + " has no action to execute: " + Plan(r) + " was done.";
          if (e.reason == KVN_STEP_PLAN_IRRELEVANT)
            return agent + " has no action to execute: " + Plan(r) + " no longer applied.";
          return agent + "'s " + Step(r) + " could not be carried out.";
        case KVN_NO_TARGET:
          return agent + "'s " + Step(r) + " of " + Plan(r) + " found no target" +
                 (e.value
                      ? " (" +
                            Named("criterion", static_cast<unsigned short>(e.value), r.valueName) +
                            " accepted nobody)"
                      : std::string()) +
                 ".";
        case KVN_PLAN_ABANDONED:
          // `previous` holds the result of the failure that led to giving up.
          return agent + " gave up " + Plan(r) + ": " + Step(r) + " failed too often (" +
                 ResultWords(e.previous) + ").";
        default:
          // Every other result is read as a refusal and explained by DescribeRefusal.
          return agent + " refused " + Step(r) + " against " + other + ": " +
                 DescribeRefusal(r, e.result) + ".";
      }
    case KVN_DECISION_STEP_REFUSED:
      // This is a check of a step that was never done, hence "would refuse"; the text uses the
      // action name directly, so an empty name shows as ''.
      return agent + " would refuse '" + r.actionName + "' against " + other + ": " +
             DescribeRefusal(r, e.result) + ".";
    case KVN_DECISION_RESPONSE: {
      // `previous` is the attitude before the action and `value` the attitude after; either one
      // may be absent.
      std::string text = agent + " responds to " + other + "'s '" + r.actionName + "': attitude " +
                         Attitude(e.previous) + " -> " + Attitude(e.value);
      switch (e.reason) {
        case KVN_RESPONSE_PLAN_ADOPTED: return text + ", takes up " + Plan(r) + ".";
        case KVN_RESPONSE_WORSE: return text + ", worse, but no response.";
        case KVN_RESPONSE_IMPROVED: return text + ", better, but no response.";
        // This branch covers KVN_RESPONSE_NOTED and any unknown reason.
        default: return text + ", taken in silence.";
      }
    }
    case KVN_DECISION_THOUGHT: return agent + " thinks: \"" + r.text + "\"";
    case KVN_DECISION_VERBAL_OUTPUT: return agent + " says: \"" + r.text + "\"";
    case KVN_DECISION_GROUP_FOUNDED:
      // Here `agent` is the new group and `other` is its founder; `value` is the id of the being
      // the group is formed against.
      return other + " founds " + agent + " around " + Plan(r) + " against " +
             BeingNamed(static_cast<unsigned short>(e.value), r.valueName) + ".";
    case KVN_DECISION_GROUP_COMPLETE: return agent + " is complete and follows " + Plan(r) + ".";
    case KVN_DECISION_MEMBER_ASKED:
      return agent + " asks " + other + " to join: " +
             (e.reason == KVN_MEMBER_ENLISTED  ? "enlisted."
              : e.reason == KVN_MEMBER_REFUSED ? "refused by the member check."
                                               : "no room for it.");
    case KVN_DECISION_BINDING_PROBLEM: {
      // `value` is the calling module's number and `text` its name, when one was recorded.
      const std::string module =
          "module " + Number(e.value) + (r.text.empty() ? std::string() : " '" + r.text + "'");
      // An action id of 0 means the problem is the module itself failing to load, not one action's
      // binding.
      if (e.action == 0) return "Calling " + module + " could not be loaded.";
      std::string why;
      switch (e.reason) {
        case KVN_MODULE_NOT_LOADED: why = "calling " + module + " was not loaded"; break;
        case KVN_MODULE_NOT_LISTED:
          why = "no calling module " + Number(e.value) + " is listed";
          break;
        case KVN_LABEL_NOT_EXPORTED: why = module + " does not export it"; break;
        // This covers KVN_LABEL_MISSING and any unknown reason.
        default: why = "it names no function";
      }
      return "Action " + Number(e.action) +
             (r.actionName.empty() ? "" : " '" + r.actionName + "'") + ": function '" + r.label +
             "' not bound (" + why + "); it calls the default action.";
    }
    case KVN_DECISION_WITNESS_JUDGED:
      return agent + " saw " + other + "'s '" + r.actionName + "': attitude toward " + other + " " +
             Attitude(e.previous) + " -> " + Attitude(e.value) +
             (e.result ? " (a first impression)." : ".");
    // Unknown kinds print their kKinds name, or their number if it is not in the table.
    default: return agent + ": " + NameOf(KindNames(), e.kind) + ".";
  }
}

} // namespace kvn::trace
