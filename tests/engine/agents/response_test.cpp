/*
 * Tests Agent::CalcResponse, the agent's reaction to something another being did to it. When the
 * agent has no attitude yet, it forms a first impression; then it moves its attitude toward the
 * initiator by the action's attitude change times an anarchy-dependent unit and writes a thought.
 * When the change is large enough, it looks for an answer goal and a strategy to adopt against the
 * initiator. Table cases cover the stored attitude and thought, the answer threshold, goal bounds
 * on both attitudes, sudden doubling and invalid initiators, and none of them may reach the host
 * action.
 */
#include <gtest/gtest.h>

#include <string>

#include "agents/thoughts.h"
#include "kvn.h"
#include "plan_choice_fixture.h"

namespace kvn::test {
namespace {

// Goal id shared by AnswerGoal and the strategies that answer it.
constexpr unsigned char kAnswer = 14;
// Passed to SetAttitudeTo so that both stored values, read at indexes 0 and 1 by GetAttitude, are
// set.
constexpr unsigned char kBothValues = 2;
// Also the value AttitudeTo reports for a being the agent holds no attitude toward, as the last
// test shows.
constexpr signed char kNone = -127;
// Anarchy 3 gives an attitude change unit of 11, anarchy 0 one of 10.
constexpr signed char kUnit10 = 0;
constexpr signed char kUnit11 = 3;

using Response = PlanChoiceTest;

// What `initiator` did to `target`, with the given attitude-change score.
Action DoneTo(Agent& target, Agent& initiator, signed char attitudeChange) {
  Action action(atMechanic, 0, 0, 0, 0, 0, attitudeChange, 3, -100, 100, nullptr);
  // The initiator comes first and the target second; CalcResponse needs an initiator that is not
  // the agent itself.
  action.InitTargets(initiator.GetCoreAddress(), target.GetCoreAddress(), nullptr);
  return action;
}

db::GoalRecord AnswerGoal(short lowAttitude, short highAttitude) {
  // Only the bounds on the agent's own attitude are narrowed; the other bounds keep UnboundGoal's
  // values.
  db::GoalRecord goal = UnboundGoal(kAnswer, 3);
  goal.LATTBYEVAL = lowAttitude;
  goal.HATTBYEVAL = highAttitude;
  return goal;
}

DefinitionSet AnswerDefinitions(const db::GoalRecord& goal) {
  DefinitionSet set;
  // A Deed probes successfully, so an answer depends only on the goal and the size of the change.
  set.actions = {Deed(1, "retort", 1)};
  set.goals = {goal};
  set.strategies = {MakeStrategy(20, "Retort", kAnswer, 1, {Step(1)})};
  return set;
}

struct FeelingCase {
  signed char anarchy;
  signed char attitudeChange;
  signed char attitudeBefore; // kNone: they have not met
  signed char stored;
  const char* thought;
};

class ResponseFeelings : public Response, public ::testing::WithParamInterface<FeelingCase> {};

TEST_P(ResponseFeelings, AttitudeMovesByTheScaledChangeAndTheThoughtSaysHowMuch) {
  const FeelingCase c = GetParam();
  Load(DefinitionSet{});
  Agent agent(0, c.anarchy), initiator;
  if (c.attitudeBefore != kNone)
    agent.SetAttitudeTo(initiator.GetID(), c.attitudeBefore, kBothValues);
  Action deed = DoneTo(agent, initiator, c.attitudeChange);

  // A result of 0 means no answer was adopted; the empty set defines no goal to answer with.
  EXPECT_EQ(agent.CalcResponse(deed), 0);
  EXPECT_EQ(GetAttitude(initiator.GetID(), agent.core.attitudes, 0), c.stored);
  EXPECT_EQ(GetAttitude(initiator.GetID(), agent.core.attitudes, 1), c.stored);
  EXPECT_STREQ(GetLastThought(), c.thought);
  EXPECT_EQ(HostCalls(), 0);
}

// Apart from the -30 row, the thought reports a change only when the attitude moved by more than
// 10. So 0→11 and 40→90 are reported, while 0→10, 40→40 and 95→99 (95 + 20 clipped) are not.
INSTANTIATE_TEST_SUITE_P(
    Table, ResponseFeelings,
    ::testing::Values(
        // 10 x -30 is limited to -200; the evaluation sees -100, the tree keeps -99.
        FeelingCase{kUnit10, -30, kNone, -99,
                    "I won't respond, but my attitude to this person became worse. It is now "
                    "hostile. "},
        FeelingCase{kUnit10, 0, 40, 40, "Currently I feel friendly towards this person. "},
        FeelingCase{kUnit10, 1, 0, 10, "Currently I feel indifferent towards this person. "},
        FeelingCase{kUnit11, 1, 0, 11,
                    "I won't respond, but my attitude to this person improved. It is now "
                    "indifferent. "},
        FeelingCase{kUnit11, -1, 0, -11,
                    "I won't respond, but my attitude to this person became worse. It is now "
                    "indifferent. "},
        FeelingCase{kUnit10, 5, 40, 90,
                    "I won't respond, but my attitude to this person improved. It is now "
                    "loving. "},
        FeelingCase{kUnit10, 2, 95, 99, "Currently I feel loving towards this person. "}));

struct ThresholdCase {
  signed char anarchy;
  int expected;
  const char* thought;
};

class ResponseThreshold : public Response, public ::testing::WithParamInterface<ThresholdCase> {};

// With an answer goal loaded, a change of 10 leaves the agent alone, while 11 adopts Retort.
TEST_P(ResponseThreshold, OnlyAChangeAboveTenLooksForAnAnswer) {
  Load(AnswerDefinitions(AnswerGoal(-100, 100)));
  Agent agent(0, GetParam().anarchy), initiator;
  // Starting from 0 means the scaled change alone decides the difference.
  agent.SetAttitudeTo(initiator.GetID(), 0, kBothValues);
  Action deed = DoneTo(agent, initiator, 1);

  EXPECT_EQ(agent.CalcResponse(deed), GetParam().expected);
  EXPECT_STREQ(GetLastThought(), GetParam().thought);
}

INSTANTIATE_TEST_SUITE_P(
    Differences, ResponseThreshold,
    ::testing::Values(
        ThresholdCase{kUnit10, 0, "Currently I feel indifferent towards this person. "},
        ThresholdCase{kUnit11, 1, "I must respond. I think I'll try Retort on this person."}));

// Which goals answer a blow that leaves the agent hostile (-100).
struct AnswerCase {
  short lowAttitude, highAttitude; // the agent's attitude toward the initiator
  short lowTheirs, highTheirs;     // the initiator's toward the agent; 129: unset
  signed char initiatorsAttitude;  // kNone: the initiator has none
  bool initiatorDead;
  int expected;
};

class ResponseGoals : public Response, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ResponseGoals, GoalMustBoundTheAttitudeAndHoldForTheInitiator) {
  const AnswerCase c = GetParam();
  db::GoalRecord goal = AnswerGoal(c.lowAttitude, c.highAttitude);
  goal.LATT2EVAL = c.lowTheirs;
  goal.HATT2EVAL = c.highTheirs;
  // The dead-initiator row expects no answer, so with this value a dead initiator fails the goal.
  goal.ISDEAD = 0;
  Load(AnswerDefinitions(goal));
  Agent agent, initiator;
  if (c.initiatorsAttitude != kNone)
    initiator.SetAttitudeTo(agent.GetID(), c.initiatorsAttitude, kBothValues);
  if (c.initiatorDead) initiator.Die();
  // A change of -30 drives the agent to hostile, which is the attitude the rows' own bounds are
  // tested against.
  Action deed = DoneTo(agent, initiator, -30);

  EXPECT_EQ(agent.CalcResponse(deed), c.expected);
  // On success, strategy 20 is aimed at the initiator's core; otherwise no goal is held and the
  // plain thought remains.
  if (c.expected) {
    EXPECT_EQ(agent.Strategy::GetID(), 20);
    EXPECT_EQ(agent.GetObjective(), initiator.GetCoreAddress());
  } else {
    EXPECT_EQ(agent.GetGoal().id, 0);
    EXPECT_STREQ(GetLastThought(),
                 "I won't respond, but my attitude to this person became worse. It is now "
                 "hostile. ");
  }
}

// Own bounds outside the hostile attitude, or both left unset, give no answer. An initiator with
// no attitude passes -10..10 but not 50..100, while one at 60 passes 50..100.
INSTANTIATE_TEST_SUITE_P(Table, ResponseGoals,
                         ::testing::Values(AnswerCase{-100, -50, 129, 129, kNone, false, 1},
                                           AnswerCase{50, 100, 129, 129, kNone, false, 0},
                                           AnswerCase{129, 129, 129, 129, kNone, false, 0},
                                           AnswerCase{-100, 100, 50, 100, 60, false, 1},
                                           AnswerCase{-100, 100, 50, 100, kNone, false, 0},
                                           AnswerCase{-100, 100, -10, 10, kNone, false, 1},
                                           AnswerCase{-100, 100, 129, 129, kNone, true, 0}));

TEST_F(Response, AnswerReplacesAMoreImportantPlanWithTheFirstPossibleOne) {
  DefinitionSet set = AnswerDefinitions(AnswerGoal(-100, 100));
  set.actions.push_back(DeedBeyondReach(2, "curse"));
  db::StrategyRecord squad = MakeStrategy(21, "Mob", kAnswer, 1, {Step(1)});
  squad._TYPE = 1;
  // Curse and Mob come before Retort in this list. Curse fails its probe because of MININTEL 90,
  // and Mob has _TYPE 1, so the first possible plan is Retort.
  set.strategies.insert(set.strategies.begin(),
                        {MakeStrategy(22, "Curse", kAnswer, 1, {Step(2)}), squad});
  Load(set);
  Agent agent, initiator;
  // A current plan of importance 9 with two steps, already begun, is still replaced by an answer
  // of importance 1.
  GivePlan(agent, 40, 9, 2, true);
  Action deed = DoneTo(agent, initiator, -30);

  ASSERT_EQ(agent.CalcResponse(deed), 1);
  EXPECT_EQ(agent.Strategy::GetID(), 20);
  EXPECT_EQ(agent.GetImportance(), 1);
  EXPECT_EQ(agent.GetObjective(), initiator.GetCoreAddress());
  ASSERT_NE(agent.GetNextAction(), nullptr);
  EXPECT_EQ(agent.GetNextAction()->action.GetObjective(), nullptr) << "trial targets are reset";
  EXPECT_STREQ(GetLastThought(), "I must respond. I think I'll try Retort on this person.");
  EXPECT_EQ(HostCalls(), 0);
}

// A change of 20 brings the agent to 20; doubled by a sudden change to 40,
// which the answer goal (35..100) asks for. The tree takes the change once.
struct SuddenCase {
  bool use;
  int probabilityOverRoll; // suddenChangeProb minus the roll
  int expected;
};

class ResponseSuddenChange : public Response, public ::testing::WithParamInterface<SuddenCase> {};

TEST_P(ResponseSuddenChange, RollAtMostTheProbabilityDoublesTheChange) {
  const SuddenCase c = GetParam();
  Load(AnswerDefinitions(AnswerGoal(35, 100)));
  SetSuddenChangeUse(c.use ? 1 : 0);
  // A fixed clock makes the roll reproducible. The cases rely on the response seeing this same
  // roll: a probability equal to the roll doubles the change, and one below it does not.
  SetRandomClock(1234567);
  const int roll = c.use ? Random(0, 100) : 100;
  // Keeping the roll inside 1..99 keeps both roll and roll − 1 valid probabilities.
  ASSERT_GT(roll, 0);
  ASSERT_LT(roll, 100);
  Agent agent, initiator;
  agent.SetAttitudeTo(initiator.GetID(), 0, kBothValues);
  agent.core.suddenChangeProb = static_cast<signed char>(roll + c.probabilityOverRoll);
  Action deed = DoneTo(agent, initiator, 2);

  EXPECT_EQ(agent.CalcResponse(deed), c.expected);
  // The tree holds 20 in both cases; only the value the goal evaluates is doubled.
  EXPECT_EQ(agent.AttitudeTo(initiator.GetID()), 20);
  if (!c.expected) {
    EXPECT_STREQ(GetLastThought(),
                 "I won't respond, but my attitude to this person improved. It is now "
                 "indifferent. ");
  }
}

INSTANTIATE_TEST_SUITE_P(Rolls, ResponseSuddenChange,
                         ::testing::Values(SuddenCase{true, 0, 1}, SuddenCase{true, -1, 0}));

TEST_F(Response, WithoutSuddenChangeUseOnlyCertaintyDoublesTheChange) {
  Load(AnswerDefinitions(AnswerGoal(35, 100)));
  // With sudden change turned off, 99 never doubles the change, while 100 always does: 40 reaches
  // the goal's 35..100 range.
  for (int probability : {99, 100}) {
    Agent agent, initiator;
    agent.SetAttitudeTo(initiator.GetID(), 0, kBothValues);
    agent.core.suddenChangeProb = static_cast<signed char>(probability);
    Action deed = DoneTo(agent, initiator, 2);
    EXPECT_EQ(agent.CalcResponse(deed), probability == 100 ? 1 : 0) << probability;
  }
}

TEST_F(Response, FirstMeetingFormsTheImpressionBeforeTheChange) {
  Load(DefinitionSet{});
  Agent agent(-70, 0), initiator; // a neutral good agent starting at 40
  ASSERT_EQ(agent.core.initialAttitude, 40);
  Action deed = DoneTo(agent, initiator, -3);

  EXPECT_EQ(agent.CalcResponse(deed), 0);
  // The impression of 40 is formed first, then the change is applied: 40 − 3 × 10 = 10, which is a
  // reported move of 30.
  EXPECT_EQ(agent.AttitudeTo(initiator.GetID()), 10);
  EXPECT_STREQ(GetLastThought(),
               "I won't respond, but my attitude to this person became worse. It is now "
               "indifferent. ");
}

TEST_F(Response, NeedsAnInitiatorOtherThanTheAgent) {
  Agent agent, other;
  SetLastThought("earlier thought");
  // No InitTargets call, so this action has no initiator at all.
  Action alone(atMechanic, 0, 0, 0, 0, 0, -5, 3, -100, 100, nullptr);
  EXPECT_EQ(agent.CalcResponse(alone), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
  Action selfInflicted = DoneTo(agent, agent, -5);
  EXPECT_EQ(agent.CalcResponse(selfInflicted), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
  // Both invalid calls return before writing a thought or forming any attitude, including one
  // toward the agent itself.
  EXPECT_STREQ(GetLastThought(), "earlier thought");
  EXPECT_EQ(agent.AttitudeTo(agent.GetID()), -127);
}

} // namespace
} // namespace kvn::test
