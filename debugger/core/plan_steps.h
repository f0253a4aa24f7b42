// A character's plan as its steps: what each does, whom it is aimed at, where
// it goes when it fails too often, and which comes next. The character panel
// lists them.
#pragma once

#include <string>
#include <vector>

#include "kvn.h"

namespace kvtest {

struct PlanStep {
  int number = 0;     // its 1-based place in the plan
  std::string action; // the action's name
  std::string target; // the being it is aimed at, or how it will find one
  std::string onFailure;
  bool next = false; // the step the character executes next
};

// The steps of the agent's plan (a character's, or a gang's), in order;
// empty without a plan.
std::vector<PlanStep> PlanStepsOf(Agent& agent);

// An action reference as people read it: "step 2", "step 2's second
// reported action".
std::string StepReferenceText(unsigned char reference);

} // namespace kvtest
