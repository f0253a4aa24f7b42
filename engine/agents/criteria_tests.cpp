#include <initializer_list>
#include <optional>

#include "agents/goal_criteria.h"
#include "agents/working_slots.h"
#include "personality/attitude_tree.h"

namespace kvn {
namespace {

constexpr int kLowestScoreBound = -100;
constexpr int kHighestScoreBound = 100;
constexpr int kLowestUserBound = -32000;
constexpr int kHighestUserBound = 32000;
// A relative score that leaves the score range counts as far above.
constexpr signed char kOutOfRangeDifference = 100;

// A bound pair is set only when both of its ends are in range: the goals file
// marks an unset end with 129, so a pair with one unset end is unset as a whole.
bool ScorePairSet(signed char low, signed char high) {
  return low >= kLowestScoreBound && low <= kHighestScoreBound && high >= kLowestScoreBound &&
         high <= kHighestScoreBound;
}

bool UserPairSet(short low, short high) {
  return low >= kLowestUserBound && low <= kHighestUserBound && high >= kLowestUserBound &&
         high <= kHighestUserBound;
}

bool ScoreWithin(signed char value, signed char low, signed char high) {
  return !ScorePairSet(low, high) || (value >= low && value <= high);
}

// Where a failed test says why: nowhere, when the engine decides for itself,
// or in the record the decision observer is told. The tests are written once
// for both, and without an observer they compile to the bare comparisons.
struct Unrecorded {
  bool Fail(KvnCriterionBound, int, int, int) const { return false; }
};

struct Recorded {
  CriterionFailure* failure;
  bool Fail(KvnCriterionBound bound, int value, int low, int high) const {
    *failure = CriterionFailure{bound, value, low, high};
    return false;
  }
};

template <class Record>
bool Within(signed char value, signed char low, signed char high, KvnCriterionBound bound,
            const Record& record) {
  return ScoreWithin(value, low, high) || record.Fail(bound, value, low, high);
}

signed char RelativeScore(signed char value, signed char reference) {
  const int difference = value - reference;
  if (difference < kLowestScoreBound || difference > kHighestScoreBound)
    return kOutOfRangeDifference;
  return static_cast<signed char>(difference);
}

template <class User>
User RelativeUser(User value, User reference) {
  return static_cast<User>(value - reference);
}

void MakeRelative(_Core& candidate, const _Core& reference) {
  for (signed char _Core::*score :
       {&_Core::wickedness, &_Core::anarchy, &_Core::seemedMeanness, &_Core::seemedWealth,
        &_Core::beauty, &_Core::seemedIntelligence, &_Core::intelligence, &_Core::courage})
    candidate.*score = RelativeScore(candidate.*score, reference.*score);
  for (short _Core::*user : {&_Core::user1, &_Core::user2, &_Core::user3})
    candidate.*user = RelativeUser(candidate.*user, reference.*user);
}

void MakeRelative(ItemScores& item, const ItemScores& reference) {
  for (signed char ItemScores::*score :
       {&ItemScores::auxScore1, &ItemScores::auxScore2, &ItemScores::meanness, &ItemScores::wealth,
        &ItemScores::beauty, &ItemScores::intelligence})
    item.*score = RelativeScore(item.*score, reference.*score);
  for (unsigned short ItemScores::*user :
       {&ItemScores::user1, &ItemScores::user2, &ItemScores::user3})
    item.*user = RelativeUser(item.*user, reference.*user);
}

// Written out field by field: every scan tests every goal on every being.
template <class Record>
bool ScoresWithinBounds(const _GoalDefNode& goal, const _Core& candidate, const Record& record) {
  const _Core& low = goal.low;
  const _Core& high = goal.high;
  return Within(candidate.wickedness, low.wickedness, high.wickedness, KVN_BOUND_WICKEDNESS,
                record) &&
         Within(candidate.anarchy, low.anarchy, high.anarchy, KVN_BOUND_ANARCHY, record) &&
         Within(candidate.initialAttitude, low.initialAttitude, high.initialAttitude,
                KVN_BOUND_ATTITUDE_OF_EVALUATOR, record) &&
         Within(candidate.attitudeChangeUnit, low.attitudeChangeUnit, high.attitudeChangeUnit,
                KVN_BOUND_ATTITUDE_TO_EVALUATOR, record) &&
         Within(candidate.seemedMeanness, low.seemedMeanness, high.seemedMeanness,
                KVN_BOUND_MEANNESS, record) &&
         Within(candidate.seemedWealth, low.seemedWealth, high.seemedWealth, KVN_BOUND_WEALTH,
                record) &&
         Within(candidate.beauty, low.beauty, high.beauty, KVN_BOUND_BEAUTY, record) &&
         Within(candidate.foreignness, low.foreignness, high.foreignness, KVN_BOUND_FOREIGNNESS,
                record) &&
         Within(candidate.seemedIntelligence, low.seemedIntelligence, high.seemedIntelligence,
                KVN_BOUND_PERSONALITY, record) &&
         Within(candidate.intelligence, low.intelligence, high.intelligence, KVN_BOUND_INTELLIGENCE,
                record) &&
         Within(candidate.courage, low.courage, high.courage, KVN_BOUND_COURAGE, record);
}

template <class Record>
bool EnvironmentWithinBounds(const _GoalDefNode& goal, const _Core& candidate,
                             const Record& record) {
  if (goal.low.environment == 0) return true;
  return (candidate.environment >= goal.low.environment &&
          candidate.environment <= goal.high.environment) ||
         record.Fail(KVN_BOUND_ENVIRONMENT, candidate.environment, goal.low.environment,
                     goal.high.environment);
}

template <class Record>
bool DeadWithinBounds(const _GoalDefNode& goal, const _Core& candidate, const Record& record) {
  return (candidate.dead >= goal.low.dead && candidate.dead <= goal.high.dead) ||
         record.Fail(KVN_BOUND_DEAD, candidate.dead, goal.low.dead, goal.high.dead);
}

template <class Scores, class User, class Record>
bool UsersWithinBounds(const _GoalDefNode& goal, const Scores& scores,
                       User Scores::*const (&users)[3], const Record& record) {
  short _Core::*const bounds[3] = {&_Core::user1, &_Core::user2, &_Core::user3};
  constexpr KvnCriterionBound kBounds[3] = {KVN_BOUND_USER1, KVN_BOUND_USER2, KVN_BOUND_USER3};
  for (int i = 0; i < 3; ++i) {
    const short low = goal.low.*bounds[i];
    const short high = goal.high.*bounds[i];
    if (!UserPairSet(low, high)) continue;
    const int value = scores.*users[i];
    if (value < low || value > high) return record.Fail(kBounds[i], value, low, high);
  }
  return true;
}

// A goal's bound trees hold a handful of nodes, one per bound of its record:
// walking one is quicker than asking for an index it never has.
signed char BoundOf(unsigned short boundId, const _Attitude* node) {
  while (node != nullptr && node->id != boundId)
    node = boundId < node->id ? node->lower : node->higher;
  return node != nullptr ? node->value1 : static_cast<signed char>(KVN_NO_VALUE);
}

// A missing attitude (-127) lies below every set bound but one of -127.
template <class Record>
bool AttitudeWithinBound(const _GoalDefNode& goal, unsigned short boundId,
                         const CriteriaAttitudes& attitudes, CriteriaAttitude which,
                         const Record& record) {
  const signed char low = BoundOf(boundId, goal.low.attitudes);
  if (low == KVN_NO_VALUE) return true;
  const signed char high = BoundOf(boundId, goal.high.attitudes);
  const signed char attitude = attitudes.Get(which);
  return (attitude >= low && attitude <= high) ||
         record.Fail(
             static_cast<KvnCriterionBound>(int{KVN_BOUND_ATTITUDE_TO_PLAN_OBJECTIVE} + int{which}),
             attitude, low, high);
}

// Whether some node of a goal's bound tree holds a bound: most goals bound
// no attitude at all. No answer when the tree is too deep to walk here.
std::optional<bool> AnyBoundSet(const _Attitude* root) {
  constexpr int kDeepest = 32;
  const _Attitude* pending[kDeepest];
  int count = 0;
  if (root != nullptr) pending[count++] = root;
  while (count > 0) {
    const _Attitude* node = pending[--count];
    if (node->value1 != KVN_NO_VALUE) return true;
    for (const _Attitude* child : {node->lower, node->higher}) {
      if (child == nullptr) continue;
      if (count == kDeepest) return std::nullopt;
      pending[count++] = child;
    }
  }
  return false;
}

template <class Record>
bool AttitudesWithinBounds(const _GoalDefNode& goal, const CriteriaAttitudes& attitudes,
                           const Record& record) {
  if (AnyBoundSet(goal.low.attitudes) == false) return true;
  const unsigned short boundIds[kCriteriaAttitudeCount] = {
      kBoundToPlanObjective, kBoundByPlanObjective,   kBoundToLastInitiator,
      kBoundByLastInitiator, kBoundToRefActObjective, kBoundByRefActObjective,
      goal.userDefAttId};
  for (int i = 0; i < kCriteriaAttitudeCount; ++i)
    if (!AttitudeWithinBound(goal, boundIds[i], attitudes, static_cast<CriteriaAttitude>(i),
                             record))
      return false;
  return true;
}

enum IdentityTest : unsigned char {
  kLastActionDone = 1,
  kLastActionReceived = 2,
};

// The second condition of each test asks for a clean slate (id 0) when the
// last action concerned some other pair of beings than the one compared.
template <class Record>
bool IdentityHolds(const _GoalDefNode& goal, const _Core& candidate, const _Core* reference,
                   const Record& record) {
  const auto held = [&](KvnCriterionBound bound, unsigned short value, unsigned short wanted) {
    return value == wanted || record.Fail(bound, value, wanted, wanted);
  };
  switch (goal.identityFlag) {
    case kLastActionDone:
      if (!held(KVN_BOUND_LAST_ACTION_DONE, candidate.lastActionId, goal.idFlag)) return false;
      if (reference && reference->lastInitiator && reference->lastInitiator->id != candidate.id)
        return held(KVN_BOUND_LAST_ACTION_DONE, candidate.lastActionId, 0);
      return true;
    case kLastActionReceived:
      if (!held(KVN_BOUND_LAST_ACTION_RECEIVED, candidate.lastReceivedActionId, goal.idFlag))
        return false;
      if (reference && reference->lastInitiator && candidate.lastInitiator &&
          candidate.lastInitiator->id != reference->id)
        return held(KVN_BOUND_LAST_ACTION_RECEIVED, candidate.lastReceivedActionId, 0);
      return true;
    default: return true;
  }
}

} // namespace

// A chain of included goals longer than the goal identifiers allow goes
// round in a circle; it is taken to bound everything.
bool BoundsScore(const _GoalDefNode& goal, signed char _Core::*score) {
  constexpr int kLongestChain = 65536;
  const _GoalDefNode* link = &goal;
  for (int length = 0; link != nullptr && length < kLongestChain; ++length) {
    if (ScorePairSet(link->low.*score, link->high.*score)) return true;
    if (link->incGoalId == 0) return false;
    link = GetGoalNode(link->incGoalId);
  }
  return link != nullptr;
}

Strategy& CriteriaPlan(Agent& agent) {
  Strategy* owner = Slots().strategyOwner;
  return owner ? *owner : static_cast<Strategy&>(agent);
}

namespace {

template <class Record>
bool BeingCriteriaHoldAs(const _GoalDefNode& goal, _Core& candidate, const _Core* reference,
                         const CriteriaAttitudes& attitudes, const Record& record) {
  if (reference) MakeRelative(candidate, *reference);
  static constexpr short _Core::*kUsers[3] = {&_Core::user1, &_Core::user2, &_Core::user3};
  return ScoresWithinBounds(goal, candidate, record) &&
         EnvironmentWithinBounds(goal, candidate, record) &&
         DeadWithinBounds(goal, candidate, record) &&
         UsersWithinBounds(goal, candidate, kUsers, record) &&
         AttitudesWithinBounds(goal, attitudes, record) &&
         IdentityHolds(goal, candidate, reference, record);
}

} // namespace

bool BeingCriteriaHold(const _GoalDefNode& goal, _Core& candidate, const _Core* reference,
                       const CriteriaAttitudes& attitudes) {
  return BeingCriteriaHoldAs(goal, candidate, reference, attitudes, Unrecorded{});
}

bool BeingCriteriaHold(const _GoalDefNode& goal, _Core& candidate, const _Core* reference,
                       const CriteriaAttitudes& attitudes, CriterionFailure& failure) {
  return BeingCriteriaHoldAs(goal, candidate, reference, attitudes, Recorded{&failure});
}

// An item's wealth is measured against the being's wealth slot, but money is
// never too much. The item's intelligence meets the intelligence slot pair,
// both for whether the bound is set and for the comparison.
bool ItemCriteriaHold(const _GoalDefNode& goal, const ItemScores& original,
                      const ItemScores* reference) {
  ItemScores item = original;
  if (reference) MakeRelative(item, *reference);
  const _Core& low = goal.low;
  const _Core& high = goal.high;
  if (!ScoreWithin(item.auxScore1, low.wickedness, high.wickedness)) return false;
  if (!ScoreWithin(item.auxScore2, low.anarchy, high.anarchy)) return false;
  if (!ScoreWithin(item.meanness, low.seemedMeanness, high.seemedMeanness)) return false;
  if (ScorePairSet(low.seemedWealth, high.seemedWealth)) {
    if (item.wealth < low.seemedWealth) return false;
    if (!item.isMoney && item.wealth > high.seemedWealth) return false;
  }
  if (!ScoreWithin(item.beauty, low.beauty, high.beauty)) return false;
  if (!ScoreWithin(item.intelligence, low.intelligence, high.intelligence)) return false;
  static constexpr unsigned short ItemScores::*kUsers[3] = {&ItemScores::user1, &ItemScores::user2,
                                                            &ItemScores::user3};
  return UsersWithinBounds(goal, item, kUsers, Unrecorded{});
}

} // namespace kvn
