// CreateGroup: a group founded by one agent around a strategy whose steps
// gather the members it needs.
#include <new>

#include "agents/plan_adoption.h"
#include "foundation/errors.h"
#include "kvn.h"
#include "social/group_enrolment.h"
#include "social/group_modes.h"

namespace {

// When every step does the same, the members will act as one.
bool StepsAllAlike(const Strategy& plan) {
  for (const _ActionNode* node = plan.actionList; node; node = node->next)
    if (node->action.id != plan.actionList->action.id) return false;
  return true;
}

unsigned short StepCount(const Strategy& plan) {
  unsigned short count = 0;
  for (const _ActionNode* node = plan.actionList; node; node = node->next) ++count;
  return count;
}

// One gathering step per member, the founder included.
void TakeUpFoundingPlan(Group& group, Strategy* plan, Agent& founder, _Core* objective,
                        ItemScores* item) {
  group.actionsMode = StepsAllAlike(*plan) ? kvn::kCommonEffort : kvn::kAllOrNothing;
  plan->SetObjective(objective);
  plan->SetObjItem(item);
  if (_ActionNode* next = plan->GetNextAction())
    next->action.InitTargets(founder.GetCoreAddress(), objective, item);
  const unsigned short steps = StepCount(*plan);
  kvn::TakeOverPlan(group, plan);
  group.memberLimit = steps;
  // Acting as one, the founder is the first step's member already.
  if (group.actionsMode == kvn::kCommonEffort) group.SkipNextAction(0);
  group.groupKind = kvn::kFoundedGroup;
}

} // namespace

Group* CreateGroup(Agent* founder, unsigned short strategyId, _Core* objective, ItemScores* item) {
  kvn::SetLastKVErrorCode(kvn::kSuccess);
  if (!founder) {
    kvn::SetLastKVErrorCode(kvn::kInvalidParameters);
    return nullptr;
  }
  Group* group = new (std::nothrow) Group();
  if (!group) {
    kvn::SetLastKVErrorCode(kvn::kOutOfMemory);
    return nullptr;
  }
  if (group->AddMember(founder, -1) < 0) {
    delete group;
    return nullptr;
  }
  group->SetLeader(0);
  if (Strategy* plan = CreateStrategy(nullptr, strategyId))
    TakeUpFoundingPlan(*group, plan, *founder, objective, item);
  group->activityMode = kvn::kGathering;
  group->newMemberCheck = kvn::DefaultMemberCheck();
  // The founder was taken in while the group was not yet active, which left
  // its core dead.
  group->CalcCore();
  return group;
}
