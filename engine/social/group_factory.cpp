// CreateGroup: a group founded by one agent around a strategy whose steps
// gather the members it needs.
#include <new>

#include "agents/plan_adoption.h"
#include "foundation/errors.h"
#include "foundation/observer.h"
#include "kvn.h"
#include "social/group_enrolment.h"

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
  group.actionsMode = StepsAllAlike(*plan) ? KVN_COMMON_EFFORT : KVN_ALL_OR_NOTHING;
  plan->SetObjective(objective);
  plan->SetObjItem(item);
  if (_ActionNode* next = plan->GetNextAction())
    next->action.InitTargets(founder.GetCoreAddress(), objective, item);
  const unsigned short steps = StepCount(*plan);
  kvn::TakeOverPlan(group, plan);
  group.memberLimit = steps;
  // Acting as one, the founder is the first step's member already.
  if (group.actionsMode == KVN_COMMON_EFFORT) group.SkipNextAction(0);
  group.groupKind = KVN_GROUP_FOUNDED;
}

} // namespace

Group* CreateGroup(Agent* founder, unsigned short strategyId, _Core* objective, ItemScores* item) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (!founder) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return nullptr;
  }
  Group* group = new (std::nothrow) Group();
  if (!group) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return nullptr;
  }
  if (group->AddMember(founder, -1) < 0) {
    delete group;
    return nullptr;
  }
  group->SetLeader(0);
  // Told before the founding plan is taken up, so that the plan is the group's.
  if (kvn::Observing()) {
    KvnDecisionEvent event = kvn::DecisionEvent(KVN_DECISION_GROUP_FOUNDED);
    event.agent = group->GetID();
    event.other = founder->GetID();
    event.strategy = strategyId;
    event.value = objective ? objective->id : 0;
    kvn::Report(event);
  }
  if (Strategy* plan = CreateStrategy(nullptr, strategyId))
    TakeUpFoundingPlan(*group, plan, *founder, objective, item);
  group->activityMode = KVN_GROUP_GATHERING;
  group->newMemberCheck = kvn::DefaultMemberCheck();
  // The founder was taken in while the group was not yet active, which left
  // its core dead.
  group->CalcCore();
  return group;
}
