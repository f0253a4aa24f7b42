/*
 * Exercises the Strategy action list and its cursor with no loaded definitions: actions are built
 * directly by Step and appended as copies. The cursor is a pair of nodes, next and last, reported
 * as 1-based orders in which 0 means none or outside the list. SkipNextAction and
 * ReturnToLastAction move the cursor, DelAction removes the head, and End clears everything except
 * the ID. Further tests cover FindAction references, the summary scores from CalcScores, target
 * lookup and reset, and how a zero goal hides the cursor nodes without losing them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kvn.h"

namespace {

// Builds a verbal action that carries only an ID and, optionally, a failure jump target used by
// SkipNextAction.
Action Step(unsigned short id, unsigned char failureGoto = 0) {
  Action action(atVerbal, 0, 0, 0, 0, 0, 0, id, -100, 100, nullptr);
  action.SetFailureGoto(failureGoto);
  return action;
}

// The returned action is used after `said` is gone and still reports ID 90, so setting a reported
// action keeps its own copy.
Action WithReported(Action action, bool first, bool second) {
  Action said = Step(90);
  if (first) action.SetReported1(&said);
  if (second) action.SetReported2(&said);
  return action;
}

// A plan under a live goal; the list is released however the test ends.
class PlanTest : public ::testing::Test {
protected:
  // Goal 7 with importance 40 under strategy ID 3, which End must keep.
  PlanTest() : plan(Goal{7, 40, 0}, 3) {}
  ~PlanTest() override { plan.FreeActionList(); }

  void Append(std::vector<Action> actions) {
    // Copies are appended, so the temporary vector can be destroyed afterwards.
    for (Action& action : actions) ASSERT_EQ(plan.AppendAction(&action), 1);
  }

  std::vector<unsigned short> Ids() {
    std::vector<unsigned short> ids;
    for (_ActionNode* node = plan.GetActionList(); node; node = node->next)
      ids.push_back(node->action.GetID());
    return ids;
  }

  Strategy plan;
};

TEST(StrategyState, FreshPlansStartWithMissingSummaryScores) {
  Strategy empty;
  EXPECT_EQ(empty.GetID(), 0);
  EXPECT_EQ(empty.GetGoal().id, 0);
  // -127 marks a summary score that has not been computed yet.
  EXPECT_EQ(empty.totalDifficulty, -127);
  EXPECT_EQ(empty.avgWickedness, -127);
  EXPECT_EQ(empty.avgAnarchy, -127);

  Strategy plan(Goal{9, 60, 0}, 12);
  EXPECT_EQ(plan.GetID(), 12);
  EXPECT_EQ(plan.GetGoal().id, 9);
  EXPECT_EQ(plan.GetImportance(), 60);
  EXPECT_EQ(plan.GetActionList(), nullptr);
}

TEST_F(PlanTest, AppendedActionsAreIndependentCopiesWithTheirReportedActions) {
  Action first = WithReported(Step(1), true, false);
  ASSERT_EQ(plan.AppendAction(&first), 1);
  Append({Step(2)});
  // Clearing the source's reported action afterwards must not reach the copy held in the list.
  first.SetReported1(nullptr);

  EXPECT_EQ(Ids(), (std::vector<unsigned short>{1, 2}));
  // The first append also puts the cursor on the new head.
  EXPECT_EQ(plan.GetNextAction(), plan.GetActionList());
  Action* copy = &plan.GetActionList()->action;
  EXPECT_NE(copy, &first);
  ASSERT_NE(copy->GetReported1Ptr(), nullptr);
  EXPECT_EQ(copy->GetReported1Ptr()->GetID(), 90);
  EXPECT_EQ(copy->GetReported2Ptr(), nullptr);
}

TEST_F(PlanTest, DelActionHandsOverTheFirstActionAndMovesTheCursorToTheNewHead) {
  Append({WithReported(Step(1), true, true), Step(2), Step(3)});
  plan.SkipNextAction(0);
  // The cursor is now on step 3, with step 2 as last.
  plan.SkipNextAction(0);

  Action removed = plan.DelAction();
  EXPECT_EQ(removed.GetID(), 1);
  ASSERT_NE(removed.GetReported2Ptr(), nullptr);
  EXPECT_EQ(removed.GetReported2Ptr()->GetID(), 90);
  EXPECT_EQ(Ids(), (std::vector<unsigned short>{2, 3}));
  // The cursor moves to the new head wherever it was before.
  EXPECT_EQ(plan.GetNextActionOrder(), 1);

  // The removed node was the last action: stepping back must not reach it.
  plan.DelAction();
  plan.ReturnToLastAction();
  EXPECT_EQ(plan.GetLastAction(), nullptr);
  EXPECT_EQ(plan.GetNextActionOrder(), 1);

  plan.DelAction();
  EXPECT_EQ(plan.GetActionList(), nullptr);
  // On an empty list, DelAction returns a default action with ID 0 and an undefined type.
  Action none = plan.DelAction();
  EXPECT_EQ(none.GetID(), 0);
  EXPECT_EQ(none.GetType(), atUndefined);
}

TEST_F(PlanTest, FindActionResolvesPositionsAndReportedSelectors) {
  Append({Step(1), WithReported(Step(2), true, false), WithReported(Step(3), true, true)});
  _ActionNode* second = plan.GetActionList()->next;
  _ActionNode* third = second->next;

  struct Case {
    unsigned char reference;
    _ActionNode* expected;
  };
  // Below 0x80 a reference is a 1-based position. With the high bit set, the next six bits give
  // the position and bit 0 picks the first or second reported action, and a node is returned only
  // if that reported action exists. For example, 0x87 has low bits 7, which gives position 3 with
  // the second reported action. Positions 0 and 4 are outside the list.
  for (const Case& c : {Case{2, second}, Case{3, third}, Case{0, nullptr}, Case{4, nullptr},
                        Case{0x84, second},    // position 2, first reported: present
                        Case{0x85, nullptr},   // position 2, second reported: absent
                        Case{0x87, third},     // position 3, second reported: present
                        Case{0x82, nullptr},   // position 1 carries nothing
                        Case{0x80, nullptr},   // position 0
                        Case{255, nullptr}}) { // position 63
    EXPECT_EQ(plan.FindAction(c.reference), c.expected) << "reference " << int(c.reference);
  }
}

TEST_F(PlanTest, CursorIsHiddenWhileTheGoalIsZero) {
  Append({Step(1), Step(2)});
  plan.SkipNextAction(0);
  EXPECT_NE(plan.GetNextAction(), nullptr);
  EXPECT_NE(plan.GetLastAction(), nullptr);

  // A zero goal makes the node getters return null while the orders still read 2 and 1, so the
  // cursor itself is kept.
  plan.SetGoal(Goal{0, 0, 0});
  EXPECT_EQ(plan.GetNextAction(), nullptr);
  EXPECT_EQ(plan.GetLastAction(), nullptr);
  EXPECT_EQ(plan.GetNextActionOrder(), 2);
  EXPECT_EQ(plan.GetLastActionOrder(), 1);
}

TEST_F(PlanTest, CursorOrderIsZeroForNodesOutsideTheList) {
  Append({Step(1)});
  _ActionNode stranger{};
  plan.SetNextActionAddress(&stranger);
  plan.SetLastActionAddress(nullptr);
  // A node that is not in the list, or null, reads as order 0.
  EXPECT_EQ(plan.GetNextActionOrder(), 0);
  EXPECT_EQ(plan.GetLastActionOrder(), 0);
  plan.SetNextActionAddress(plan.GetActionList());
  EXPECT_EQ(plan.GetNextActionOrder(), 1);
}

TEST_F(PlanTest, SkipNextActionTakesTheFailureJumpOnlyWhenAskedAndSet) {
  struct Case {
    unsigned char failureGoto;
    int useJump;
    int expectedNext; // 0: walk ended
  };
  // Jump 3 with useJump lands on step 3, while no useJump or a jump of 0 walks on to step 2; jumps
  // 0x85 and 9 end the walk, leaving next at order 0.
  for (const Case& c :
       {Case{3, 1, 3}, Case{3, 0, 2}, Case{0, 1, 2}, Case{0x85, 1, 0}, Case{9, 1, 0}}) {
    plan.FreeActionList();
    Append({Step(1, c.failureGoto), Step(2), Step(3)});
    plan.SkipNextAction(c.useJump);
    // Last always becomes the step that was skipped from.
    EXPECT_EQ(plan.GetLastActionOrder(), 1) << int(c.failureGoto);
    EXPECT_EQ(plan.GetNextActionOrder(), c.expectedNext) << int(c.failureGoto);
  }

  plan.SetNextActionAddress(nullptr);
  // With no next step, skipping leaves last where the loop left it.
  plan.SkipNextAction(1);
  EXPECT_EQ(plan.GetLastActionOrder(), 1);
}

TEST_F(PlanTest, ReturnToLastActionStepsBackOnce) {
  Append({Step(1), Step(2)});
  // With no last action yet, stepping back leaves next on step 1.
  plan.ReturnToLastAction();
  EXPECT_EQ(plan.GetNextActionOrder(), 1);
  plan.SkipNextAction(0);
  plan.SkipNextAction(0);
  // Skipping past the end leaves next at order 0.
  EXPECT_EQ(plan.GetNextActionOrder(), 0);
  plan.ReturnToLastAction();
  // Stepping back sets next to the former last, step 2, and last stays on step 2.
  EXPECT_EQ(plan.GetNextActionOrder(), 2);
  EXPECT_EQ(plan.GetLastActionOrder(), 2);
}

TEST_F(PlanTest, CalcScoresSumsDifficultyAndAveragesTowardZero) {
  Append({Step(1), Step(2), Step(3)});
  const signed char wickedness[] = {-10, -20, 0};
  const signed char anarchy[] = {5, 0, 0};
  const signed char difficulty[] = {100, 100, 100};
  int i = 0;
  for (_ActionNode* node = plan.GetActionList(); node; node = node->next, ++i) {
    node->action.actualWickedness = wickedness[i];
    node->action.actualAnarchy = anarchy[i];
    node->action.actualDifficulty = difficulty[i];
  }
  // Difficulty is summed to 300. Wickedness -30/3 gives -10 and anarchy 5/3 gives 1, because
  // integer division truncates toward zero. Importance 40 + (-50) = -10 is stored in eight bits as
  // 246.
  plan.CalcScores(-50);
  EXPECT_EQ(plan.totalDifficulty, 300);
  EXPECT_EQ(plan.avgWickedness, -10);
  EXPECT_EQ(plan.avgAnarchy, 1);
  EXPECT_EQ(plan.GetImportance(), 40 - 50 + 256);
}

TEST(StrategyScores, EmptyPlanKeepsMissingAveragesAndImportanceWrapsInEightBits) {
  Strategy plan(Goal{1, 250, 0}, 1);
  // With no steps, difficulty is 0 and the averages stay at -127 because nothing is divided;
  // importance 250 + 10 = 260 wraps to 4.
  plan.CalcScores(10);
  EXPECT_EQ(plan.totalDifficulty, 0);
  EXPECT_EQ(plan.avgWickedness, -127);
  EXPECT_EQ(plan.avgAnarchy, -127);
  EXPECT_EQ(plan.GetImportance(), 4);
}

TEST_F(PlanTest, EndEmptiesThePlanButKeepsItsIdentifier) {
  _Core objective{};
  Append({Step(1), Step(2)});
  plan.SetObjective(&objective);
  plan.SkipNextAction(0);
  plan.CalcScores(1);

  // Everything is cleared to zero or null, including the averages, which become 0 and not -127;
  // only the strategy ID 3 is kept.
  plan.End();
  EXPECT_EQ(plan.GetActionList(), nullptr);
  EXPECT_EQ(plan.nextAction, nullptr);
  EXPECT_EQ(plan.lastAction, nullptr);
  EXPECT_EQ(plan.GetObjective(), nullptr);
  EXPECT_EQ(plan.GetGoal().id, 0);
  EXPECT_EQ(plan.GetGoal().importance, 0);
  EXPECT_EQ(plan.totalDifficulty, 0);
  EXPECT_EQ(plan.avgWickedness, 0);
  EXPECT_EQ(plan.GetImportance(), 0);
  EXPECT_EQ(plan.GetID(), 3);
}

TEST_F(PlanTest, IsListedFindsObjectiveAndEveryStepsTargets) {
  _Core objective{}, initiator{}, stepObjective{};
  objective.id = 10;
  initiator.id = 11;
  stepObjective.id = 12;
  Append({Step(1), Step(2)});
  plan.GetActionList()->next->action.InitTargets(&initiator, &stepObjective, nullptr);
  plan.SetObjective(&objective);

  // IsListed matches by core id: 10 is the plan objective, 11 and 12 are the targets of step 2,
  // and 13 appears nowhere.
  EXPECT_EQ(plan.IsListed(10), 1);
  EXPECT_EQ(plan.IsListed(11), 1);
  EXPECT_EQ(plan.IsListed(12), 1);
  EXPECT_EQ(plan.IsListed(13), 0);
}

TEST_F(PlanTest, ResetAllActionTargetsResetsASecondReportedActionOnlyNextToAFirst) {
  _Core a{}, b{};
  Append({WithReported(Step(1), true, true), WithReported(Step(2), false, true)});
  _ActionNode* first = plan.GetActionList();
  _ActionNode* second = first->next;
  for (Action* action :
       {&first->action, first->action.GetReported1Ptr(), first->action.GetReported2Ptr(),
        &second->action, second->action.GetReported2Ptr()})
    action->InitTargets(&a, &b, nullptr);

  // Each step's first reported action is reset, but its second only when a first exists, so step
  // 2's lone second reported action keeps initiator a.
  plan.ResetAllActionTargets();
  EXPECT_EQ(first->action.GetInitiator(), nullptr);
  EXPECT_EQ(first->action.GetReported1Ptr()->GetInitiator(), nullptr);
  EXPECT_EQ(first->action.GetReported2Ptr()->GetInitiator(), nullptr);
  EXPECT_EQ(second->action.GetInitiator(), nullptr);
  EXPECT_EQ(second->action.GetReported2Ptr()->GetInitiator(), &a);
}

TEST_F(PlanTest, OverrideActionListSwapsTheHeadWithoutTouchingTheCursor) {
  Append({Step(1), Step(2)});
  _ActionNode* cursor = plan.GetNextAction();
  _ActionNode* own = plan.GetActionList();

  // Only the head pointer is replaced; the cursor still points into the old list.
  plan.OverrideActionList(nullptr);
  EXPECT_EQ(plan.GetActionList(), nullptr);
  EXPECT_EQ(plan.GetNextAction(), cursor);
  // The own list is put back so that the fixture destructor frees it.
  plan.OverrideActionList(own);
}

TEST_F(PlanTest, UpdateNextActionTargetsReachesOnlyTheNextStep) {
  _Core initiator{}, objective{};
  Append({Step(1), Step(2)});
  plan.SkipNextAction(0);
  // Only the node under the cursor, step 2, gets the targets and becomes ready; step 1 keeps a
  // null initiator.
  plan.UpdateNextActionTargets(&initiator, &objective, nullptr);
  EXPECT_EQ(plan.GetActionList()->action.GetInitiator(), nullptr);
  EXPECT_EQ(plan.GetNextAction()->action.GetInitiator(), &initiator);
  EXPECT_EQ(plan.GetNextAction()->action.IsReady(), 1);
}

} // namespace
