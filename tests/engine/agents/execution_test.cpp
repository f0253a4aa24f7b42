/*
 * Runs Agent::ExecuteNextAction over small plans of verbal steps against a population of agent,
 * objective and bystander, with a Script as host data deciding whether each step's action function
 * succeeds. SetUp saves the settings and loads two goals, one with no bounds and one that needs
 * wickedness 50..100. TearDown restores the settings and clears the history, the TAC population,
 * the working slots and the agent's plan before the base teardown. Each test adopts a plan with
 * Adopt and then calls Run repeatedly. It checks the return code, the last thought, the failure
 * and jump counters, history events and how scores drift.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "agents/tac_population.h"
#include "agents/working_slots.h"
#include "events/history.h"
#include "foundation/settings.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

// kWickedObjective's goal is bounded to wickedness 50..100 in SetUp; kOpenGoal's goal has no
// bounds, so it holds for any objective.
constexpr unsigned char kOpenGoal = 10;
constexpr unsigned char kWickedObjective = 11;
// Both thoughts are compared exactly with GetLastThought, trailing space included.
constexpr char kJumpThought[] = "I can't do it like that. I must act another way... ";
constexpr char kAbandonThought[] =
    "I'll never be able to complete this plan. I better forget about it... ";

// The user pairs are set to -32766, below the -32000 limit under which a user bound counts as
// unset, so the goal adds no user bound.
db::GoalRecord Goal(unsigned char id, unsigned char importance = 5) {
  db::GoalRecord r = UnboundGoal(id, importance);
  for (short* user : {&r.LUSER1, &r.HUSER1, &r.LUSER2, &r.HUSER2, &r.LUSER3, &r.HUSER3})
    *user = -32766;
  return r;
}

// The host's answers, one per call of an action function (success when none
// is left); the host data handed to ExecuteNextAction points at it.
struct Script {
  std::vector<int> answers;
  std::size_t calls = 0;
};

// Answers are consumed by call index; past the end every call succeeds. For example, answers {0,
// 0} make calls 0 and 1 fail and call 2 return 1.
int Scripted(void* param) {
  auto* script = static_cast<Script*>(param);
  const std::size_t call = script->calls++;
  return call < script->answers.size() ? script->answers[call] : 1;
}

// A failureGoto of 0 gives plain failure counting; the tests use 1 to jump back to step 1, 255 for
// a conditional step, and an order past the plan's end to force abandonment.
Action Step(unsigned short id, unsigned char failureGoto = 0, ActionFn fn = Scripted) {
  Action step;
  step.Init(atVerbal, 0, 0, 0, 0, 0, 0, id, -100, 100, fn);
  step.failureGoto = failureGoto;
  return step;
}

class AgentExecutionTest : public DefinitionsTest {
protected:
  // The settings are copied first so that tests may change Settings() freely; TearDown writes the
  // copy back.
  void SetUp() override {
    saved = Settings();
    db::GoalRecord wicked = Goal(kWickedObjective);
    wicked.LWICKEDNESS = 50;
    wicked.HWICKEDNESS = 100;
    DefinitionSet set;
    set.goals = {Goal(kOpenGoal), wicked};
    ASSERT_EQ(set.Load(), 1);
  }
  void TearDown() override {
    Settings() = saved;
    History().Clear();
    FreeDynamicTACAssumptionPopulation();
    Slots().Clear();
    agent.End();
    DefinitionsTest::TearDown();
  }

  // End runs first so a test can adopt a second plan on the same agent; failureCount survives it,
  // as the refusal test shows.
  void Adopt(std::vector<Action> steps, unsigned short goalId = kOpenGoal) {
    agent.End();
    agent.SetGoal(::Goal{goalId, 5, 0});
    // The abandonment event in history is registered under this 42 (see the three-failures test).
    agent.id = 42;
    agent.SetObjective(&objective.core);
    for (Action& step : steps) agent.AppendAction(&step);
  }
  // Only the population and the Script are passed; Scripted receives &script as its parameter.
  unsigned char Run() { return agent.ExecuteNextAction(&script, population, 3, nullptr, nullptr); }
  std::string Thought() { return GetLastThought(); }

  EngineSettings saved;
  Agent agent, objective, bystander;
  // Index 0 is the actor and index 1 its objective; the bystander witnesses.
  Agent* population[3] = {&agent, &objective, &bystander};
  Script script;
};

TEST_F(AgentExecutionTest, AnAgentWithoutAPlanHasNothingToDoAndNoThought) {
  // The output is pre-filled so the test shows that even a planless call empties it.
  std::strcpy(GetVerbalOutput(), "left over");
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Thought(), "");
  EXPECT_STREQ(GetVerbalOutput(), "");
  // The TAC population is built from the population arguments even when there is nothing to do.
  EXPECT_TRUE(TacAssumptionPopulation().Exists()) << "built from the arguments";
  EXPECT_EQ(TacAssumptionPopulation().count, 3);
}

TEST_F(AgentExecutionTest, StepsRunInOrderUntilThePlanRunsOut) {
  Adopt({Step(7), Step(8)});
  // A stale strategy owner is planted to show that executing a step resets it to null.
  Slots().strategyOwner = &bystander;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Slots().strategyOwner, nullptr);
  EXPECT_EQ(objective.core.lastReceivedActionId, 7);
  EXPECT_EQ(objective.core.lastInitiator, &agent.core);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(objective.core.lastReceivedActionId, 8);
  // Once both steps are done the plan runs out, so 2 is returned and the goal is dropped.
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(agent.goal.id, 0);
  EXPECT_EQ(script.calls, 2u);
}

TEST_F(AgentExecutionTest, ThreeFailuresInARowAbandonThePlan) {
  Settings().maxFailures = 3;
  Adopt({Step(7)});
  script.answers = {0, 0, 0};
  // The first two failures return 1 with no thought; the third reaches maxFailures and returns 19.
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Thought(), "");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(agent.failureCount, 2);
  EXPECT_EQ(Run(), 19);
  EXPECT_EQ(Thought(), kAbandonThought);
  EXPECT_EQ(agent.goal.id, 0);
  EXPECT_EQ(agent.failureCount, 0);
  EXPECT_EQ(script.calls, 3u);
  EventsRegistry& history = History();
  // The failed step id 7 and the abandoned plan 42 are both recorded against the objective, with
  // kinds 1 and 2.
  EXPECT_TRUE(history.IsEventRegistered(agent.GetID(), 7, objective.GetID(), 0, 1));
  EXPECT_TRUE(history.IsEventRegistered(agent.GetID(), 42, objective.GetID(), 0, 2));
  EXPECT_EQ(Run(), 2);
}

TEST_F(AgentExecutionTest, WithoutHistoryFailuresCountButAreNotRemembered) {
  Settings().maxFailures = 2;
  // With historyUse 0, failures still abandon the plan after maxFailures, but no initiator log is
  // created.
  Settings().historyUse = 0;
  Adopt({Step(7)});
  script.answers = {0, 0};
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Run(), 19);
  EXPECT_EQ(History().GetInitiatorLog(agent.GetID()), nullptr);
}

// Step 2 jumps back to step 1, and so does step 1 itself: every third failure
// is a jump until the jumps are used up.
TEST_F(AgentExecutionTest, RepeatedFailuresJumpUntilTheJumpsAreUsedUp) {
  Settings().maxFailures = 3;
  Adopt({Step(7, 1), Step(8, 1)});
  script.answers.assign(13, 0);
  // Step 1 succeeds once, so the first jump comes from step 2. Each later round fails step 1 three
  // times: 1 + 3 x 3 + 3 = 13 failing answers.
  script.answers[0] = 1;
  EXPECT_EQ(Run(), 0);
  for (int jump = 1; jump <= 3; ++jump) {
    SCOPED_TRACE(jump);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Thought(), "");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Thought(), kJumpThought);
    EXPECT_EQ(agent.GetNextActionOrder(), 1);
    EXPECT_EQ(agent.gotoCount, jump);
    EXPECT_EQ(agent.failureCount, 0);
  }
  // After the third jump, three more failures no longer jump but abandon the plan.
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Run(), 19);
  EXPECT_EQ(Thought(), kAbandonThought);
}

TEST_F(AgentExecutionTest, AJumpToAMissingStepAbandonsThePlan) {
  Settings().maxFailures = 1;
  // Order 5 does not exist in a one-step plan, so the first failure abandons instead of jumping.
  Adopt({Step(7, 5)});
  script.answers = {0};
  EXPECT_EQ(Run(), 19);
  EXPECT_EQ(Thought(), kAbandonThought);
}

TEST_F(AgentExecutionTest, WithMaximumFailuresZeroEveryStepAbandonsThePlan) {
  // maxFailures 0 abandons the plan after any step, even one whose function succeeded.
  Settings().maxFailures = 0;
  Adopt({Step(7), Step(8)});
  EXPECT_EQ(Run(), 19);
  EXPECT_EQ(script.calls, 1u) << "the step itself was carried out";
  EXPECT_EQ(agent.goal.id, 0);
}

TEST_F(AgentExecutionTest, AStepThatCannotBeExecutedIsNoFailure) {
  Settings().maxFailures = 1;
  // A step with no action function returns 2 without counting a failure and keeps the goal; step 8
  // is not reached.
  Adopt({Step(7, 0, nullptr), Step(8)});
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(agent.failureCount, 0);
  EXPECT_EQ(agent.goal.id, kOpenGoal);
}

TEST_F(AgentExecutionTest, RefusalsAndMissingTargetsCountAsFailures) {
  Settings().maxFailures = 5;
  Action dull = Step(7);
  dull.minIntelligence = 50;
  Action search = Step(8);
  search.targetAssignmentCriteria = kWickedObjective;
  Adopt({dull});
  // The agent's intelligence is below minIntelligence 50, so the step is refused with 8 and
  // counted as a failure.
  EXPECT_EQ(Run(), 8);
  EXPECT_EQ(agent.failureCount, 1);
  Adopt({search});
  // Nobody in the population meets the wicked goal, so no target is found (3); the function is
  // never called for either step.
  EXPECT_EQ(Run(), 3);
  EXPECT_EQ(agent.failureCount, 2);
  EXPECT_EQ(script.calls, 0u);
}

TEST_F(AgentExecutionTest, AConditionalStepIsSkippedOnFailureAndEndsThePlanOnSuccess) {
  Settings().maxFailures = 1;
  Adopt({Step(7, 255), Step(8, 255), Step(9)});
  script.answers = {0, 1};
  // Step 1 fails but, being conditional, is skipped without counting a failure; the next order is
  // 2.
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(agent.failureCount, 0);
  EXPECT_EQ(agent.GetNextActionOrder(), 2);
  // Step 2 succeeds and, being conditional, ends the plan although step 3 remains.
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(agent.goal.id, 0);
  EXPECT_EQ(Run(), 2);
}

TEST_F(AgentExecutionTest, SuccessDriftsTheAlignmentTowardMoreExtremeSteps) {
  struct Case {
    signed char own, basic, attitude, expected;
  };
  // The actual wickedness is 0.7 x basic + the attitude toward the objective.
  for (const Case& c : {Case{20, 100, 10, 32}, Case{20, 10, 10, 20}, Case{-21, -100, -10, -32},
                        Case{21, 100, 10, 32}}) {
    SCOPED_TRACE(testing::Message() << +c.own << " after " << +c.basic);
    Action step = Step(7);
    step.InitScores(atVerbal, 0, c.basic, 0, 0, 0, 0, -100, 100);
    step.forced = 1;
    Adopt({step});
    agent.core.wickedness = c.own;
    agent.originalCore.wickedness = c.own;
    agent.SetAttitudeTo(objective.GetID(), c.attitude, 2);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(agent.core.wickedness, c.expected);
    // Only core drifts; originalCore keeps its value.
    EXPECT_EQ(agent.originalCore.wickedness, c.own);
  }
  Action lawless = Step(7);
  lawless.InitScores(atVerbal, 0, 0, -50, 0, 0, 0, -100, 100);
  lawless.forced = 1;
  Adopt({lawless});
  agent.core.anarchy = -10;
  EXPECT_EQ(Run(), 0);
  // 0.7 x -50 = -35 with no attitude term, and -10 + (-35 + 10)/5 = -15.
  EXPECT_EQ(agent.core.anarchy, -15) << "actual anarchy -35";
}

TEST_F(AgentExecutionTest, AnItemPlanLapsesWhenTheItemChangesOwner) {
  ItemScores ring{};
  ring.id = 3;
  ring.ownerId = objective.GetID();
  Adopt({Step(7), Step(8)});
  agent.SetObjItem(&ring);
  EXPECT_EQ(Run(), 0);
  // Once the item's owner is no longer the objective, the item plan lapses before step 8 runs.
  ring.ownerId = bystander.GetID();
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(agent.goal.id, 0);
  EXPECT_EQ(script.calls, 1u);
}

TEST_F(AgentExecutionTest, APlanLapsesWhenItsGoalNoLongerHolds) {
  objective.core.wickedness = 70;
  Adopt({Step(7), Step(8)}, kWickedObjective);
  EXPECT_EQ(Run(), 0);
  // The goal's wickedness bound is rechecked against the objective on each call; at 0 the plan
  // lapses.
  objective.core.wickedness = 0;
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(agent.goal.id, 0);
  // Goal 99 was never loaded.
  Adopt({Step(7)}, 99);
  EXPECT_EQ(Run(), 2) << "the goal is gone";
}

TEST_F(AgentExecutionTest, AOneActionPlanStaysRelevantWhileItHasAnObjective) {
  Action step = Step(7);
  step.InitTargets(nullptr, &bystander.core, nullptr);
  // Goal 255 is not loaded. Such a plan stays relevant while it has an objective, and the step
  // still goes to its own objective, the bystander.
  Adopt({step}, 255);
  EXPECT_EQ(agent.IsStrategyStillRelevant(nullptr, 0, nullptr, nullptr), 1);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(bystander.core.lastReceivedActionId, 7) << "the step kept its own objective";
  Adopt({Step(7)}, 255);
  agent.SetObjective(nullptr);
  EXPECT_EQ(agent.IsStrategyStillRelevant(nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Run(), 2);
}

TEST_F(AgentExecutionTest, NeutralSideMeannessSumsBystandersNotOnTheActorsSideIn8Bits) {
  Settings().soloActionMode = 0;
  Agent third, friendly, fourth;
  // The nullptr entry is skipped. friendly holds attitude 1 toward the agent and is left out;
  // bystander at 0, third and fourth count: 3 x 60 = 180, which wraps to -76 in a signed byte.
  Agent* crowd[7] = {&agent, &objective, &bystander, &third, nullptr, &friendly, &fourth};
  for (Agent* being : {&objective, &bystander, &third, &friendly, &fourth}) {
    being->core.meanness = 60;
    being->core.seemedMeanness = 5;
  }
  agent.core.meanness = 60;
  bystander.SetAttitudeTo(agent.GetID(), 0, 2);
  friendly.SetAttitudeTo(agent.GetID(), 1, 2);
  Action step = Step(7);
  step.InitTargets(&agent.core, &objective.core, nullptr);
  EXPECT_EQ(agent.CalcNeutralSideMeanness(crowd, 7, &step), -76);
  // Clearing the lowest bit of trueStats makes the sum use seemedMeanness: 3 x 5 = 15.
  agent.trueStats = 0x7E;
  EXPECT_EQ(agent.CalcNeutralSideMeanness(crowd, 7, &step), 15) << "seemed meanness";
  agent.trueStats = 0x7F;

  // Solo mode, a null crowd, a null step and a step with no objective each give 0.
  Settings().soloActionMode = 1;
  EXPECT_EQ(agent.CalcNeutralSideMeanness(crowd, 7, &step), 0);
  Settings().soloActionMode = 0;
  EXPECT_EQ(agent.CalcNeutralSideMeanness(nullptr, 6, &step), 0);
  EXPECT_EQ(agent.CalcNeutralSideMeanness(crowd, 7, nullptr), 0);
  step.objective = nullptr;
  EXPECT_EQ(agent.CalcNeutralSideMeanness(crowd, 7, &step), 0);
}

// A clever agent does not attack a meaner objective, unless the crowd that
// does not side with it makes up the difference.
TEST_F(AgentExecutionTest, TheNeutralSideMeannessReachesTheStepsChecks) {
  Settings().soloActionMode = 0;
  Action attack = Step(7);
  attack.InitScores(atVital, 0, 0, 0, 0, 0, -10, -100, 100);
  agent.core.intelligence = 40;
  objective.core.meanness = 10;
  Adopt({attack});
  // A count of 2 passes only agent and objective, so there is no neutral crowd and the attack is
  // refused with 13.
  EXPECT_EQ(agent.ExecuteNextAction(&script, population, 2, nullptr, nullptr), 13);
  Agent second, third;
  Agent* crowd[5] = {&agent, &objective, &bystander, &second, &third};
  for (Agent* being : {&bystander, &second, &third}) being->core.meanness = 60;
  Adopt({attack});
  // The same attack goes ahead once three bystanders of meanness 60 are in the crowd.
  EXPECT_EQ(agent.ExecuteNextAction(&script, crowd, 5, nullptr, nullptr), 0);
}

TEST_F(AgentExecutionTest, InSoloActionModeNobodyWitnesses) {
  // In solo mode the bystander's attitude toward the agent stays at 20 even though it cares about
  // the objective.
  Settings().soloActionMode = 1;
  Action insult = Step(7);
  insult.InitScores(atVerbal, 0, 0, 0, 0, 0, -10, -100, 100);
  bystander.SetAttitudeTo(objective.GetID(), 50, 2);
  bystander.SetAttitudeTo(agent.GetID(), 20, 2);
  Adopt({insult});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(bystander.AttitudeTo(agent.GetID()), 20);
}

TEST_F(AgentExecutionTest, WitnessesWhoCareAboutTheObjectiveJudgeTheAgent) {
  Settings().soloActionMode = 0;
  Action insult = Step(7);
  insult.InitScores(atVerbal, 0, 0, 0, 0, 0, -10, -100, 100);
  Agent stranger, indifferent, twin;
  bystander.SetAttitudeTo(objective.GetID(), 50, 2);
  bystander.SetAttitudeTo(agent.GetID(), 20, 2);
  stranger.SetAttitudeTo(objective.GetID(), 50, 2);
  twin.SetAttitudeTo(objective.GetID(), 50, 2);
  // twin is not in the crowd; it only shows the first impression a being forms of the agent.
  twin.CreateNewAttitude(agent.core);
  const signed char firstImpression = twin.AttitudeTo(agent.GetID());
  Agent* crowd[5] = {&agent, &objective, &bystander, &stranger, &indifferent};
  Adopt({insult});
  // Change: attitude change -10 x attitude change unit 10 x 50 / 100.
  EXPECT_EQ(agent.ExecuteNextAction(&script, crowd, 5, nullptr, nullptr), 0);
  EXPECT_EQ(bystander.AttitudeTo(agent.GetID()), 20 - 50);
  EXPECT_EQ(stranger.AttitudeTo(agent.GetID()), firstImpression - 50);
  // indifferent holds no attitude toward the objective, so it forms none toward the agent and
  // AttitudeTo gives -127.
  EXPECT_EQ(indifferent.AttitudeTo(agent.GetID()), -127);

  Action dull = insult;
  dull.minIntelligence = 50;
  Adopt({dull});
  EXPECT_EQ(agent.ExecuteNextAction(&script, crowd, 5, nullptr, nullptr), 8);
  EXPECT_EQ(bystander.AttitudeTo(agent.GetID()), 20 - 50) << "a refused step is not seen";
}

} // namespace
} // namespace kvn::test
