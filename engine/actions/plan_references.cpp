// What a plan refers to: a host that takes a being or an item away ends the
// plans that would keep pointing at it.
#include "kvn.h"

namespace {

template <class Match>
bool ActionOrReportedMatches(const Action* action, const Match& match) {
  return action && (match(*action) || ActionOrReportedMatches(action->reported1, match) ||
                    ActionOrReportedMatches(action->reported2, match));
}

template <class Match>
bool AnyStepMatches(const Strategy& plan, const Match& match) {
  for (const _ActionNode* node = plan.actionList; node; node = node->next)
    if (ActionOrReportedMatches(&node->action, match)) return true;
  return false;
}

} // namespace

int StrategyRefersToBeing(const Strategy* plan, const _Core* being) {
  if (!plan) return 0;
  return plan->objective == being || AnyStepMatches(*plan, [being](const Action& action) {
           return action.initiator == being || action.objective == being;
         });
}

int StrategyRefersToItem(const Strategy* plan, const ItemScores* item) {
  if (!plan) return 0;
  return plan->objItem == item ||
         AnyStepMatches(*plan, [item](const Action& action) { return action.objItem == item; });
}
