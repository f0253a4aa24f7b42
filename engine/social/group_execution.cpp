// Group: a turn of a group, and the form in which each member follows a plan
// of its own.
#include <new>

#include "actions/action.h"
#include "agents/execution.h"
#include "agents/plan_adoption.h"
#include "foundation/errors.h"
#include "foundation/observer.h"
#include "kvn.h"

namespace {

constexpr unsigned char kNothingToDo = KVN_NOT_EXECUTABLE;

// Aims the member's next step, on the member's behalf, within the member's
// plan. The member's own current step is left as it was: the step aimed here
// belongs to a plan the group owns.
bool AimMemberStep(Agent& member, Strategy& plan, Action& step, Agent** population,
                   unsigned short count, ItemScores*** items, unsigned short* itemCounts) {
  Action* stepBefore = member.currentAction;
  const int aimed =
      member.AssignTargetsForAction(&step, population, count, items, itemCounts, &plan);
  member.currentAction = stepBefore;
  return aimed != 0;
}

// The members whose steps the walk reached, in member order. They are kept
// as agents, not indexes: a host's action function may call back into the
// engine and change the group between two steps.
class Walk {
public:
  explicit Walk(unsigned short members)
      : agents_(new (std::nothrow) Agent*[members]), capacity_(members) {}
  ~Walk() { delete[] agents_; }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  bool Ready() const { return agents_ != nullptr; }
  // False once as many members as the group had are in: a host that takes
  // members in meanwhile does not make the walk longer.
  bool Add(Agent* member) {
    if (size_ == capacity_) return false;
    agents_[size_++] = member;
    return true;
  }
  unsigned short Size() const { return size_; }
  Agent* operator[](unsigned short i) const { return agents_[i]; }

private:
  Agent** agents_;
  unsigned short capacity_;
  unsigned short size_ = 0;
};

int IndexOf(Group& group, const Agent* member) {
  for (unsigned short i = 0; i < group.memberCount; ++i)
    if (group.members[i] == member) return i;
  return -1;
}

// Runs the member's next step with the member's toggles. While the host's
// function runs, the plan is held here rather than in the table, so that a
// host breaking up the group cannot free it under the running step; it goes
// back to the member afterwards, or is freed when the member has left.
// Whether the member is still in the group with a plan to follow.
bool StillFollowsAPlan(Group& group, const Agent* member) {
  const int index = IndexOf(group, member);
  return index >= 0 && group.memberPlans[index];
}

unsigned char RunMemberStep(Group& group, Agent* member, void* param,
                            signed char neutralSideMeanness) {
  const int index = IndexOf(group, member);
  Strategy* plan = group.memberPlans[index];
  group.memberPlans[index] = nullptr;
  const unsigned char result =
      plan->ExecuteNextAction(param, member->GetTrueStatsByte(), neutralSideMeanness);
  const int after = IndexOf(group, member);
  if (after >= 0 && !group.memberPlans[after])
    group.memberPlans[after] = plan;
  else
    kvn::DiscardPlan(plan);
  return result;
}

void StepBack(Group& group, Agent* member) {
  const int index = IndexOf(group, member);
  if (index >= 0 && group.memberPlans[index]) group.memberPlans[index]->ReturnToLastAction();
}

} // namespace

// A group whose leader is gone or dead breaks up, unless it never had one.
unsigned char Group::ExecuteNextAction(void* param, Agent** population, unsigned short count,
                                       ItemScores*** items, unsigned short* itemCounts) {
  const kvn::ObservedAgent observed(GetID());
  if (groupKind != KVN_GROUP_LEADERLESS) {
    Agent* leader = GetLeader();
    if (!leader || leader->IsDead()) Dismantle();
  }
  // Acting as one, the group runs an agent's step cycle, which reports itself.
  if (activityMode != KVN_GROUP_INACTIVE && activityMode != KVN_GROUP_GATHERING &&
      actionsMode == KVN_COMMON_EFFORT)
    return ExecuteCommonEffort(param, population, count, items, itemCounts);
  const unsigned short strategy = static_cast<Strategy&>(*this).id;
  const unsigned short planGoal = goal.id;
  const int step = GetNextActionOrder();
  unsigned char result = kNothingToDo;
  if (activityMode == KVN_GROUP_GATHERING)
    result = ExecuteMemberSelection(param, population, count, items, itemCounts);
  else if (activityMode != KVN_GROUP_INACTIVE)
    result = ExecuteDifferentActions(param, population, count, items, itemCounts);
  if (kvn::Observing()) {
    KvnDecisionEvent event = kvn::DecisionEvent(KVN_DECISION_STEP_EXECUTED);
    event.agent = GetID();
    event.strategy = strategy;
    event.goal = planGoal;
    event.step = static_cast<unsigned short>(step);
    event.result = result;
    event.reason = activityMode == KVN_GROUP_INACTIVE ? KVN_STEP_NO_PLAN : KVN_STEP_TAKEN;
    kvn::Report(event);
  }
  return result;
}

// All or nothing: every member's step must find its target before any runs.
// In turn: each member acts as soon as its step is aimed; with step-back, the
// members who acted this turn take their steps again next turn when a later
// member's step found no target.
unsigned char Group::ExecuteDifferentActions(void* param, Agent** population, unsigned short count,
                                             ItemScores*** items, unsigned short* itemCounts) {
  Walk walk(memberCount);
  if (!walk.Ready()) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return kNothingToDo;
  }
  const bool allAtOnce = actionsMode == KVN_ALL_OR_NOTHING;
  bool anyNextStep = false;
  bool allAimed = true;
  unsigned char result = KVN_EXECUTED;
  signed char neutralSideMeanness = 0;
  for (unsigned short i = 0; i < memberCount && result == KVN_EXECUTED; ++i) {
    Strategy* plan = memberPlans[i];
    _ActionNode* step = plan ? plan->GetNextAction() : nullptr;
    if (!step) continue;
    anyNextStep = true;
    if (!AimMemberStep(*members[i], *plan, step->action, population, count, items, itemCounts)) {
      allAimed = false;
      break;
    }
    neutralSideMeanness = CalcNeutralSideMeanness(population, count, &step->action);
    if (!walk.Add(members[i])) break;
    if (!allAtOnce) result = RunMemberStep(*this, members[i], param, neutralSideMeanness);
  }

  if (allAtOnce && allAimed) {
    for (unsigned short k = 0; k < walk.Size() && result == KVN_EXECUTED; ++k)
      if (StillFollowsAPlan(*this, walk[k]))
        result = RunMemberStep(*this, walk[k], param, neutralSideMeanness);
  }
  if (actionsMode == KVN_IN_TURN_WITH_STEP_BACK && !allAimed) {
    for (unsigned short k = 0; k < walk.Size(); ++k) StepBack(*this, walk[k]);
  }
  if (!anyNextStep && groupKind == KVN_GROUP_FOUNDED) Dismantle();
  return result;
}

// The group judges bystanders as one agent, through its own toggles and view.
signed char Group::CalcNeutralSideMeanness(Agent** population, unsigned short count,
                                           Action* action) {
  return Agent::CalcNeutralSideMeanness(population, count, action);
}

namespace {

// A party's deeds are not witnessed as one being's are, and everything it
// does together shapes its alignment.
constexpr kvn::ExecutionStyle kActingAsOne{
    .buildsTacPopulation = false,
    .witnessesReact = false,
    .driftsOnlyTowardExtremes = false,
    .failureJumpThought = kvn::kThoughtGroupFailureJump,
    .abandonedThought = kvn::kThoughtGroupPlanAbandoned,
};

} // namespace

unsigned char Group::ExecuteCommonEffort(void* param, Agent** population, unsigned short count,
                                         ItemScores*** items, unsigned short* itemCounts) {
  return kvn::ExecuteNextStep(*this, kActingAsOne, param, population, count, items, itemCounts);
}
