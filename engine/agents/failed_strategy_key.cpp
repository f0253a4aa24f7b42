/*
 * Builds the history key for an abandoned plan from the agent and the plan, and writes or looks up
 * that key as a failed-strategy event, so that whatever registers a failure and whatever checks
 * for one compare the same four fields.
 */
#include "agents/failed_strategy_key.h"

#include "events/history.h"
#include "events/personal_log.h"

namespace kvn {

FailedStrategyKey MakeFailedStrategyKey(Agent& agent, Strategy& plan) {
  FailedStrategyKey key{};
  key.agentId = agent.GetID();
  // The agent id comes from the agent and the strategy and objective from the plan; when a plan is
  // abandoned, both arguments are the same agent.
  key.strategyId = plan.id;
  key.objectiveId = plan.objective ? plan.objective->id : 0;
  key.itemFlag = (plan.objItem && plan.objItem->id == 0) ? 1 : 0;
  return key;
}

void RegisterFailedStrategy(const FailedStrategyKey& key) {
  History().Register(key.agentId, key.strategyId, key.objectiveId, key.itemFlag,
                     KVN_EVENT_FAILED_STRATEGY);
}

bool IsFailedStrategyRegistered(const FailedStrategyKey& key) {
  return History().IsEventRegistered(key.agentId, key.strategyId, key.objectiveId, key.itemFlag,
                                     KVN_EVENT_FAILED_STRATEGY) != 0;
}

} // namespace kvn
