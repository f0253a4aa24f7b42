// Strategy choice: which plan an agent takes up and whether it outranks the
// one it follows.
#include "agents/strategy_choice.h"

#include "agents/plan_adoption.h"
#include "agents/thought_texts.h"
#include "agents/thoughts.h"
#include "foundation/definition_lists.h"

namespace kvn {
namespace {

// A candidate takes the importance of its definition's goal, so a plan that
// would lose to the one under way is turned down before it is built: most
// candidates are, and building and aiming one searches the population.
// Nothing a rejected candidate did while it was tested outlives it, so the
// order of the tests is the agent's own business.
bool OutranksCurrentPlan(Agent& agent, const _StrategyDefNode& definition,
                         ImportanceTest importanceTest) {
  return importanceTest == ImportanceTest::kIgnored ||
         agent.IsNewStrategyMoreImportant(static_cast<signed char>(definition.goal.importance));
}

bool PassesTests(Agent& agent, Strategy& plan) {
  if (agent.WasStrategyFailure(&plan)) return false;
  if (!agent.PrimeAllActionTargets(&plan)) return false;
  return plan.PossibilityCheck() != 0;
}

} // namespace

bool ServesSingleAgent(const _StrategyDefNode& definition, unsigned short goalId,
                       signed char intelligence) {
  return definition.goal.id == goalId && definition.strategyType == kRegularStrategy &&
         intelligence <= definition.maxIntelligence;
}

bool TryAdoptDefinition(Agent& agent, _StrategyDefNode& definition, _Core* objective,
                        ItemScores* item, ImportanceTest importanceTest) {
  if (!OutranksCurrentPlan(agent, definition, importanceTest)) return false;
  Strategy* plan = CreateStrategy(&definition, 0);
  if (!plan) return false;
  plan->SetObjective(objective);
  if (item) plan->SetObjItem(item);
  // Aiming the candidate's steps leaves currentAction on one of them; it must
  // not point there once the candidate is freed.
  Action* stepBefore = agent.currentAction;
  if (!PassesTests(agent, *plan)) {
    DiscardPlan(plan);
    agent.currentAction = stepBefore;
    return false;
  }
  TakeOverPlan(agent, plan);
  // Targets found while testing were only a trial: execution aims each step
  // when its turn comes.
  agent.ResetAllActionTargets();
  return true;
}

} // namespace kvn

int Agent::PickStrategy(Goal goal, _Core* objective, ItemScores* item) {
  for (_StrategyDefNode* definition = kvn::Definitions().strategies; definition;
       definition = definition->next) {
    if (!kvn::ServesSingleAgent(*definition, goal.id, core.intelligence)) continue;
    if (!kvn::TryAdoptDefinition(*this, *definition, objective, item,
                                 kvn::ImportanceTest::kRequired))
      continue;
    kvn::SetLastThought(item ? kvn::kThoughtTryStrategyForItem : kvn::kThoughtTryStrategy,
                        definition->name);
    return 1;
  }
  return 0;
}

int Agent::IsNewStrategyMoreImportant(Strategy& candidate) {
  return IsNewStrategyMoreImportant(static_cast<signed char>(candidate.GetImportance()));
}

// A plan under way is worth a little more than a fresh one of the same rank.
int Agent::IsNewStrategyMoreImportant(signed char candidateImportance) {
  signed char current = static_cast<signed char>(GetImportance());
  if (actionList && nextAction != actionList) current = static_cast<signed char>(current + 1);
  return current < candidateImportance ? 1 : 0;
}

signed char Agent::ItemAcquisitionImportance(ItemScores& item) {
  return kvn::ItemImportance(AttitudeToItem(item));
}
