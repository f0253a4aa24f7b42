// The tests behind goal criteria: whether a being or an item meets a goal's
// bounds. Agent::VerifyCriteria chooses what they compare against; these
// functions only apply the bounds.
#pragma once

#include "kvn.h"

namespace kvn {

// The criteria attitudes, each -127 when it cannot be determined.
enum CriteriaAttitude : int {
  kCandidateToPlanObjective = 0,
  kPlanObjectiveToCandidate = 1,
  kCandidateToLastInitiator = 2,
  kLastInitiatorToCandidate = 3,
  kCandidateToRefActObjective = 4,
  kRefActObjectiveToCandidate = 5,
  kCandidateToUserDefined = 6,
  kCriteriaAttitudeCount = 7,
};

// Ids under which a goal's bound trees keep its attitude bounds; the
// user-defined bound is kept under the goal's userDefAttId.
inline constexpr unsigned short kBoundToPlanObjective = 3;
inline constexpr unsigned short kBoundByPlanObjective = 4;
inline constexpr unsigned short kBoundToLastInitiator = 5;
inline constexpr unsigned short kBoundByLastInitiator = 6;
inline constexpr unsigned short kBoundToRefActObjective = 7;
inline constexpr unsigned short kBoundByRefActObjective = 8;

// Goals with ids from here on apply to items rather than beings.
inline constexpr unsigned short kFirstItemGoalId = 200;

// Agent::VerifyCriteria, telling the decision observer that the candidate
// copy is of the being `subject` (a copy may carry no identifier of its own).
unsigned short VerifyCriteriaOf(Agent& agent, _GoalDefNode* goal, _Core* candidate,
                                ItemScores** items, unsigned short itemCount,
                                unsigned short subject);

// The plan that criteria and target assignment refer to: the one being primed
// when the strategy-owner slot holds one, else the agent's own.
Strategy& CriteriaPlan(Agent& agent);

// The criteria attitudes of one candidate. Each is looked up in an attitude
// tree only when a bound of the goal asks for it: most goals bound none.
class CriteriaAttitudes {
public:
  CriteriaAttitudes(Agent& agent, const _Core& candidate, const _GoalDefNode& goal)
      : agent_(agent), candidate_(candidate), goal_(goal) {}
  signed char Get(CriteriaAttitude which) const;

private:
  Agent& agent_;
  const _Core& candidate_;
  const _GoalDefNode& goal_;
};

// The first bound a test found unmet, as the decision observer is told it.
struct CriterionFailure {
  KvnCriterionBound bound = KVN_BOUND_NONE;
  int value = 0;
  int low = 0;
  int high = 0;
};

// With a reference, the candidate's scores are first made relative to it, in
// place: the caller hands in a copy. The attitudes are those of the candidate.
bool BeingCriteriaHold(const _GoalDefNode& goal, _Core& candidate, const _Core* reference,
                       const CriteriaAttitudes& attitudes);
// The same test, recording the first bound that failed.
bool BeingCriteriaHold(const _GoalDefNode& goal, _Core& candidate, const _Core* reference,
                       const CriteriaAttitudes& attitudes, CriterionFailure& failure);

// Whether the goal, or a goal it includes, bounds this score. A candidate's
// copy carries how the agent and the candidate see each other as its initial
// attitude (the agent's attitude toward it) and its attitude change unit (its
// attitude toward the agent), each a search in an attitude tree.
bool BoundsScore(const _GoalDefNode& goal, signed char _Core::*score);

// The item itself is never changed; relative scores are taken on a copy.
bool ItemCriteriaHold(const _GoalDefNode& goal, const ItemScores& item,
                      const ItemScores* reference);

} // namespace kvn
