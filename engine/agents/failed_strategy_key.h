// The history key under which an abandoned plan is remembered, so that the
// same plan is not tried again on the same objective. Abandoning a plan writes
// it and strategy choice looks it up: both must build it here.
#pragma once

#include "kvn.h"

namespace kvn {

struct FailedStrategyKey {
  unsigned short agentId;
  unsigned short strategyId;
  unsigned short objectiveId;
  // 1 when the plan is after an item whose id is 0, else 0.
  unsigned short itemFlag;
};

FailedStrategyKey MakeFailedStrategyKey(Agent& agent, Strategy& plan);

// Registers the key as a failed strategy in the engine's history.
void RegisterFailedStrategy(const FailedStrategyKey& key);

// Whether the history holds the key as a failed strategy.
bool IsFailedStrategyRegistered(const FailedStrategyKey& key);

} // namespace kvn
