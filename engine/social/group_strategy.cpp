// Group: which plans the group and its members follow. A group plan names
// one strategy per member in its steps; handing it out pairs each step with
// a member who meets the step's criterion and gives that member the step's
// strategy.
#include <new>

#include "agents/plan_adoption.h"
#include "agents/strategy_choice.h"
#include "agents/thought_texts.h"
#include "agents/thoughts.h"
#include "agents/working_slots.h"
#include "foundation/definition_lists.h"
#include "foundation/errors.h"
#include "foundation/observer.h"
#include "kvn.h"
#include "social/group_member_table.h"

namespace kvn {
namespace {

// Builds the plan of the strategy, aimed where `aimedLike` is aimed, and tries
// it for the group itself or for one member: every step must find its targets
// and the plan must be possible. A plan that passes goes to the group (keep
// 0) or to the member (keep non-zero); any other is freed.
int TryStrategy(Group& group, unsigned short strategyId, unsigned short memberIndex, int keep,
                Strategy& aimedLike) {
  Strategy* plan = CreateStrategy(nullptr, strategyId);
  if (!plan) {
    SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  plan->SetObjective(aimedLike.objective);
  plan->SetObjItem(aimedLike.objItem);
  const bool forGroup = memberIndex == KVN_THE_GROUP_ITSELF;
  Agent& tester = forGroup ? group : *group.members[memberIndex];
  // Priming leaves the tester's current step on one of the trial plan's.
  Action* stepBefore = tester.currentAction;
  const bool passes = tester.PrimeAllActionTargets(plan) && plan->PossibilityCheck();
  tester.currentAction = stepBefore;
  if (!passes) {
    DiscardPlan(plan);
    return 0;
  }
  if (forGroup && !keep) {
    TakeOverPlan(group, plan);
  } else if (!forGroup && keep) {
    SetMemberPlan(group, memberIndex, plan);
  } else {
    DiscardPlan(plan);
  }
  return 1;
}

// The first member, not yet paired with an earlier step, whose core meets
// the goal; -1 when there is none.
int FirstFreeMemberMeeting(Group& group, _GoalDefNode& goal, const bool* taken) {
  for (unsigned short i = 0; i < group.memberCount; ++i) {
    if (taken && taken[i]) continue;
    _Core copy = *group.members[i]->GetCoreAddress();
    if (group.VerifyCriteria(&goal, &copy, nullptr, 0)) return i;
  }
  return -1;
}

unsigned short StepCount(const Strategy& plan) {
  unsigned short count = 0;
  for (const _ActionNode* node = plan.actionList; node; node = node->next) ++count;
  return count;
}

// Fills order[k] with the member paired with step k, then the members left
// without a step in their present order. False when a step finds nobody.
bool PairStepsWithMembers(Group& group, Strategy& plan, int* order, bool* taken) {
  for (unsigned short i = 0; i < group.memberCount; ++i) taken[i] = false;
  unsigned short paired = 0;
  for (_ActionNode* step = plan.actionList; step; step = step->next) {
    _GoalDefNode* criterion = GetGoalNode(step->action.targetAssignmentCriteria);
    const int found = criterion ? FirstFreeMemberMeeting(group, *criterion, taken) : -1;
    if (found < 0) return false;
    taken[found] = true;
    order[paired++] = found;
  }
  for (unsigned short i = 0; i < group.memberCount; ++i)
    if (!taken[i]) order[paired++] = i;
  return true;
}

// Puts every step's member at the step's position and tries the step's
// strategy for that member. A plan of more steps than members cannot be
// handed out; with fewer steps the members left over follow without a plan.
int HandOutSteps(Group& group, Strategy& plan) {
  if (StepCount(plan) > group.memberCount) return 0;
  int* order = new (std::nothrow) int[group.memberCount];
  bool* taken = new (std::nothrow) bool[group.memberCount];
  if (!order || !taken) {
    delete[] order;
    delete[] taken;
    SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return 0;
  }
  // Criteria relative to a plan's objective mean the plan handed out.
  Strategy* ownerBefore = Slots().strategyOwner;
  Slots().strategyOwner = &plan;
  const bool paired = PairStepsWithMembers(group, plan, order, taken);
  Slots().strategyOwner = ownerBefore;
  const bool reordered = paired && PermuteMemberSlots(group, order, group.memberCount);
  if (paired && !reordered) SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
  delete[] order;
  delete[] taken;
  if (!reordered) return 0;

  unsigned short position = 0;
  for (_ActionNode* step = plan.actionList; step; step = step->next, ++position)
    if (!TryStrategy(group, step->action.id, position, 0, plan)) return 0;
  return 1;
}

bool ServesGroup(const _StrategyDefNode& definition, const Goal& goal,
                 signed char seemedIntelligence) {
  return definition.goal.id == goal.id && definition.maxIntelligence >= seemedIntelligence;
}

// The members as they stand, to be put back in this order later.
class MemberOrder {
public:
  explicit MemberOrder(Group& group)
      : group_(group), saved_(new (std::nothrow) Agent*[group.memberCount + 1]) {
    for (unsigned short i = 0; saved_ && i < group.memberCount; ++i) saved_[i] = group.members[i];
  }
  ~MemberOrder() { delete[] saved_; }
  MemberOrder(const MemberOrder&) = delete;
  MemberOrder& operator=(const MemberOrder&) = delete;

  bool Saved() const { return saved_ != nullptr; }

  // Members keep the plans they were given on the way back.
  void Restore() {
    int* order = new (std::nothrow) int[group_.memberCount + 1];
    if (!order) {
      SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
      return;
    }
    for (unsigned short i = 0; i < group_.memberCount; ++i) {
      order[i] = i;
      for (unsigned short at = 0; at < group_.memberCount; ++at)
        if (group_.members[at] == saved_[i]) order[i] = at;
    }
    if (!PermuteMemberSlots(group_, order, group_.memberCount))
      SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    delete[] order;
  }

private:
  Group& group_;
  Agent** saved_;
};

} // namespace
} // namespace kvn

int Group::FindCriterionMatch(unsigned short goalId) {
  _GoalDefNode* goal = GetGoalNode(goalId);
  return goal ? kvn::FirstFreeMemberMeeting(*this, *goal, nullptr) : -1;
}

int Group::AssignStrategy(unsigned short strategyId, unsigned short memberIndex, int keep) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (memberIndex != KVN_THE_GROUP_ITSELF && memberIndex >= memberCount) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  return kvn::TryStrategy(*this, strategyId, memberIndex, keep, *this);
}

// Acting as one, the group follows the strategy its plan's first step names.
// A plan other than the group's own is only tried, never taken up here:
// choosing among candidates is PickStrategy's business.
int Group::AssignInitiatorsInGroupStrategy(Strategy* plan) {
  if (!plan || !plan->actionList) return 0;
  if (actionsMode == KVN_COMMON_EFFORT) {
    const int keep = plan == this ? 0 : 1;
    return kvn::TryStrategy(*this, plan->actionList->action.id, KVN_THE_GROUP_ITSELF, keep, *plan);
  }
  return kvn::HandOutSteps(*this, *plan);
}

int Group::AssignGroupStrategy() {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!actionList) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  // Only the members' plans go: the group plan is the one being handed out.
  kvn::FreeMemberPlans(*this);
  _ActionNode* step = actionList;
  for (unsigned short i = 0; i < memberCount && step; ++i, step = step->next) {
    Strategy* plan = CreateStrategy(nullptr, step->action.id);
    if (!plan) continue;
    plan->SetObjective(objective);
    plan->SetObjItem(objItem);
    plan->ResetAllActionTargets();
    kvn::SetMemberPlan(*this, i, plan);
  }
  return 1;
}

// Groups choose among every type of strategy, do not look back at failed
// plans and do not test the group plan itself for possibility: each member's
// part is tested when the steps are handed out.
int Group::PickStrategy(Goal goal, _Core* objective, ItemScores* item) {
  const kvn::ObservedAgent observed(GetID());
  kvn::MemberOrder order(*this);
  if (!order.Saved()) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return 0;
  }
  const auto considered = [&](const _StrategyDefNode& definition,
                              const kvn::StrategyVerdict& verdict) {
    if (kvn::Observing())
      kvn::ReportConsidered(*this, definition, goal.id, objective, item, verdict);
  };
  for (_StrategyDefNode* definition = kvn::Definitions().strategies; definition;
       definition = definition->next) {
    if (definition->goal.id != goal.id) continue;
    if (!kvn::ServesGroup(*definition, goal, core.seemedIntelligence)) {
      considered(*definition,
                 kvn::StrategyVerdict{KVN_STRATEGY_TOO_INTELLIGENT, 0, 0, core.seemedIntelligence,
                                      0, definition->maxIntelligence});
      continue;
    }
    Strategy* plan = CreateStrategy(definition, 0);
    if (!plan) {
      considered(*definition, kvn::StrategyVerdict{KVN_STRATEGY_NOT_BUILT});
      continue;
    }
    plan->SetObjective(objective);
    if (item) plan->SetObjItem(item);
    if (!AssignInitiatorsInGroupStrategy(plan)) {
      kvn::DiscardPlan(plan);
      considered(*definition, kvn::StrategyVerdict{KVN_STRATEGY_NO_MEMBERS});
      continue;
    }
    if (!IsNewStrategyMoreImportant(*plan)) {
      const kvn::StrategyVerdict verdict{KVN_STRATEGY_NOT_MORE_IMPORTANT, 0, 0,
                                         plan->GetImportance(), kvn::PlanWorth(*this)};
      kvn::DiscardPlan(plan);
      considered(*definition, verdict);
      continue;
    }
    considered(*definition, kvn::StrategyVerdict{});
    kvn::TakeOverPlan(*this, plan);
    if (!AssignGroupStrategy()) continue;
    ResetAllActionTargets();
    kvn::SetLastThought(item ? kvn::kThoughtGroupTryStrategyForItem : kvn::kThoughtGroupTryStrategy,
                        definition->name);
    order.Restore();
    return 1;
  }
  order.Restore();
  return 0;
}
