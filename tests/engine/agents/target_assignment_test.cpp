/*
 * Checks how an agent aims a plan's steps at targets. A step without criteria takes the plan's
 * initiator, objective and item; a reference TAC copies another step's targets; and a criterion
 * searches a population of beings. The fixture loads two criteria, one with a wickedness range of
 * 50 to 100. After each assignment the working slots and probeOnly must be cleared, and TearDown
 * restores any settings a test changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "agents/tac_population.h"
#include "agents/working_slots.h"
#include "foundation/settings.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

// Criterion ids: kWicked adds a wickedness bound in SetUp, kAnyone has none.
constexpr unsigned char kAnyone = 20;
constexpr unsigned char kWicked = 21;

// All six user bounds get the same value, so the two criteria differ only in wickedness.
db::GoalRecord Criterion(unsigned char id) {
  db::GoalRecord r = UnboundGoal(id, 0);
  for (short* user : {&r.LUSER1, &r.HUSER1, &r.LUSER2, &r.HUSER2, &r.LUSER3, &r.HUSER3})
    *user = -32766;
  return r;
}

// Verbal step whose TAC and reference TAC are written straight into its fields.
Action Step(unsigned short id, unsigned char tac = 0, unsigned char refTac = 0) {
  Action step;
  step.Init(atVerbal, 0, 10, 10, 0, 0, 0, id, -100, 100, nullptr);
  step.targetAssignmentCriteria = tac;
  step.refTAC = refTac;
  return step;
}

// The agent and three others; only `wicked` meets the wickedness criterion.
class TargetAssignmentTest : public DefinitionsTest {
protected:
  void SetUp() override {
    saved = Settings();
    db::GoalRecord wicked = Criterion(kWicked);
    wicked.LWICKEDNESS = 50;
    wicked.HWICKEDNESS = 100;
    DefinitionSet set;
    set.goals = {Criterion(kAnyone), wicked};
    ASSERT_EQ(set.Load(), 1);
    // 70 lies inside 50 to 100; tests set it to 0 to leave kWicked without a match.
    this->wicked.core.wickedness = 70;
    // The agent's plan supplies the default targets: goal 5, this objective and this item.
    agent.SetGoal(Goal{5, 1, 0});
    agent.SetObjective(&objective.core);
    agent.SetObjItem(&item);
  }
  void TearDown() override {
    // Settings, slots and the agent's plan are reset so no state reaches the next test.
    Settings() = saved;
    Slots().Clear();
    agent.End();
    DefinitionsTest::TearDown();
  }
  int Assign(Action& action, Strategy* owner = nullptr) {
    return agent.AssignTargetsForAction(&action, population, 4, nullptr, nullptr, owner);
  }
  void ExpectSlotsClear() {
    EXPECT_EQ(Slots().strategyOwner, nullptr);
    EXPECT_EQ(Slots().referenceCore, nullptr);
    EXPECT_EQ(agent.probeOnly, 0);
  }

  EngineSettings saved;
  Agent agent, objective, bystander, wicked;
  Agent* population[4] = {&agent, &objective, &bystander, &wicked};
  ItemScores item{};
};

TEST_F(TargetAssignmentTest, WithoutCriteriaAStepTakesThePlanTargets) {
  Action step = Step(7);
  EXPECT_EQ(Assign(step), 1);
  EXPECT_EQ(step.initiator, &agent.core);
  EXPECT_EQ(step.objective, &objective.core);
  EXPECT_EQ(step.objItem, &item);
  // Assignment also makes the step the agent's current action.
  EXPECT_EQ(agent.currentAction, &step);
  ExpectSlotsClear();

  Strategy owner;
  owner.SetGoal(Goal{6, 1, 0});
  owner.SetObjective(&bystander.core);
  // With an owner and a reference core, the reference core acts on the owner's objective; the
  // owner has no item, so none is set.
  Slots().referenceCore = &wicked.core;
  Action other = Step(7);
  EXPECT_EQ(Assign(other, &owner), 1);
  EXPECT_EQ(other.initiator, &wicked.core) << "the reference core acts";
  EXPECT_EQ(other.objective, &bystander.core) << "the owner's objective";
  EXPECT_EQ(other.objItem, nullptr);
  EXPECT_EQ(Slots().strategyOwner, nullptr);
}

TEST_F(TargetAssignmentTest, AReferenceTacReusesTheTargetsOfAnotherStep) {
  ItemScores stepItem{};
  Action first = Step(7);
  first.InitTargets(&agent.core, &bystander.core, &stepItem);
  Action said = Step(8);
  said.InitTargets(&bystander.core, &wicked.core, nullptr);
  first.SetReported2(&said);
  agent.AppendAction(&first);
  struct Case {
    unsigned char refTac;
    _Core* objective;
    ItemScores* item;
  };
  // References that lead nowhere fall back to the plan's objective and item.
  const std::vector<Case> cases = {
      {1, &bystander.core, &stepItem}, // step 1
      {0x83, &wicked.core, nullptr},   // step 1, second reported action
      {0x82, &objective.core, &item},  // step 1 has no first reported action
      {9, &objective.core, &item},     // no such step
  };
  for (const Case& c : cases) {
    // Unary plus prints the byte as a number in the trace.
    SCOPED_TRACE(+c.refTac);
    Action step = Step(7, 0, c.refTac);
    EXPECT_EQ(Assign(step), 1);
    EXPECT_EQ(step.objective, c.objective);
    EXPECT_EQ(step.objItem, c.item);
  }
}

TEST_F(TargetAssignmentTest, AStepOfAOneActionPlanKeepsItsTargetsAndGetsAnInitiator) {
  // Goal 255 marks a one-action plan: its step keeps its own objective, and its criterion is not
  // searched.
  agent.SetGoal(Goal{255, 5, 0});
  Action step = Step(7, kWicked);
  step.InitTargets(nullptr, &bystander.core, nullptr);
  Slots().referenceCore = &wicked.core;
  EXPECT_EQ(Assign(step), 1);
  EXPECT_EQ(step.initiator, &wicked.core);
  EXPECT_EQ(step.objective, &bystander.core);
  EXPECT_EQ(Slots().strategyOwner, nullptr);
  EXPECT_EQ(agent.probeOnly, 0);
}

TEST_F(TargetAssignmentTest, CriteriaSearchThePopulationAndRememberTheMatch) {
  Action step = Step(7, kWicked);
  EXPECT_EQ(Assign(step), 1);
  EXPECT_EQ(step.objective, &wicked.core);
  // The match's population index, 3, stays in the slots; a failed search writes 0xFFFF.
  EXPECT_EQ(Slots().lastMatchIndex, 3);
  ExpectSlotsClear();

  wicked.core.wickedness = 0;
  Action none = Step(7, kWicked);
  EXPECT_EQ(Assign(none), 0);
  EXPECT_EQ(Slots().lastMatchIndex, 0xFFFF);
  // A null population or a count of 0 finds nothing, and a null action is refused with error code
  // -1.
  EXPECT_EQ(agent.AssignTargetsForAction(&step, nullptr, 4, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(agent.AssignTargetsForAction(&step, population, 0, nullptr, nullptr, nullptr), 0);
  ExpectSlotsClear();
  EXPECT_EQ(agent.AssignTargetsForAction(nullptr, population, 4, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
}

// A step the agent is too dull for is found no target, unless it is the
// "<initiator>" entry, which is aimed without the possibility test.
TEST_F(TargetAssignmentTest, InitiatorStepsAreAimedWithoutProbing) {
  // Intelligence 10 is below the step's 50, so the probe fails for step 7; id 0 skips the probe
  // and still gets the plan's objective.
  agent.core.intelligence = 10;
  Action dull = Step(7, kAnyone);
  dull.minIntelligence = 50;
  EXPECT_EQ(Assign(dull), 0);
  Action initiator = Step(0, kAnyone);
  initiator.minIntelligence = 50;
  EXPECT_EQ(Assign(initiator), 1);
  EXPECT_EQ(initiator.objective, &objective.core);
  EXPECT_EQ(agent.probeOnly, 0);
}

TEST_F(TargetAssignmentTest, TheNextStepAndItsReportedActionsAreAimedTogether) {
  // With no plan there is no next step: the result is 0 and error code -2.
  EXPECT_EQ(agent.AssignTargetForNextAction(population, 4, nullptr, nullptr), 0);
  EXPECT_EQ(LastKVErrorCode(), -2);

  // "Ask the objective to make the wicked one give the item": the second
  // reported action names who acts in the first.
  Action request = Step(7);
  Action give = Step(8);
  Action who = Step(0, kWicked);
  request.SetReported1(&give);
  request.SetReported2(&who);
  agent.AppendAction(&request);
  // The step gets the plan's objective, and the second reported action finds wicked by criterion.
  // The first reported action is then done by wicked to the plan's objective.
  EXPECT_EQ(agent.AssignTargetForNextAction(population, 4, nullptr, nullptr), 1);
  Action& step = agent.GetNextAction()->action;
  EXPECT_EQ(step.objective, &objective.core);
  EXPECT_EQ(step.reported2->objective, &wicked.core);
  EXPECT_EQ(step.reported1->initiator, &wicked.core);
  EXPECT_EQ(step.reported1->objective, &objective.core);
  ExpectSlotsClear();

  // Any other second reported action is spoken by the step's objective.
  step.reported2->id = 9;
  step.reported2->initiator = nullptr;
  step.reported1->initiator = nullptr;
  EXPECT_EQ(agent.AssignTargetForNextAction(population, 4, nullptr, nullptr), 1);
  EXPECT_EQ(step.reported2->initiator, &objective.core);
  EXPECT_EQ(step.reported1->initiator, &agent.core);

  wicked.core.wickedness = 0;
  EXPECT_EQ(agent.AssignTargetForNextAction(population, 4, nullptr, nullptr), 0)
      << "the second reported action finds nobody";
}

TEST_F(TargetAssignmentTest, SoloAssumptionPrimesEveryStepAtThePlanObjective) {
  // Solo assumption aims every step from the agent at the plan objective without searching, even
  // steps with a criterion; their reported actions are spoken by that objective.
  Settings().soloAssumptionMode = 1;
  Strategy candidate(Goal{5, 3, 0}, 1);
  candidate.SetObjective(&bystander.core);
  Action request = Step(7, kWicked);
  Action give = Step(8, kWicked);
  request.SetReported1(&give);
  request.SetReported2(&give);
  candidate.AppendAction(&request);
  candidate.AppendAction(&give);
  EXPECT_EQ(agent.PrimeAllActionTargets(&candidate), 1);
  for (_ActionNode* node = candidate.actionList; node; node = node->next) {
    EXPECT_EQ(node->action.initiator, &agent.core);
    EXPECT_EQ(node->action.objective, &bystander.core);
  }
  Action& first = candidate.actionList->action;
  EXPECT_EQ(first.reported1->initiator, &bystander.core);
  EXPECT_EQ(first.reported2->initiator, &bystander.core);
  candidate.End();
}

TEST_F(TargetAssignmentTest, WithoutSoloAssumptionStepsSearchTheTacPopulation) {
  Settings().soloAssumptionMode = 0;
  Strategy candidate(Goal{5, 3, 0}, 1);
  candidate.SetObjective(&bystander.core);
  Action threaten = Step(7, kWicked);
  // follow refers to step 1 of the candidate itself, not of the agent's plan.
  Action follow = Step(8, 0, 1);
  candidate.AppendAction(&threaten);
  candidate.AppendAction(&follow);
  EXPECT_EQ(agent.PrimeAllActionTargets(&candidate), 0) << "no population to search";

  // A population without item tables.
  SetDynamicTACAssumptionPopulation(population, 4, nullptr, nullptr);
  EXPECT_EQ(agent.PrimeAllActionTargets(&candidate), 1);
  EXPECT_EQ(candidate.actionList->action.objective, &wicked.core);
  EXPECT_EQ(candidate.actionList->next->action.objective, &wicked.core)
      << "the candidate plan's own step 1";
  ExpectSlotsClear();

  wicked.core.wickedness = 0;
  // A failed search still leaves the slots cleared.
  EXPECT_EQ(agent.PrimeAllActionTargets(&candidate), 0);
  ExpectSlotsClear();
  candidate.End();
  // The fixture does not free the population, so this test does.
  FreeDynamicTACAssumptionPopulation();
}

} // namespace
} // namespace kvn::test
