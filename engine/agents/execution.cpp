// Carrying out a plan one step per call: relevance, aiming, execution through
// the host, witnesses, alignment drift, and failures that lead to a failure
// jump or to giving the plan up.
#include <cstdlib>

#include "agents/execution.h"

#include "actions/action.h"
#include "agents/failed_strategy_key.h"
#include "agents/plan_adoption.h"
#include "agents/population_read_ahead.h"
#include "agents/tac_population.h"
#include "agents/thought_texts.h"
#include "agents/thoughts.h"
#include "agents/working_slots.h"
#include "events/history.h"
#include "events/personal_log.h"
#include "foundation/observer.h"
#include "foundation/settings.h"
#include "kvn.h"
#include "personality/attitude_tree.h"

namespace kvn {
namespace {

// Only these two results count as a deed that witnesses judge; a refusal, a missing target or a
// step that was not executable leaves them unmoved.
bool Executed(unsigned char result) {
  return result == KVN_EXECUTED || result == KVN_FUNCTION_FAILED;
}

// A being has an attitude toward an id exactly when the first view value is not KVN_NO_VALUE; this
// picks out who cares about an objective and who already knows the agent.
bool HasAttitudeToward(const _Core& being, unsigned short id) {
  return GetAttitude(id, being.attitudes, KVN_VIEW_VALUE1) != KVN_NO_VALUE;
}

// A successful step pulls the agent toward its alignment, four parts the
// agent, one part the step; unless told otherwise, only when the step is the
// more extreme of the two.
signed char Drifted(signed char own, signed char step, bool onlyTowardExtremes) {
  // Example with extremes only: own 10 and step 40 gives (40+40)/5 = 16, while own 30 and step -20
  // leaves 30. Division truncates toward zero, so own -3 and step 4 gives -8/5 = -1. The weighted
  // mean of two signed chars always fits back into one.
  if (onlyTowardExtremes && std::abs(step) <= std::abs(own)) return own;
  return static_cast<signed char>((4 * own + step) / 5);
}

void ReportWitness(const Agent& witness, const Agent& agent, const Action& step, int before,
                   bool firstImpression) {
  // The event carries the witness's attitude toward the agent before and after judging, and flags
  // whether that attitude was created just for this deed.
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_WITNESS_JUDGED);
  event.agent = witness.core.id;
  event.other = agent.core.id;
  event.action = step.id;
  event.previous = before;
  event.value = GetAttitude(agent.core.id, witness.core.attitudes, KVN_VIEW_VALUE1);
  event.result = firstImpression ? 1 : 0;
  Report(event);
}

// Everyone who cares about the objective judges the deed, and so the agent.
void LetWitnessesReact(Agent& agent, Action& step, Agent** population, unsigned short count) {
  if (!population || !step.objective) return;
  const unsigned short objectiveId = step.objective->id;
  const bool observing = Observing();
  VisitReadingAhead(
      population, count, objectiveId, agent.GetID(), [&](Agent* witness, unsigned short) {
        // Beings with no attitude toward the objective are skipped, as are null entries.
        if (!witness || !HasAttitudeToward(witness->core, objectiveId)) return true;
        const bool known = HasAttitudeToward(witness->core, agent.GetID());
        // A witness who has never met the agent first gets an attitude toward it, so the judgement
        // has something to change. known is read beforehand so the report can mark a first
        // impression.
        if (!known) witness->CreateNewAttitude(agent.core);
        // The earlier attitude is read only when an observer will report it.
        const int before =
            observing ? GetAttitude(agent.GetID(), witness->core.attitudes, KVN_VIEW_VALUE1) : 0;
        PersonalAttitude2Action(step, witness->core, 1);
        if (observing) ReportWitness(*witness, agent, step, before, !known);
        return true;
      });
}

// What the observer is told of the plan a step belongs to, taken before the
// step runs: the host's function may end or replace the plan.
struct PlanSeen {
  // All three fields are zero when no observer is watching.
  unsigned short strategy = 0;
  unsigned short goal = 0;
  unsigned short step = 0;
};

PlanSeen SeePlan(Agent& agent) {
  return PlanSeen{static_cast<Strategy&>(agent).id, agent.goal.id,
                  static_cast<unsigned short>(agent.GetNextActionOrder())};
}

// The last event of every ExecuteNextAction: what it returned. A refused
// step carries what the refusing check compared; an abandoned plan the
// result of the step that was one failure too many.
void ReportStep(Agent& agent, const PlanSeen& plan, const Action* step, unsigned char result,
                KvnStepNote note, unsigned char stepResult) {
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_STEP_EXECUTED);
  const Observation& o = TheObservation();
  // Refusal details are copied only when the step's own result is in the range from KVN_TOO_GOOD
  // to KVN_ATTITUDE_BELOW_MINIMUM and a refused step was recorded. That record is cleared just
  // before the step executes, so a stale refusal from an earlier turn cannot leak into this event.
  if (stepResult >= KVN_TOO_GOOD && stepResult <= KVN_ATTITUDE_BELOW_MINIMUM && step &&
      o.refusedStep != nullptr) {
    event.value = o.refusal.value;
    event.low = o.refusal.low;
    event.high = o.refusal.high;
  }
  event.agent = agent.GetID();
  event.strategy = plan.strategy;
  event.goal = plan.goal;
  event.step = step ? plan.step : 0;
  if (step) {
    event.action = step->id;
    event.other = step->objective ? step->objective->id : 0;
    event.item = step->objItem ? step->objItem->id : 0;
  }
  // When a step could not be aimed, the criterion that failed the aiming replaces any value copied
  // above.
  if (result == KVN_NO_TARGET && o.unaimedStep != nullptr) event.value = o.unaimedCriterion;
  event.result = result;
  // Only an abandoned plan reports the step's own result, because result then holds
  // KVN_PLAN_ABANDONED instead.
  event.previous = result == KVN_PLAN_ABANDONED ? stepResult : 0;
  event.reason = note;
  Report(event);
}

unsigned char Reported(Agent& agent, const PlanSeen& plan, const Action* step, unsigned char result,
                       KvnStepNote note, unsigned char stepResult) {
  // The result is passed back unchanged, so each exit of ExecuteNextStep can report and return in
  // one expression.
  if (Observing()) ReportStep(agent, plan, step, result, note, stepResult);
  return result;
}

void ReportFailureJump(Agent& agent, const PlanSeen& plan, const Action& step) {
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_FAILURE_JUMP);
  event.agent = agent.GetID();
  event.strategy = plan.strategy;
  event.goal = plan.goal;
  event.action = step.id;
  event.step = plan.step;
  // This is read after the jump has been set, so it gives the order of the step the plan resumes
  // at.
  event.value = agent.GetNextActionOrder();
  Report(event);
}

void RegisterFailedStep(Agent& agent, const Action& step) {
  History().Register(agent.GetID(), step.id, step.objective ? step.objective->id : 0,
                     step.objItem ? step.objItem->id : 0, KVN_EVENT_FAILED_ACTION);
}

// Either the plan goes on at its failure jump, or it is given up for good.
unsigned char AfterTooManyFailures(Agent& agent, const ExecutionStyle& style, const PlanSeen& plan,
                                   const Action& step, unsigned char result) {
  // A jump is taken only when the step names one, the jump count is below maxFailures and the
  // target step exists. gotoCount is reset only by a success, so with maxFailures 3 a plan that
  // keeps failing jumps at counts 0, 1 and 2, and is abandoned at 3.
  const unsigned short maxFailures = Settings().maxFailures;
  _ActionNode* jump = nullptr;
  if (step.failureGoto != 0 && agent.gotoCount < maxFailures)
    jump = agent.FindAction(step.failureGoto);
  if (jump) {
    ++agent.gotoCount;
    agent.SetNextActionAddress(jump);
    SetLastThought(style.failureJumpThought);
    if (Observing()) ReportFailureJump(agent, plan, step);
  } else {
    SetLastThought(style.abandonedThought);
    // The agent is passed as both agent and plan. Registering the key lets strategy choice refuse
    // the same plan on the same objective later.
    if (Settings().historyUse) RegisterFailedStrategy(MakeFailedStrategyKey(agent, agent));
    ReportPlanEnded(agent, KVN_PLAN_ABORTED);
    agent.End();
    result = KVN_PLAN_ABANDONED;
  }
  // The count is reset on both paths, so the steps after a jump start from zero failures.
  agent.failureCount = 0;
  return result;
}

} // namespace

unsigned char ExecuteNextStep(Agent& agent, const ExecutionStyle& style, void* param,
                              Agent** population, unsigned short count, ItemScores*** items,
                              unsigned short* itemCounts) {
  const ObservedAgent observed(agent.GetID());
  // Verbal output and the last thought are cleared first, so both reflect this turn only.
  ClearVerbalOutput();
  ClearLastThought();
  // NO_TARGET remains the result whenever aiming fails, because the step is then never executed.
  unsigned char result = KVN_NO_TARGET;
  // The target-search population is built once, from the first call that supplies a population
  // while none exists yet.
  if (style.buildsTacPopulation && !TacAssumptionPopulation().Exists() && population)
    SetDynamicTACAssumptionPopulation(population, count, items, itemCounts);
  const PlanSeen plan = Observing() ? SeePlan(agent) : PlanSeen{};
  // A goal id of 0 means the agent has no plan at all.
  if (agent.goal.id == 0)
    return Reported(agent, plan, nullptr, KVN_NOT_EXECUTABLE, KVN_STEP_NO_PLAN, KVN_NOT_EXECUTABLE);

  _ActionNode* next = agent.GetNextAction();
  agent.currentAction = next ? &next->action : nullptr;
  Slots().strategyOwner = nullptr;
  // A plan with no next step has run to its end, and this counts as accomplished.
  if (!next) {
    ReportPlanEnded(agent, KVN_PLAN_ACCOMPLISHED);
    agent.End();
    return Reported(agent, plan, nullptr, KVN_NOT_EXECUTABLE, KVN_STEP_PLAN_FINISHED,
                    KVN_NOT_EXECUTABLE);
  }
  if (!agent.IsStrategyStillRelevant(population, count, items, itemCounts)) {
    ReportPlanEnded(agent, KVN_PLAN_NO_LONGER_RELEVANT);
    agent.End();
    return Reported(agent, plan, nullptr, KVN_NOT_EXECUTABLE, KVN_STEP_PLAN_IRRELEVANT,
                    KVN_NOT_EXECUTABLE);
  }

  // The host's function may call back into the engine and change this plan,
  // so what the rest of the turn needs is taken from a copy of the step.
  if (Observing()) TheObservation().unaimedStep = nullptr;
  // A nonzero return means a target was assigned. The step is copied after aiming, so the copy
  // holds the chosen objective and item.
  const bool aimed = agent.AssignTargetForNextAction(population, count, items, itemCounts) != 0;
  Action step(next->action);
  if (aimed) {
    // Counting the bystanders asks every being about the agent: done only
    // for a step whose checks read the count.
    const signed char meanness =
        ReadsMeannessAdjustment(step) ? agent.CalcNeutralSideMeanness(population, count, &step) : 0;
    // The refusal record is cleared here, so a refusal reported later can only come from this
    // execution.
    if (Observing()) TheObservation().refusedStep = nullptr;
    // The qualified call reaches the Strategy version; calling Agent::ExecuteNextAction here would
    // loop straight back into ExecuteNextStep.
    result = agent.Strategy::ExecuteNextAction(param, agent.trueStats, meanness);
    ReportVerbalOutput();
  }
  const KvnStepNote note = result == KVN_NOT_EXECUTABLE ? KVN_STEP_NOT_CARRIED_OUT : KVN_STEP_TAKEN;
  signed char difficulty, wickedness, anarchy, attitudeChange;
  step.GetActualScores(difficulty, wickedness, anarchy, attitudeChange);

  // Every result other than executed or not executable counts as a failure, including a missing
  // target and a refusal. A conditional step's failure is never counted, because it only tests a
  // condition.
  if (result != KVN_EXECUTED && result != KVN_NOT_EXECUTABLE &&
      step.failureGoto != KVN_CONDITIONAL_STEP) {
    ++agent.failureCount;
    if (Settings().historyUse) RegisterFailedStep(agent, step);
  }
  // In solo action mode no one witnesses anything.
  if (style.witnessesReact && Executed(result) && !Settings().soloActionMode)
    LetWitnessesReact(agent, step, population, count);
  if (result == KVN_EXECUTED) {
    agent.failureCount = 0;
    agent.gotoCount = 0;
    // A conditional step that succeeds ends its plan with the condition met. Alignment still
    // drifts afterwards.
    if (step.failureGoto == KVN_CONDITIONAL_STEP) {
      ReportPlanEnded(agent, KVN_PLAN_CONDITION_MET);
      agent.End();
    }
    agent.core.wickedness =
        Drifted(agent.core.wickedness, wickedness, style.driftsOnlyTowardExtremes);
    agent.core.anarchy = Drifted(agent.core.anarchy, anarchy, style.driftsOnlyTowardExtremes);
  }
  // With maxFailures 3, the third counted failure in a row leads to a failure jump or to
  // abandoning the plan.
  if (agent.failureCount < Settings().maxFailures)
    return Reported(agent, plan, &step, result, note, result);
  return Reported(agent, plan, &step, AfterTooManyFailures(agent, style, plan, step, result), note,
                  result);
}

} // namespace kvn

unsigned char Agent::ExecuteNextAction(void* param, Agent** population, unsigned short count,
                                       ItemScores*** items, unsigned short* itemCounts) {
  // The default style builds the population, lets witnesses react, drifts only toward extremes and
  // uses the standard thoughts.
  return kvn::ExecuteNextStep(*this, kvn::ExecutionStyle{}, param, population, count, items,
                              itemCounts);
}

int Agent::IsStrategyStillRelevant(Agent**, unsigned short, ItemScores***, unsigned short*) {
  using namespace kvn;
  // A plan without an objective is never relevant.
  if (!objective) return 0;
  const ObservedPurpose purpose(KVN_PURPOSE_RELEVANCE);
  // A one-action plan skips the goal test and is judged only on its item, if it has one.
  if (goal.id != KVN_ONE_ACTION_PLAN_GOAL) {
    _GoalDefNode* definition = GetGoalNode(goal.id);
    if (!definition) return 0;
    // The objective is tested through a copy, so filling in the agent's attitude toward it and its
    // attitude toward the agent leaves the real being untouched. The goal test runs only for a
    // plan with no item; a plan after an item stays relevant only while the objective still owns
    // that item.
    _Core copy = *objective;
    copy.initialAttitude = AttitudeTo(*objective);
    copy.attitudeChangeUnit = GetAttitude(GetID(), objective->attitudes, KVN_VIEW_VALUE1);
    if (!objItem && !VerifyCriteria(definition, &copy, nullptr, 0)) return 0;
  }
  if (objItem) return objItem->ownerId == objective->id ? 1 : 0;
  return 1;
}

signed char Agent::CalcNeutralSideMeanness(Agent** population, unsigned short count,
                                           Action* action) {
  using namespace kvn;
  // The result is zero without a population, without an action, in solo mode, or when the action
  // has no objective or initiator.
  if (!population || !action || Settings().soloActionMode) return 0;
  if (!action->objective || !action->initiator) return 0;
  const unsigned short initiatorId = action->initiator->id;
  unsigned char sum = 0;
  VisitReadingAhead(population, count, initiatorId, 0, [&](const Agent* being, unsigned short) {
    if (!being || &being->core == action->objective || &being->core == action->initiator)
      return true;
    // Beings whose attitude toward the initiator is at least 1 are left out, as are the objective
    // and the initiator themselves.
    if (GetAttitude(initiatorId, being->core.attitudes, attitudeView) >= 1) return true;
    // The trueStats flag chooses between a being's real meanness and the meanness others see in
    // it.
    const signed char meanness =
        (trueStats & KVN_TRUE_MEANNESS) ? being->core.meanness : being->core.seemedMeanness;
    // The sum is kept in an unsigned char, so it wraps modulo 256 before it is read back as a
    // signed char.
    sum = static_cast<unsigned char>(sum + meanness);
    return true;
  });
  return static_cast<signed char>(sum);
}
