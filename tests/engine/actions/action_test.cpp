/*
 * Exercises Action's score model with two beings and an attitude tree that the fixture rebuilds.
 * The tests check the -127 defaults of an empty action and which types and targets make an action
 * ready. They check how CalcActualScores weighs basic scores against attitude and adjustments, and
 * how the actual difficulty adds the distance from the initiator's own character. They also cover
 * the error code left when a being is missing, what each Init overload keeps or copies, and what
 * UpdateObjective records on the objective.
 */
#include <gtest/gtest.h>

#include <utility>

#include "kvn.h"

namespace kvn::test {
namespace {

// A marker function; the tests compare actionFn against it to see that Init carries it over.
int Done(void*) { return 1; }

// Two beings and the initiator's attitude toward the objective.
class ActionScores : public ::testing::Test {
protected:
  void SetUp() override {
    initiator.id = 2;
    objective.id = 4;
  }
  // AddAttitude builds the tree, so it is deleted after every test.
  void TearDown() override { DelAttitudeTree(&initiator.attitudes); }
  void SetAttitude(signed char value) {
    // Clearing first leaves exactly one attitude, the one toward the objective.
    DelAttitudeTree(&initiator.attitudes);
    AddAttitude(objective.id, value, &initiator.attitudes);
  }
  _Core initiator{};
  _Core objective{};
};

TEST_F(ActionScores, EmptyActionHasNoScoresAndIsNotReady) {
  Action action;
  signed char d, w, a, c, intelligence, courage;
  action.GetBasicScores(d, w, a, c);
  action.GetSolidScores(intelligence, courage);
  // -127 is what every score holds before any definition or InitScores sets it.
  for (signed char score : {d, w, a, c, intelligence, courage}) EXPECT_EQ(score, -127);
  EXPECT_EQ(action.GetType(), atUndefined);
  EXPECT_EQ(action.IsReady(), 0);
  EXPECT_EQ(action.forced, 0);
  EXPECT_EQ(action.actionFn, nullptr);
  EXPECT_EQ(action.GetReported1Ptr(), nullptr);
  EXPECT_EQ(action.GetInitiator(), nullptr);
}

TEST_F(ActionScores, OnlyDefinedTypesMakeAnActionReady) {
  // 0, 5, 7 and 255 all fall outside the defined types and become atUndefined. atVerbal with an
  // initiator is enough for InitScores to make the action ready.
  for (int type : {0, 5, 7, 255}) {
    Action action;
    action.InitTargets(&initiator, nullptr, nullptr);
    action.InitScores(static_cast<ActionType>(type), 0, 10, 0, 0, 0, 0, -100, 100);
    EXPECT_EQ(action.GetType(), atUndefined) << type;
    EXPECT_EQ(action.IsReady(), 0) << type;
  }
  Action verbal;
  verbal.InitTargets(&initiator, nullptr, nullptr);
  verbal.InitScores(atVerbal, 0, 10, 0, 0, 0, 0, -100, 100);
  EXPECT_EQ(verbal.IsReady(), 1);
}

TEST_F(ActionScores, TargetsMakeAnActionReadyOnlyWithDefinitionScores) {
  Action undefined;
  undefined.InitTargets(&initiator, &objective, nullptr);
  EXPECT_EQ(undefined.IsReady(), 0); // basic wickedness -127

  Action action(atVerbal, 0, 10, 0, 0, 0, 0, 5, -100, 100, nullptr);
  action.InitTargets(&initiator, nullptr, nullptr);
  // Built by the constructor with only an initiator, this action is not ready; giving the
  // objective afterwards completes it.
  EXPECT_EQ(action.IsReady(), 0);
  ItemScores item{};
  action.InitTargets(nullptr, &objective, &item); // the initiator is kept
  EXPECT_EQ(action.GetInitiator(), &initiator);
  EXPECT_EQ(action.GetObjItem(), &item);
  EXPECT_EQ(action.IsReady(), 1);
  action.ResetTargets();
  EXPECT_EQ(action.GetObjective(), nullptr);
  // ResetTargets clears the objective, and readiness goes with it.
  EXPECT_EQ(action.IsReady(), 0);
}

struct ActualCase {
  const char* name;
  signed char basicWickedness, basicAnarchy, attitude;
  signed char wickednessAdjust, anarchyAdjust;
  signed char expectedWickedness, expectedAnarchy;
};

TEST_F(ActionScores, ActualWickednessAndAnarchy) {
  // The basic score weighs 0.7, and the attitude toward the objective, limited to 50 either way,
  // is added. 40 gives 28, so a friend gives 78 and an enemy -22, which is kept because 22 is
  // below 28. From 10 the base is 7, and 7 - 50 = -43 turns the sign at a larger size, so the
  // result is 0. Adjustments weigh 0.3: 28 + 6 = 34 and -28 + 30 = 2.
  const ActualCase cases[] = {
      {"friend: 28 + 50 (attitude limited)", 40, 0, 80, 0, 0, 78, 0},
      {"enemy: 28 - 50, sign kept while smaller", 40, 0, -80, 0, 0, -22, 0},
      {"turned sign at full size is void", 10, 0, -80, 0, 0, 0, 0},
      {"limited to 100", 100, 0, 50, 0, 0, 100, 0},
      {"adjustments weigh 0.3", 40, -40, 0, 20, 100, 34, 2},
      {"anarchy void when its sign turns", 0, 10, 0, 0, -100, 0, 0},
      {"anarchy ignores attitude", 0, -40, 50, 0, 0, 0, -28},
  };
  for (const ActualCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetAttitude(c.attitude);
    Action action(atVerbal, 0, c.basicWickedness, c.basicAnarchy, 0, 0, 0, 5, -100, 100, nullptr);
    action.InitTargets(&initiator, &objective, nullptr);
    // The first argument picks the attitude view; the last two are the wickedness and anarchy
    // adjustments.
    action.CalcActualScores(1, c.wickednessAdjust, c.anarchyAdjust);
    signed char d, w, a, change;
    action.GetActualScores(d, w, a, change);
    EXPECT_EQ(w, c.expectedWickedness);
    EXPECT_EQ(a, c.expectedAnarchy);
  }
}

TEST_F(ActionScores, ActualAnarchyOfZeroWhateverItWas) {
  Action action(atVerbal, 0, 10, 40, 0, 0, 0, 5, -100, 100, nullptr);
  action.InitTargets(&initiator, &objective, nullptr);
  // InitTargets has already computed 40 × 0.7 = 28.
  ASSERT_EQ(action.actualAnarchy, 28);
  action.basicAnarchy = 0;
  // Recalculating from a basic anarchy of 0 gives 0; the earlier 28 is not carried over.
  action.CalcActualScores(1, 0, 0);
  EXPECT_EQ(action.actualAnarchy, 0);
}

TEST_F(ActionScores, AttitudeViewChoosesTheValue) {
  AddAttitude(objective.id, 0, &initiator.attitudes);
  // Only view 0 is raised to 50, so the calculation done by InitTargets still sees 0 and gives 28,
  // while view 0 gives 28 + 50.
  UpdateAttitude(objective.id, 50, &initiator.attitudes, 1); // view 0 only
  Action action(atVerbal, 0, 40, 0, 0, 0, 0, 5, -100, 100, nullptr);
  action.InitTargets(&initiator, &objective, nullptr);
  EXPECT_EQ(action.actualWickedness, 28);
  action.CalcActualScores(0, 0, 0);
  EXPECT_EQ(action.actualWickedness, 78);
}

// Acting out of character costs a tenth of each distance; a vital action
// also costs the difference in meanness.
TEST_F(ActionScores, ActualDifficultyAndAttitudeChange) {
  initiator.wickedness = -30;
  initiator.anarchy = 20;
  initiator.meanness = 10;
  objective.meanness = 45;
  Action verbal(atVerbal, 5, 40, -20, 0, 0, -7, 5, -100, 100, nullptr);
  verbal.InitTargets(&initiator, &objective, nullptr);
  // Actual wickedness is 28 and actual anarchy -14; against the initiator's -30 and 20 the
  // distances are 58 and 34, adding 5 and 3 to the basic 5.
  EXPECT_EQ(verbal.actualDifficulty, 5 + 58 / 10 + 34 / 10);
  EXPECT_EQ(verbal.actualAttitudeChange, -7);

  Action vital(atVital, 5, 40, -20, 0, 0, -7, 5, -100, 100, nullptr);
  vital.InitTargets(&initiator, &objective, nullptr);
  // With a nonzero attitude change, a vital action also adds the meanness gap 45 - 10 = 35. With
  // change 0 it does not, which leaves 13.
  EXPECT_EQ(vital.actualDifficulty, 5 + 5 + 3 + 35);
  Action harmless(atVital, 5, 40, -20, 0, 0, 0, 5, -100, 100, nullptr);
  harmless.InitTargets(&initiator, &objective, nullptr);
  EXPECT_EQ(harmless.actualDifficulty, 13);

  Action hard(atVital, 120, 40, -20, 0, 0, -7, 5, -100, 100, nullptr); // kept in 8 bits
  hard.InitTargets(&initiator, &objective, nullptr);
  // 120 + 43 = 163 does not fit a signed char and wraps to -93.
  EXPECT_EQ(hard.actualDifficulty, static_cast<signed char>(120 + 43));
}

TEST_F(ActionScores, ActualScoresNeedBothBeings) {
  Action action(atVerbal, 0, 40, 0, 0, 0, 0, 5, -100, 100, nullptr);
  action.InitTargets(&initiator, nullptr, nullptr);
  action.CalcActualScores(1, 0, 0);
  // Without an objective the calculation leaves error -2; completing the targets recalculates and
  // sets the code back to 0.
  EXPECT_EQ(LastKVErrorCode(), -2);
  action.InitTargets(nullptr, &objective, nullptr);
  EXPECT_EQ(LastKVErrorCode(), 0);
}

TEST_F(ActionScores, InitFromScoresKeepsTargetsReportedAndTac) {
  Action action(atVerbal, 0, 40, 0, 0, 0, 0, 5, -100, 100, nullptr);
  action.InitTargets(&initiator, &objective, nullptr);
  action.SetTargetAssignmentCriteria(9);
  action.forced = 1;
  Action said;
  action.SetReported1(&said);
  // Init with scores replaces type, scores, identifier and function, keeps targets, TAC, forced
  // and the reported actions, then recomputes: 20 × 0.7 = 14.
  action.Init(atMechanic, 1, 20, 0, 2, 3, 4, 6, -50, 50, Done);
  EXPECT_EQ(action.GetObjective(), &objective);
  EXPECT_EQ(action.GetTargetAssignmentCriteria(), 9);
  EXPECT_EQ(action.forced, 1);
  EXPECT_NE(action.GetReported1Ptr(), nullptr);
  EXPECT_EQ(action.GetID(), 6);
  EXPECT_EQ(action.actionFn, Done);
  EXPECT_EQ(action.IsReady(), 1);
  EXPECT_EQ(action.actualWickedness, 14);

  action.Init(atUndefined, 1, 20, 0, 2, 3, 4, 6, -50, 50, Done);
  // atUndefined makes the action unready even with both targets set.
  EXPECT_EQ(action.IsReady(), 0);
}

TEST_F(ActionScores, CopyFromAnotherActionIsIndependent) {
  SetAttitude(50);
  Action source(atVital, 1, 40, 10, 2, 3, -4, 6, -50, 50, Done);
  source.InitTargets(&initiator, &objective, nullptr);
  source.SetTargetAssignmentCriteria(1);
  source.SetRefTAC(2);
  source.SetFailureGoto(3);
  source.forced = 1;
  Action first(atVerbal, 0, 1, 0, 0, 0, 0, 21, 0, 0, nullptr);
  source.SetReported1(&first);

  Action target;
  Action kept(atVerbal, 0, 1, 0, 0, 0, 0, 22, 0, 0, nullptr);
  target.SetReported2(&kept);
  // Init from another action copies targets, criteria, failure jump and forced, and gives the
  // target a reported action of its own; attitude 50 makes the actual wickedness 28 + 50 = 78.
  target.Init(&source);
  EXPECT_EQ(target.GetInitiator(), &initiator);
  EXPECT_EQ(target.GetID(), 6);
  EXPECT_EQ(target.actionFn, Done);
  EXPECT_EQ(target.forced, 1);
  EXPECT_EQ(target.GetTargetAssignmentCriteria(), 1);
  EXPECT_EQ(target.GetRefTAC(), 2);
  EXPECT_EQ(target.GetFailureGoto(), 3);
  EXPECT_EQ(target.actualWickedness, 78);
  ASSERT_NE(target.GetReported1Ptr(), nullptr);
  EXPECT_NE(target.GetReported1Ptr(), source.GetReported1Ptr());
  EXPECT_EQ(target.GetReported1Ptr()->GetID(), 21);
  ASSERT_NE(target.GetReported2Ptr(), nullptr); // the source has none: kept
  EXPECT_EQ(target.GetReported2Ptr()->GetID(), 22);

  source.SetReported1(nullptr);
  // Clearing the source's slot leaves the copy intact, so the two do not share it.
  EXPECT_EQ(target.GetReported1Ptr()->GetID(), 21);
  target.SetReported1(target.GetReported1Ptr()); // its own reported action given back
  EXPECT_EQ(target.GetReported1Ptr()->GetID(), 21);
}

TEST_F(ActionScores, ObjectiveLearnsWhoDidWhatInWhichTone) {
  // Attitude changes of 5, 0 and -5 set environment 1, 2 and 3; each case also records the action
  // identifier and the initiator.
  for (auto [change, environment] : {std::pair{5, 1}, std::pair{0, 2}, std::pair{-5, 3}}) {
    Action action(atVerbal, 0, 1, 0, 0, 0, static_cast<signed char>(change), 9, -100, 100, nullptr);
    action.InitTargets(&initiator, &objective, nullptr);
    action.UpdateObjective();
    EXPECT_EQ(objective.environment, environment);
    EXPECT_EQ(objective.lastReceivedActionId, 9);
    EXPECT_EQ(objective.lastInitiator, &initiator);
  }
}

} // namespace
} // namespace kvn::test
