// One step of a plan carried out by one mind. An agent alone and a group
// acting as one agent run the same cycle; they differ only in the few ways
// an ExecutionStyle names.
#pragma once

#include "agents/thought_texts.h"
#include "kvn.h"

namespace kvn {

struct ExecutionStyle {
  // Whether the target-search population is built from the call's arguments
  // when none exists yet.
  bool buildsTacPopulation = true;
  // Whether bystanders who care about the objective judge the deed.
  bool witnessesReact = true;
  // Whether success moves the alignment only toward a more extreme step,
  // rather than always.
  bool driftsOnlyTowardExtremes = true;
  const char* failureJumpThought = kThoughtFailureJump;
  const char* abandonedThought = kThoughtPlanAbandoned;
};

// Agent::ExecuteNextAction in the given style; the same result codes.
unsigned char ExecuteNextStep(Agent& agent, const ExecutionStyle& style, void* param,
                              Agent** population, unsigned short count, ItemScores*** items,
                              unsigned short* itemCounts);

} // namespace kvn
