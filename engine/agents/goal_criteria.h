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

// The plan that criteria and target assignment refer to: the one being primed
// when the strategy-owner slot holds one, else the agent's own.
Strategy& CriteriaPlan(Agent& agent);

// With a reference, the candidate's scores are first made relative to it, in
// place: the caller hands in a copy.
bool BeingCriteriaHold(const _GoalDefNode& goal, _Core& candidate, const _Core* reference,
                       const signed char* attitudes);

// The item itself is never changed; relative scores are taken on a copy.
bool ItemCriteriaHold(const _GoalDefNode& goal, const ItemScores& item,
                      const ItemScores* reference);

} // namespace kvn
