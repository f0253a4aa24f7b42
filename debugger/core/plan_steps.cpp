/*
 * Lists an agent's plan steps as text for display. It walks the agent's action list in order and
 * marks the node that is its next action. Each step's target is described by the first source that
 * applies. Step references, including references to a step's reported actions, are decoded from a
 * single byte.
 */
#include "core/plan_steps.h"

#include "core/character_digest.h"
#include "core/interaction_helpers.h"

namespace kvtest {
namespace {

constexpr const char* kPlanObjective = "the plan's objective";
constexpr const char* kMeets = "whoever meets criterion ";
constexpr const char* kAsStep = "as ";
constexpr const char* kGivesUp = "gives up";
constexpr const char* kConditional = "moves on (conditional step)";
constexpr const char* kGoesOnAt = "goes on at ";
constexpr const char* kReportedOf = "'s ";
constexpr const char* kFirstReported = "first reported action";
constexpr const char* kSecondReported = "second reported action";

// The top bit says that a reference names a reported action of a step.
constexpr unsigned char kReportedBit = 0x80;

// Order of preference: a fixed objective; then a target assignment criterion, with its goal's
// description when one exists; then a reference to another step; and last the plan's own
// objective.
std::string TargetText(Agent& agent, Action& step) {
  if (_Core* objective = step.GetObjective()) return BeingName(objective->id);
  const unsigned char criterion = step.GetTargetAssignmentCriteria();
  if (criterion != 0) {
    std::string text = kMeets + std::to_string(criterion);
    if (const _GoalDefNode* goal = GetGoalNode(criterion))
      text += std::string(" '") + goal->description + "'";
    return text;
  }
  if (step.GetRefTAC() != 0) return kAsStep + StepReferenceText(step.GetRefTAC());
  std::string text = kPlanObjective;
  if (_Core* objective = agent.Strategy::GetObjective())
    text += " (" + BeingName(objective->id) + ")";
  return text;
}

std::string FailureText(unsigned char jump) {
  if (jump == KVN_NO_FAILURE_JUMP) return kGivesUp;
  if (jump == KVN_CONDITIONAL_STEP) return kConditional;
  return kGoesOnAt + StepReferenceText(jump);
}

} // namespace

std::string StepReferenceText(unsigned char reference) {
  // For example, 0x85 has the top bit set, so the step is (0x85 & 0x7E) >> 1 = 2 and the low bit 1
  // selects the second, giving "step 2's second reported action". 0x05 reads plainly as "step 5".
  if (!(reference & kReportedBit)) return "step " + std::to_string(reference);
  const int step = (reference & 0x7E) >> 1;
  return "step " + std::to_string(step) + kReportedOf +
         ((reference & 1) ? kSecondReported : kFirstReported);
}

std::vector<PlanStep> PlanStepsOf(Agent& agent) {
  std::vector<PlanStep> steps;
  // A goal id of 0 means the agent has no plan, giving an empty list.
  if (agent.GetGoal().id == 0) return steps;
  _ActionNode* next = agent.GetNextAction();
  int number = 0;
  for (_ActionNode* node = agent.GetActionList(); node; node = node->next) {
    Action& step = node->action;
    steps.push_back({++number, ActionName(step.GetID()), TargetText(agent, step),
                     FailureText(step.GetFailureGoto()), node == next});
  }
  return steps;
}

} // namespace kvtest
