// One-action plans: a single deed the host asks the agent to take on, for
// instance after it accepted a request.
#include <new>

#include "actions/action.h"
#include "agents/plan_adoption.h"
#include "foundation/errors.h"
#include "kvn.h"

namespace {

// From this importance on the action is taken on whatever the agent was doing
// and whether or not it looks possible.
constexpr unsigned char kCompelling = 11;

} // namespace

int Agent::AdoptStrategyFromOneAction(Action* action, unsigned char importance) {
  if (!action) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  if (importance<kCompelling&& static_cast<signed char>(GetImportance())> importance &&
      GetNextAction())
    return 0;

  // The step keeps the objective and item it was given; nothing may search for others.
  Action step;
  step.Init(action);
  step.SetTargetAssignmentCriteria(0);
  step.SetRefTAC(0);
  step.SetFailureGoto(0);

  Strategy* plan = new (std::nothrow) Strategy(Goal{KVN_ONE_ACTION_PLAN_GOAL, importance, 0}, 0);
  if (!plan) return 0;
  if (!plan->AppendAction(&step)) {
    kvn::DiscardPlan(plan);
    return 0;
  }
  plan->SetObjective(action->GetObjective());
  plan->SetObjItem(action->GetObjItem());
  if (!plan->PossibilityCheck() && importance < kCompelling) {
    kvn::DiscardPlan(plan);
    return 0;
  }
  kvn::TakeOverPlan(*this, plan);
  return 1;
}
