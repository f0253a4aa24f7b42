// Strategy choice: which plan an agent takes up and whether it outranks the
// one it follows.
#include "agents/strategy_choice.h"

#include "agents/plan_adoption.h"
#include "agents/thought_texts.h"
#include "agents/thoughts.h"
#include "foundation/definition_lists.h"
#include "foundation/observer.h"

namespace kvn {
namespace {

// The 1-based position of the main step that is, or reports, the action.
unsigned short StepHolding(const Strategy& plan, const Action* action) {
  unsigned short position = 1;
  for (const _ActionNode* node = plan.actionList; node; node = node->next, ++position)
    if (&node->action == action || node->action.reported1 == action ||
        node->action.reported2 == action)
      return position;
  return 0;
}

// Why a plan on trial failed a test that searches or probes, from what the
// search or the probe left for the observer: the step, and the criterion that
// found nobody or the check's result.
StrategyVerdict AtStep(KvnStrategyVerdict why, const Strategy& plan, const Action* step,
                       int value) {
  StrategyVerdict verdict{why};
  if (step == nullptr) return verdict;
  verdict.action = step->id;
  verdict.step = StepHolding(plan, step);
  verdict.value = value;
  return verdict;
}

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

// The tests after the importance test, in their order; the first that fails
// is the verdict, worked out only for an observer.
StrategyVerdict Tested(Agent& agent, Strategy& plan) {
  const bool observing = Observing();
  if (agent.WasStrategyFailure(&plan)) return StrategyVerdict{KVN_STRATEGY_FAILED_BEFORE};
  if (observing) TheObservation().unaimedStep = nullptr;
  const Observation& o = TheObservation();
  if (!agent.PrimeAllActionTargets(&plan))
    return observing ? AtStep(KVN_STRATEGY_NO_TARGET, plan, o.unaimedStep, o.unaimedCriterion)
                     : StrategyVerdict{KVN_STRATEGY_NO_TARGET};
  if (observing) TheObservation().refusedStep = nullptr;
  if (plan.PossibilityCheck() == 0)
    return observing ? AtStep(KVN_STRATEGY_NOT_POSSIBLE, plan, o.refusedStep, o.refusal.result)
                     : StrategyVerdict{KVN_STRATEGY_NOT_POSSIBLE};
  return StrategyVerdict{};
}

// Only type 0 definitions serve a single agent, and only one not too clever for them.
StrategyVerdict ServesSingleAgent(const _StrategyDefNode& definition, signed char intelligence) {
  if (definition.strategyType != kRegularStrategy)
    return StrategyVerdict{KVN_STRATEGY_GROUPS_ONLY, 0, 0, definition.strategyType};
  if (intelligence > definition.maxIntelligence)
    return StrategyVerdict{KVN_STRATEGY_TOO_INTELLIGENT, 0, 0, intelligence, 0,
                           definition.maxIntelligence};
  return StrategyVerdict{};
}

} // namespace

signed char PlanWorth(Agent& agent) {
  signed char worth = static_cast<signed char>(agent.GetImportance());
  if (agent.actionList && agent.nextAction != agent.actionList)
    worth = static_cast<signed char>(worth + 1);
  return worth;
}

StrategyVerdict TryAdoptDefinition(Agent& agent, _StrategyDefNode& definition, _Core* objective,
                                   ItemScores* item, ImportanceTest importanceTest) {
  if (!OutranksCurrentPlan(agent, definition, importanceTest))
    return StrategyVerdict{KVN_STRATEGY_NOT_MORE_IMPORTANT, 0, 0, definition.goal.importance,
                           PlanWorth(agent)};
  Strategy* plan = CreateStrategy(&definition, 0);
  if (!plan) return StrategyVerdict{KVN_STRATEGY_NOT_BUILT};
  plan->SetObjective(objective);
  if (item) plan->SetObjItem(item);
  // Aiming the candidate's steps leaves currentAction on one of them; it must
  // not point there once the candidate is freed.
  Action* stepBefore = agent.currentAction;
  const StrategyVerdict verdict = Tested(agent, *plan);
  if (!verdict.Adopted()) {
    DiscardPlan(plan);
    agent.currentAction = stepBefore;
    return verdict;
  }
  // Told before the adoption, which reports the plan it replaces and the new one.
  if (Observing())
    ReportConsidered(agent, definition, definition.goal.id, objective, item, verdict);
  TakeOverPlan(agent, plan);
  // Targets found while testing were only a trial: execution aims each step
  // when its turn comes.
  agent.ResetAllActionTargets();
  return verdict;
}

void ReportConsidered(Agent& agent, const _StrategyDefNode& definition, unsigned short goalId,
                      const _Core* objective, const ItemScores* item,
                      const StrategyVerdict& verdict) {
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_STRATEGY_CONSIDERED);
  event.purpose = TheObservation().purpose;
  event.agent = agent.GetID();
  event.other = objective ? objective->id : 0;
  event.goal = goalId;
  event.strategy = definition.id;
  event.item = item ? item->id : 0;
  event.result = verdict.Adopted() ? 1 : 0;
  event.reason = verdict.verdict;
  event.action = verdict.action;
  event.step = verdict.step;
  event.value = verdict.value;
  event.low = verdict.low;
  event.high = verdict.high;
  Report(event);
}

_StrategyDefNode* AdoptFirstServing(Agent& agent, unsigned short goalId, _Core* objective,
                                    ItemScores* item, ImportanceTest importanceTest) {
  for (_StrategyDefNode* definition = Definitions().strategies; definition;
       definition = definition->next) {
    if (definition->goal.id != goalId) continue;
    StrategyVerdict verdict = ServesSingleAgent(*definition, agent.core.intelligence);
    if (verdict.Adopted())
      verdict = TryAdoptDefinition(agent, *definition, objective, item, importanceTest);
    if (verdict.Adopted()) return definition;
    if (Observing()) ReportConsidered(agent, *definition, goalId, objective, item, verdict);
  }
  return nullptr;
}

} // namespace kvn

int Agent::PickStrategy(Goal goal, _Core* objective, ItemScores* item) {
  const kvn::ObservedAgent observed(GetID());
  _StrategyDefNode* adopted =
      kvn::AdoptFirstServing(*this, goal.id, objective, item, kvn::ImportanceTest::kRequired);
  if (!adopted) return 0;
  kvn::SetLastThought(item ? kvn::kThoughtTryStrategyForItem : kvn::kThoughtTryStrategy,
                      adopted->name);
  return 1;
}

int Agent::IsNewStrategyMoreImportant(Strategy& candidate) {
  return IsNewStrategyMoreImportant(static_cast<signed char>(candidate.GetImportance()));
}

// A plan under way is worth a little more than a fresh one of the same rank.
int Agent::IsNewStrategyMoreImportant(signed char candidateImportance) {
  return kvn::PlanWorth(*this) < candidateImportance ? 1 : 0;
}

signed char Agent::ItemAcquisitionImportance(ItemScores& item) {
  return kvn::ItemImportance(AttitudeToItem(item));
}
