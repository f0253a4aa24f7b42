// Strategy: executing the plan's next step and probing the whole plan.
#include "actions/action.h"

namespace {

constexpr unsigned char kNoFailureJump = 0;

} // namespace

unsigned char Strategy::ExecuteNextAction(void* param, unsigned char toggles,
                                          signed char meannessAdjust) {
  if (goal.id == 0) return kvn::kNotExecutable;
  if (!nextAction) {
    End();
    return kvn::kNotExecutable;
  }
  _ActionNode* step = nextAction;
  unsigned char result = step->action.Execute(param, 0, toggles, meannessAdjust);
  // The host's action function may call back into the engine and end or
  // replace this plan; the step is then gone and the cursor is no longer ours.
  if (nextAction != step) return result;
  if (result == kvn::kExecuted || step->action.failureGoto == kvn::kConditionalStep) {
    lastAction = step;
    nextAction = step->next;
  }
  return result;
}

int Strategy::PossibilityCheck() {
  for (_ActionNode* node = actionList; node; node = node->next) {
    if (node->action.Execute(nullptr, 1, 0, 0) != kvn::kExecuted &&
        node->action.failureGoto == kNoFailureJump)
      return 0;
  }
  return 1;
}
