/*
 * Drives a Strategy of verbal steps through ExecuteNextAction and PossibilityCheck, using action
 * functions that count their calls. Result 0 is a success, 1 a failed function, 8 a failed
 * requirement check and 2 a plan with nothing to run. GetNextActionOrder and GetLastActionOrder
 * count steps from 1, with 0 meaning none. The cursor moves past a step when it succeeds or when
 * its failure jump is 255; otherwise it stays for the caller to handle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kvn.h"

namespace {

// Shared by all steps and reset in the fixture constructor; Succeeds returns the new count, so it
// never returns 0.
int calls = 0;
int Succeeds(void*) { return ++calls; }
int Fails(void*) {
  ++calls;
  return 0;
}

// Set by the test before the step that ends the plan runs.
Strategy* planToEnd = nullptr;
int EndsThePlan(void*) {
  planToEnd->End();
  return 1;
}

constexpr signed char kTooClever = 50; // above the initiator's intelligence

struct StepSpec {
  ActionFn fn = Succeeds;
  unsigned char failureGoto = 0;
  signed char minIntelligence = 0;
};

class PlanExecution : public ::testing::Test {
protected:
  // calls is global, so each test starts it at 0 here; intelligence 5 is below kTooClever.
  PlanExecution() : plan(Goal{3, 50, 0}, 8) {
    calls = 0;
    initiator.id = 1;
    initiator.intelligence = 5;
    initiator.courage = 5;
    initiator.meanness = 30;
    objective.id = 2;
    objective.seemedMeanness = 10;
    objective.meanness = 10;
  }
  ~PlanExecution() override { plan.FreeActionList(); }

  void Build(const std::vector<StepSpec>& wanted) {
    unsigned short id = 1;
    for (const StepSpec& shape : wanted) {
      // Identifiers run 1, 2, 3 in list order; steps differ only in minimum intelligence, failure
      // jump and function.
      Action step(atVerbal, 0, 0, 0, shape.minIntelligence, 0, 0, id++, -100, 100, shape.fn);
      step.SetFailureGoto(shape.failureGoto);
      step.InitTargets(&initiator, &objective, nullptr);
      // Each list node holds its own Action member, so the local step may go out of scope.
      ASSERT_EQ(plan.AppendAction(&step), 1);
    }
  }

  _Core initiator{};
  _Core objective{};
  Strategy plan;
};

TEST_F(PlanExecution, CursorMovesOnSuccessAndOnFailuresThatContinue) {
  struct Case {
    StepSpec first;
    unsigned char expectedResult;
    int expectedNext;
    int expectedLast;
  };
  for (const Case& c : {
           Case{{Succeeds, 3}, 0, 2, 1},
           Case{{Fails, 3}, 1, 1, 0},   // the caller retries or jumps
           Case{{Fails, 255}, 1, 2, 1}, // failure jump 255: carry on
           Case{{Fails, 0}, 1, 1, 0},
           Case{{Succeeds, 3, kTooClever}, 8, 1, 0}, // a failed check counts as failure
           Case{{Succeeds, 255, kTooClever}, 8, 2, 1},
       }) {
    plan.FreeActionList();
    // Clears the last-step record left over from the previous case.
    plan.SetLastActionAddress(nullptr);
    Build({c.first, {}, {}});
    // For {Fails, 3} the result is 1, the cursor stays on step 1 and there is no last step; with
    // jump 255 the cursor moves on to 2 and step 1 becomes the last.
    EXPECT_EQ(plan.ExecuteNextAction(nullptr, 0, 0), c.expectedResult);
    EXPECT_EQ(plan.GetNextActionOrder(), c.expectedNext);
    EXPECT_EQ(plan.GetLastActionOrder(), c.expectedLast);
  }
}

TEST_F(PlanExecution, RunningOffTheEndEndsThePlan) {
  Build({{}, {}});
  EXPECT_EQ(plan.ExecuteNextAction(nullptr, 0, 0), 0);
  EXPECT_EQ(plan.ExecuteNextAction(nullptr, 0, 0), 0);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(plan.GetGoal().id, 3);

  // Past the last step the plan ends: goal identifier 0, list freed, result 2, and later calls run
  // nothing.
  EXPECT_EQ(plan.ExecuteNextAction(nullptr, 0, 0), 2);
  EXPECT_EQ(plan.GetGoal().id, 0);
  EXPECT_EQ(plan.GetActionList(), nullptr);
  EXPECT_EQ(plan.ExecuteNextAction(nullptr, 0, 0), 2);
  EXPECT_EQ(calls, 2);
}

TEST_F(PlanExecution, AnEmptyGoalExecutesNothing) {
  Build({{}});
  plan.SetGoal(Goal{0, 0, 0});
  // A goal identifier of 0 gives result 2 without running anything, and the steps are kept.
  EXPECT_EQ(plan.ExecuteNextAction(nullptr, 0, 0), 2);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(plan.GetActionList(), nullptr);
}

TEST_F(PlanExecution, AnActionFunctionMayEndThePlanWhileItRuns) {
  planToEnd = &plan;
  Build({{EndsThePlan}, {}});
  // Ending inside the function still returns the success, and both cursors are left null along
  // with the freed list.
  EXPECT_EQ(plan.ExecuteNextAction(nullptr, 0, 0), 0);
  EXPECT_EQ(plan.GetActionList(), nullptr);
  EXPECT_EQ(plan.nextAction, nullptr);
  EXPECT_EQ(plan.lastAction, nullptr);
}

TEST_F(PlanExecution, PossibilityCheckFailsOnlyOnAStepWithoutFailureJump) {
  struct Case {
    StepSpec second;
    int expected;
  };
  for (const Case& c : {Case{{}, 1}, Case{{Succeeds, 0, kTooClever}, 0},
                        Case{{Succeeds, 3, kTooClever}, 1}, Case{{Succeeds, 255, kTooClever}, 1}}) {
    plan.FreeActionList();
    Build({{}, c.second, {}});
    // Only a too-clever step with failure jump 0 fails the check; jump 3 or 255 lets it pass, and
    // no action function is called.
    EXPECT_EQ(plan.PossibilityCheck(), c.expected) << int(c.second.failureGoto);
  }
  EXPECT_EQ(calls, 0);
}

TEST_F(PlanExecution, ProbingLeavesTheInitiatorsCoreAsItWas) {
  // A harmful vital step runs the meanness checks, which raise the courage.
  Action harm(atVital, 0, 0, 0, 0, -100, -20, 1, -100, 100, Succeeds);
  harm.InitTargets(&initiator, &objective, nullptr);
  ASSERT_EQ(plan.AppendAction(&harm), 1);
  // The check leaves courage and both last-action identifiers as they were; executing the same
  // step changes them.
  EXPECT_EQ(plan.PossibilityCheck(), 1);
  EXPECT_EQ(initiator.courage, 5);
  EXPECT_EQ(initiator.lastActionId, 0);
  EXPECT_EQ(objective.lastReceivedActionId, 0);

  EXPECT_EQ(plan.ExecuteNextAction(nullptr, 0, 0), 0);
  EXPECT_NE(initiator.courage, 5);
  EXPECT_EQ(initiator.lastActionId, 1);
}

} // namespace
