// Whether a goal applies to a being or to one of its items, as the agent sees it.
#include "agents/goal_criteria.h"

#include "foundation/errors.h"
#include "foundation/observer.h"
#include "kvn.h"
#include "personality/attitude_tree.h"

namespace kvn {
namespace {

// These values match a goal's compType and decide which being, if any, a candidate is compared
// against.
enum CompType : unsigned char {
  kAbsolute = 0,
  kRelativeToAgent = 1,
  kRelativeToPlanObjective = 2,
  kRelativeToLastInitiator = 3,
  kAgentItself = 4,
};

// FindAction takes an action order as an unsigned char, so a larger reference cannot name a step
// and yields no objective.
constexpr unsigned short kLargestActionReference = 0xFF;

signed char AttitudeBetween(const _Core* from, const _Core* to) {
  // A missing being on either side gives KVN_NO_VALUE rather than an attitude.
  if (!from || !to) return KVN_NO_VALUE;
  return GetAttitude(to->id, from->attitudes, KVN_VIEW_VALUE1);
}

_Core* RefActObjective(Strategy& plan, unsigned short reference) {
  if (reference > kLargestActionReference) return nullptr;
  _ActionNode* step = plan.FindAction(static_cast<unsigned char>(reference));
  return step ? step->action.objective : nullptr;
}

void FillCriteriaAttitudes(Agent& agent, signed char* out, const _Core& candidate,
                           const _GoalDefNode& goal) {
  const CriteriaAttitudes attitudes(agent, candidate, goal);
  // The caller's array must hold kCriteriaAttitudeCount entries; they are filled in the order of
  // the enum.
  for (int which = 0; which < kCriteriaAttitudeCount; ++which)
    out[which] = attitudes.Get(static_cast<CriteriaAttitude>(which));
}

const _Core* ReferenceCore(Agent& agent, unsigned char compType, const _Core& candidate) {
  // Absolute and agent-itself comparisons, and any unknown type, have no reference being.
  switch (compType) {
    case kRelativeToAgent: return &agent.core;
    case kRelativeToPlanObjective: return CriteriaPlan(agent).objective;
    case kRelativeToLastInitiator: return candidate.lastInitiator;
    default: return nullptr;
  }
}

unsigned short Unmet(CriterionFailure* failure, KvnCriterionBound bound, int value) {
  // The low and high bounds are zero here, and returning 0 lets callers fail in a single
  // statement.
  if (failure) *failure = CriterionFailure{bound, value, 0, 0};
  return 0;
}

unsigned short VerifyItems(Agent& agent, const _GoalDefNode& goal, ItemScores** items,
                           unsigned short count, CriterionFailure* failure) {
  if (!items || count == 0) {
    SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return Unmet(failure, KVN_BOUND_NOTHING_TO_TEST, 0);
  }
  // A reference item exists only for goals relative to the plan's objective, and is then that
  // objective's item.
  const ItemScores* reference =
      goal.compType == kRelativeToPlanObjective ? CriteriaPlan(agent).objItem : nullptr;
  // The result is the 1-based index of the first item that passes, so 0 can mean that none did; a
  // match at items[2] returns 3. Null entries are skipped.
  for (unsigned short i = 0; i < count; ++i)
    if (items[i] && ItemCriteriaHold(goal, *items[i], reference))
      return static_cast<unsigned short>(i + 1);
  return Unmet(failure, KVN_BOUND_NO_MATCHING_ITEM, count);
}

// With kObserved, the first bound that failed is recorded.
template <bool kObserved>
unsigned short Holds(const _GoalDefNode& goal, _Core& tested, const _Core* reference, Agent& agent,
                     CriterionFailure& failure) {
  const CriteriaAttitudes attitudes(agent, tested, goal);
  // Only the observed instantiation fills in the failure; the other one leaves it untouched.
  if constexpr (kObserved) return BeingCriteriaHold(goal, tested, reference, attitudes, failure);
  return BeingCriteriaHold(goal, tested, reference, attitudes) ? 1 : 0;
}

template <bool kObserved>
unsigned short VerifyBeing(Agent& agent, const _GoalDefNode& goal, _Core* candidate,
                           CriterionFailure& failure) {
  if (!candidate) {
    SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return Unmet(&failure, KVN_BOUND_NOTHING_TO_TEST, 0);
  }
  // The agent tests a copy of its own core with no reference, yet a non-null candidate is still
  // required.
  if (goal.compType == kAgentItself) {
    _Core self = agent.core;
    return Holds<kObserved>(goal, self, nullptr, agent, failure);
  }
  return Holds<kObserved>(goal, *candidate, ReferenceCore(agent, goal.compType, *candidate), agent,
                          failure);
}

// The goals being verified, innermost first: an included goal that is already
// among them would send verification round for ever, so such a chain fails.
struct GoalChain {
  unsigned short id;
  const GoalChain* outer;
};

bool InChain(const GoalChain* chain, unsigned short id) {
  // The chain is walked from the innermost goal outward.
  for (; chain; chain = chain->outer)
    if (chain->id == id) return true;
  return false;
}

// What the observer is told of one goal's test. The being tested is named by
// the caller: a response tests a copy that carries no identifier.
void ReportTest(Agent& agent, const _GoalDefNode& goal, unsigned short subject, ItemScores** items,
                unsigned short result, const CriterionFailure& failure) {
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_CRITERIA_TESTED);
  event.purpose = TheObservation().purpose;
  event.agent = agent.GetID();
  event.other = subject;
  event.goal = goal.id;
  event.result = result;
  // result - 1 indexes the matching item, which exists only for item goals that passed.
  if (result != 0 && goal.id >= kFirstItemGoalId && items[result - 1])
    event.item = items[result - 1]->id;
  event.reason = failure.bound;
  if (failure.bound == KVN_BOUND_LAST_ACTION_DONE ||
      failure.bound == KVN_BOUND_LAST_ACTION_RECEIVED)
    event.action = static_cast<unsigned short>(failure.low);
  event.value = failure.value;
  event.low = failure.low;
  event.high = failure.high;
  Report(event);
}

// Without an observer no failure is recorded: every scan verifies every goal
// on every being.
template <bool kObserved>
unsigned short Verify(Agent& agent, _GoalDefNode* goal, _Core* candidate, ItemScores** items,
                      unsigned short count, unsigned short subject, const GoalChain* chain) {
  if (!goal) {
    SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  CriterionFailure failure;
  // Each call links itself onto its caller's chain on the stack, and the link lives only as long
  // as that call.
  const GoalChain link{goal->id, chain};
  unsigned short result = 0;
  // Since the chain includes this goal, a goal that includes itself fails. If A includes B and B
  // includes A, then verifying A tests B with the chain B then A; B finds A in it and fails, so A
  // fails on its included goal.
  if (goal->incGoalId != 0 && InChain(&link, goal->incGoalId)) {
    Unmet(&failure, KVN_BOUND_CIRCULAR_INCLUSION, goal->incGoalId);
  } else if (_GoalDefNode* included = goal->incGoalId != 0 ? GetGoalNode(goal->incGoalId) : nullptr;
             goal->incGoalId != 0 &&
             (!included ||
              !Verify<kObserved>(agent, included, candidate, items, count, subject, &link))) {
    // The included goal is tested first, on the same candidate and items. A missing definition or
    // a failure makes this goal fail, and only pass or fail from it is used.
    Unmet(&failure, KVN_BOUND_INCLUDED_GOAL, goal->incGoalId);
  } else if (goal->id >= kFirstItemGoalId) {
    result = VerifyItems(agent, *goal, items, count, &failure);
  } else {
    result = VerifyBeing<kObserved>(agent, *goal, candidate, failure);
  }
  // Every goal tested is reported, included goals among them, innermost first.
  if constexpr (kObserved) ReportTest(agent, *goal, subject, items, result, failure);
  return result;
}

[[gnu::always_inline]] inline unsigned short VerifyAny(Agent& agent, _GoalDefNode* goal,
                                                       _Core* candidate, ItemScores** items,
                                                       unsigned short count,
                                                       unsigned short subject) {
  // The error code is reset first and stays OK unless a parameter check sets it.
  SetLastKVErrorCode(KVN_OK);
  // The observed or unobserved instantiation is chosen once, and the whole recursion keeps it.
  return Observing() ? Verify<true>(agent, goal, candidate, items, count, subject, nullptr)
                     : Verify<false>(agent, goal, candidate, items, count, subject, nullptr);
}

} // namespace

// Making the candidate's scores relative leaves its id, its attitudes and its
// last initiator alone, so an attitude looked up late is the one it was.
signed char CriteriaAttitudes::Get(CriteriaAttitude which) const {
  // Each pair reads how the first being regards the second: the plan's objective, the candidate's
  // last initiator or the objective of the referenced action. A missing being gives KVN_NO_VALUE,
  // and the user-defined case reads the candidate's attitude toward the goal's userDefAttId.
  Strategy& plan = CriteriaPlan(agent_);
  switch (which) {
    case kCandidateToPlanObjective: return AttitudeBetween(&candidate_, plan.objective);
    case kPlanObjectiveToCandidate: return AttitudeBetween(plan.objective, &candidate_);
    case kCandidateToLastInitiator: return AttitudeBetween(&candidate_, candidate_.lastInitiator);
    case kLastInitiatorToCandidate: return AttitudeBetween(candidate_.lastInitiator, &candidate_);
    case kCandidateToRefActObjective:
      return AttitudeBetween(&candidate_, RefActObjective(plan, goal_.attRefAct));
    case kRefActObjectiveToCandidate:
      return AttitudeBetween(RefActObjective(plan, goal_.attRefAct), &candidate_);
    case kCandidateToUserDefined:
      return GetAttitude(goal_.userDefAttId, candidate_.attitudes, KVN_VIEW_VALUE1);
    default: return KVN_NO_VALUE;
  }
}

unsigned short VerifyCriteriaOf(Agent& agent, _GoalDefNode* goal, _Core* candidate,
                                ItemScores** items, unsigned short itemCount,
                                unsigned short subject) {
  return VerifyAny(agent, goal, candidate, items, itemCount, subject);
}

} // namespace kvn

unsigned short Agent::VerifyCriteria(_GoalDefNode* goal, _Core* candidate, ItemScores** items,
                                     unsigned short itemCount) {
  // The candidate's own id names the subject, or 0 when there is no candidate.
  return kvn::VerifyAny(*this, goal, candidate, items, itemCount, candidate ? candidate->id : 0);
}

void Agent::FillCritAttitudesArray(signed char* attitudes, _Core* candidate, _GoalDefNode* goal) {
  // Setting OK first means a completed fill leaves no error from an earlier call.
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!attitudes || !candidate || !goal) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return;
  }
  kvn::FillCriteriaAttitudes(*this, attitudes, *candidate, *goal);
}
