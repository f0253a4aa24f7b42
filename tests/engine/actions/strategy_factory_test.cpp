/*
 * Builds Strategy objects with CreateStrategy from loaded strategy definitions and walks the
 * resulting step lists. A Step entry starts a main step, and the Reported entries after it fill
 * that step's first and then second reported slot, each with its own TAC, reference TAC and
 * failure jump. The tests check that action identifiers without a definition still make steps, and
 * that a plan keeps working after the definitions are freed. They also check that an unknown
 * strategy, or one with no main step, yields null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

struct PlanDeleter {
  // The action list is freed before the plan itself is deleted.
  void operator()(Strategy* plan) const {
    plan->FreeActionList();
    delete plan;
  }
};
using Plan = std::unique_ptr<Strategy, PlanDeleter>;

// With a null node, CreateStrategy looks the strategy up by identifier.
Plan Create(unsigned short id) { return Plan(CreateStrategy(nullptr, id)); }

// Collects each step's Action, in list order.
std::vector<Action*> Steps(Strategy& plan) {
  std::vector<Action*> steps;
  for (_ActionNode* node = plan.GetActionList(); node; node = node->next)
    steps.push_back(&node->action);
  return steps;
}

class StrategyFactory : public DefinitionsTest {
protected:
  void SetUp() override {
    DefinitionSet set;
    db::ActionRecord greet = MakeAction(1, "Greet", 5);
    greet.ACTIONTYPE = atVerbal;
    greet.WICKEDNESS = -10;
    set.actions = {greet, MakeAction(2, "Ask", 3), MakeAction(3, "Pay", 7),
                   MakeAction(9, "Say", 2)};
    // In Talk, step 1 takes reported 9 then reported 3, step 2 takes none, and step 3 takes the
    // final reported 9; Hollow has a reported entry but no step.
    set.strategies = {
        MakeStrategy(20, "Talk", 4, 60,
                     {Step(1, 4, 5, 3), Reported(9, 6, 7, 8), Reported(3, 1, 2, 0x85), Step(2),
                      Step(3, 0, 0, 255), Reported(9)}),
        MakeStrategy(21, "Unknown", 4, 60, {Step(77), Reported(78)}),
        MakeStrategy(22, "Hollow", 4, 60, {Reported(9)}),
    };
    ASSERT_EQ(set.Load(), 1);
  }
};

TEST_F(StrategyFactory, StepsCarryExactlyTheReportedActionsTheirEntriesGive) {
  Plan plan = Create(20);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetID(), 20);
  EXPECT_EQ(plan->GetGoal().id, 4);
  EXPECT_EQ(plan->GetImportance(), 60);
  // A new plan starts its cursor at the first step.
  EXPECT_EQ(plan->GetNextAction(), plan->GetActionList());

  std::vector<Action*> steps = Steps(*plan);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0]->GetID(), 1);
  EXPECT_EQ(steps[1]->GetID(), 2);
  EXPECT_EQ(steps[2]->GetID(), 3);

  Action* first = steps[0];
  EXPECT_EQ(first->GetTargetAssignmentCriteria(), 4);
  EXPECT_EQ(first->GetRefTAC(), 5);
  EXPECT_EQ(first->GetFailureGoto(), 3);
  signed char difficulty, wickedness, anarchy, change;
  first->GetBasicScores(difficulty, wickedness, anarchy, change);
  EXPECT_EQ(difficulty, 5);
  EXPECT_EQ(wickedness, -10);
  EXPECT_EQ(first->GetType(), atVerbal);
  ASSERT_NE(first->GetReported1Ptr(), nullptr);
  EXPECT_EQ(first->GetReported1Ptr()->GetID(), 9);
  EXPECT_EQ(first->GetReported1Ptr()->GetTargetAssignmentCriteria(), 6);
  EXPECT_EQ(first->GetReported1Ptr()->GetRefTAC(), 7);
  EXPECT_EQ(first->GetReported1Ptr()->GetFailureGoto(), 8);
  ASSERT_NE(first->GetReported2Ptr(), nullptr);
  EXPECT_EQ(first->GetReported2Ptr()->GetID(), 3);
  // 0x85 is kept as given on the reported action.
  EXPECT_EQ(first->GetReported2Ptr()->GetFailureGoto(), 0x85);

  // The step after a step with reported actions gets none of them.
  EXPECT_EQ(steps[1]->GetReported1Ptr(), nullptr);
  EXPECT_EQ(steps[1]->GetReported2Ptr(), nullptr);
  // Step(2) gives no failure jump, so it reads 0.
  EXPECT_EQ(steps[1]->GetFailureGoto(), 0);

  EXPECT_EQ(steps[2]->GetFailureGoto(), 255);
  ASSERT_NE(steps[2]->GetReported1Ptr(), nullptr);
  EXPECT_EQ(steps[2]->GetReported1Ptr()->GetID(), 9);
  // Reported(9) with no further values leaves its criteria at 0.
  EXPECT_EQ(steps[2]->GetReported1Ptr()->GetTargetAssignmentCriteria(), 0);
  EXPECT_EQ(steps[2]->GetReported2Ptr(), nullptr);
}

TEST_F(StrategyFactory, PlansAreIndependentOfTheDefinitionsTheyCameFrom) {
  // When a node is given, its identifier wins: 999 is ignored and the plan reports 20.
  Plan plan(CreateStrategy(GetStrategyNode(20), 999));
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetID(), 20);
  // The definitions are freed before the steps are read, so the plan must hold its own data.
  FreeLibLists();
  std::vector<Action*> steps = Steps(*plan);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0]->GetReported1Ptr()->GetID(), 9);
  EXPECT_EQ(steps[2]->GetID(), 3);
}

TEST_F(StrategyFactory, UnknownActionsFallBackToTheInitiatorDefinitionKeepingTheirIdentifier) {
  Plan plan = Create(21);
  ASSERT_NE(plan, nullptr);
  std::vector<Action*> steps = Steps(*plan);
  ASSERT_EQ(steps.size(), 1u);
  signed char difficulty, wickedness, anarchy, change;
  steps[0]->GetBasicScores(difficulty, wickedness, anarchy, change);
  EXPECT_EQ(steps[0]->GetID(), 77);
  // 77 has no definition, so the step keeps identifier 77 with zero scores, and its reported 78 is
  // kept as well.
  EXPECT_EQ(difficulty, 0);
  EXPECT_EQ(wickedness, 0);
  ASSERT_NE(steps[0]->GetReported1Ptr(), nullptr);
  EXPECT_EQ(steps[0]->GetReported1Ptr()->GetID(), 78);
}

TEST_F(StrategyFactory, NoPlanForUnknownStrategiesOrDefinitionsWithoutMainSteps) {
  // 23 was never loaded; 22 exists, but a reported entry alone makes no plan, even when its node
  // is passed directly.
  EXPECT_EQ(Create(23), nullptr);
  ASSERT_NE(GetStrategyNode(22), nullptr);
  EXPECT_EQ(Create(22), nullptr);
  EXPECT_EQ(CreateStrategy(GetStrategyNode(22), 20), nullptr);
}

} // namespace
} // namespace kvn::test
