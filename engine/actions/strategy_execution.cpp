// Strategy: executing the plan's next step and probing the whole plan.
#include "actions/action.h"
#include "foundation/observer.h"

unsigned char Strategy::ExecuteNextAction(void* param, unsigned char toggles,
                                          signed char meannessAdjust) {
  if (goal.id == 0) return KVN_NOT_EXECUTABLE;
  if (!nextAction) {
    End();
    return KVN_NOT_EXECUTABLE;
  }
  _ActionNode* step = nextAction;
  unsigned char result = step->action.Execute(param, 0, toggles, meannessAdjust);
  // The host's action function may call back into the engine and end or
  // replace this plan; the step is then gone and the cursor is no longer ours.
  if (nextAction != step) return result;
  if (result == KVN_EXECUTED || step->action.failureGoto == KVN_CONDITIONAL_STEP) {
    lastAction = step;
    nextAction = step->next;
  }
  return result;
}

int Strategy::PossibilityCheck() {
  const kvn::ObservedPurpose purpose(KVN_PURPOSE_PROBE);
  for (_ActionNode* node = actionList; node; node = node->next) {
    if (node->action.Execute(nullptr, 1, 0, 0) != KVN_EXECUTED &&
        node->action.failureGoto == KVN_NO_FAILURE_JUMP)
      return 0;
  }
  return 1;
}
