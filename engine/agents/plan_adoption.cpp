/*
 * Moves a finished plan into the strategy that will follow it and frees what is left. TakeOverPlan
 * reports the old plan's end while the agent still holds it, moves the candidate's fields in with
 * AdoptPlan, frees the empty shell with DiscardPlan, then re-aims currentAction and reports the
 * adoption. DiscardPlan also clears the shared strategy-owner slot when it names the freed plan.
 */
#include "agents/plan_adoption.h"

#include "agents/working_slots.h"
#include "foundation/observer.h"

namespace kvn {
namespace {

// A candidate primed as a one-action plan leaves itself in the strategy-owner
// slot; once the candidate is gone the slot must not name it.
void ForgetSlotsOf(Strategy* plan) {
  if (Slots().strategyOwner == plan) Slots().strategyOwner = nullptr;
}

} // namespace

void AdoptPlan(Strategy& into, Strategy& from) {
  // Adopting a plan into itself would have End free the very list about to be kept.
  if (&into == &from) return;
  into.End();
  into.objective = from.objective;
  into.objItem = from.objItem;
  into.id = from.id;
  into.goal = from.goal;
  into.actionList = from.actionList;
  into.nextAction = from.nextAction;
  into.lastAction = from.lastAction;
  into.totalDifficulty = from.totalDifficulty;
  into.avgWickedness = from.avgWickedness;
  into.avgAnarchy = from.avgAnarchy;
  into.spare = from.spare;
  into.importance = from.importance;
  // Cleared before End so that the list now owned by `into` survives it.
  from.actionList = nullptr;
  from.nextAction = nullptr;
  from.lastAction = nullptr;
  from.End();
}

void ReportPlanEnded(Agent& agent, KvnPlanEnd how) {
  // An agent without a plan has nothing to report as ended.
  if (!Observing() || agent.goal.id == KVN_NO_PLAN) return;
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_PLAN_ENDED);
  event.agent = agent.GetID();
  event.other = agent.objective ? agent.objective->id : 0;
  event.goal = agent.goal.id;
  event.strategy = static_cast<Strategy&>(agent).id;
  event.item = agent.objItem ? agent.objItem->id : 0;
  event.reason = how;
  Report(event);
}

void TakeOverPlan(Agent& agent, Strategy* candidate) {
  // Must run before AdoptPlan, which overwrites the goal, objective and item reported here.
  ReportPlanEnded(agent, KVN_PLAN_REPLACED);
  AdoptPlan(agent, *candidate);
  DiscardPlan(candidate);
  _ActionNode* next = agent.GetNextAction();
  // A plan with no next step leaves currentAction null.
  agent.currentAction = next ? &next->action : nullptr;
  if (!Observing()) return;
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_PLAN_ADOPTED);
  event.purpose = TheObservation().purpose;
  event.agent = agent.GetID();
  event.other = agent.objective ? agent.objective->id : 0;
  event.goal = agent.goal.id;
  event.strategy = static_cast<Strategy&>(agent).id;
  event.item = agent.objItem ? agent.objItem->id : 0;
  event.value = agent.GetImportance();
  Report(event);
}

void DiscardPlan(Strategy* plan) {
  if (!plan) return;
  plan->End();
  ForgetSlotsOf(plan);
  delete plan;
}

} // namespace kvn

void AdoptStrategy(Strategy* into, Strategy* from) {
  // With either pointer null nothing happens.
  if (into && from) kvn::AdoptPlan(*into, *from);
}
