/*
 * Checks how an agent weighs, picks and takes over plans, using helpers such as GivePlan that give
 * an agent a ready-made plan. Table tests pin down four rules: the importance a newcomer needs
 * against the plan under way, the failure key looked up in the history, the importance of
 * acquiring an item, and when a one-action plan may replace the current one. Other tests run
 * PickStrategy against loaded strategies. One more checks that AdoptStrategy moves a whole plan
 * into the agent and leaves the candidate empty for DiscardPlan.
 */
#include <gtest/gtest.h>

#include "agents/plan_adoption.h"
#include "agents/thoughts.h"
#include "agents/working_slots.h"
#include "events/history.h"
#include "kvn.h"
#include "plan_choice_fixture.h"

namespace kvn::test {
namespace {

// Goal id served by the competing test strategies.
constexpr unsigned char kSettle = 5;
// Event code under which History().Register marks a plan as failed; WasStrategyFailure finds
// records of this code.
constexpr unsigned char kFailedStrategy = 2;

using StrategyChoice = PlanChoiceTest;

// An action the host hands over, probed as a mechanic deed.
Action HostAction(unsigned short id, signed char minIntelligence = 0) {
  // The fifth argument is the minimum intelligence and the eighth the id; the one-action tests
  // raise the minimum to make the action impossible.
  return Action(atMechanic, 0, 0, 0, minIntelligence, 0, 0, id, -100, 100, nullptr);
}

// Current plan (importance, steps, whether its first step is done) against a
// newcomer's importance; importances are signed bytes.
struct ImportanceCase {
  unsigned char current;
  // How many steps GivePlan puts in the current plan; with progressed set its first is already
  // done, so one step and progressed leaves no next step.
  int steps;
  bool progressed;
  signed char candidate;
  // 1 when the newcomer should win.
  int expected;
};

class Importance : public ::testing::TestWithParam<ImportanceCase> {};

TEST_P(Importance, NewcomerMustOutrankThePlanUnderWay) {
  const ImportanceCase c = GetParam();
  Agent agent;
  // The all-zero rows leave the agent with no plan at all, so the newcomer is weighed against
  // nothing.
  if (c.current || c.steps) GivePlan(agent, 40, c.current, c.steps, c.progressed);
  // The bare importance and a Strategy whose goal carries the same importance must give the same
  // verdict.
  EXPECT_EQ(agent.IsNewStrategyMoreImportant(c.candidate), c.expected);
  Strategy newcomer(Goal{kSettle, static_cast<unsigned char>(c.candidate), 0}, 10);
  EXPECT_EQ(agent.IsNewStrategyMoreImportant(newcomer), c.expected);
}

// With no plan the newcomer needs more than 0. Against 5 it needs 6, or 7 once the plan has steps
// and its first is done, while a plan without steps gains nothing from the flag. 200 read as a
// signed byte is -56, so even 1 outranks it.
INSTANTIATE_TEST_SUITE_P(
    Table, Importance,
    ::testing::Values(ImportanceCase{0, 0, false, 1, 1}, ImportanceCase{0, 0, false, 0, 0},
                      ImportanceCase{0, 0, false, -3, 0}, ImportanceCase{5, 2, false, 5, 0},
                      ImportanceCase{5, 2, false, 6, 1}, ImportanceCase{5, 2, true, 6, 0},
                      ImportanceCase{5, 2, true, 7, 1}, ImportanceCase{5, 1, true, 6, 0},
                      ImportanceCase{5, 0, true, 6, 1}, ImportanceCase{200, 1, false, 1, 1},
                      ImportanceCase{5, 2, false, -100, 0}));

TEST_F(StrategyChoice, PlanIsPickedOnlyWhenItOutranksTheCurrentOne) {
  DefinitionSet set;
  set.actions = {Deed(1, "nudge")};
  // Nudge serves goal kSettle at importance 6; Idle serves goal 7 at importance 0.
  set.strategies = {MakeStrategy(10, "Nudge", kSettle, 6, {Step(1)}),
                    MakeStrategy(11, "Idle", 7, 0, {Step(1)})};
  Load(set);
  Agent agent, other;

  EXPECT_EQ(agent.PickStrategy(Goal{7, 3, 0}, other.GetCoreAddress(), nullptr), 0)
      << "a plan of importance 0 replaces nothing, not even no plan";
  EXPECT_EQ(agent.GetGoal().id, 0);

  // A plan of 5 whose first step is done needs 7, so Nudge's 6 loses although the goal asks 9; the
  // rejection leaves both the plan and the last thought as they were.
  GivePlan(agent, 40, 5, 2, true);
  SetLastThought("earlier thought");
  EXPECT_EQ(agent.PickStrategy(Goal{kSettle, 9, 0}, other.GetCoreAddress(), nullptr), 0)
      << "the goal's importance does not count, the definition's does";
  EXPECT_EQ(agent.GetGoal().id, 40);
  EXPECT_EQ(agent.GetImportance(), 5);
  EXPECT_STREQ(GetLastThought(), "earlier thought");

  // Without progress, 6 is enough to beat 5.
  GivePlan(agent, 40, 5, 2, false);
  EXPECT_EQ(agent.PickStrategy(Goal{kSettle, 0, 0}, other.GetCoreAddress(), nullptr), 1);
  EXPECT_EQ(agent.Strategy::GetID(), 10);
}

TEST_F(StrategyChoice, FailedPlanIsSkippedUnlessHistoryIsOff) {
  DefinitionSet set;
  // Both strategies serve the same goal at the same importance, so only the failure record
  // separates them.
  set.actions = {Deed(1, "bribe", 1), Deed(2, "threaten", 2)};
  set.strategies = {MakeStrategy(10, "Bribe", kSettle, 3, {Step(1)}),
                    MakeStrategy(11, "Threaten", kSettle, 3, {Step(2)})};
  Load(set);
  Agent agent, other;
  // Records Bribe (10) as failed by this agent against other, with third key 0, the key of a plan
  // with an objective and no item.
  History().Register(agent.GetID(), 10, other.GetID(), 0, kFailedStrategy);

  ASSERT_EQ(agent.PickStrategy(Goal{kSettle, 3, 0}, other.GetCoreAddress(), nullptr), 1);
  EXPECT_EQ(agent.Strategy::GetID(), 11);

  // End drops Threaten, so the second pick is not weighed against it.
  agent.End();
  // With history use off the record is ignored and Bribe is picked again.
  SetHistoryUse(0);
  ASSERT_EQ(agent.PickStrategy(Goal{kSettle, 3, 0}, other.GetCoreAddress(), nullptr), 1);
  EXPECT_EQ(agent.Strategy::GetID(), 10);
}

// Aiming a candidate's steps one by one moves currentAction onto them; once
// the candidate is freed or adopted, currentAction must not point into it.
TEST_F(StrategyChoice, CurrentStepNeverPointsIntoAFreedPlan) {
  DefinitionSet set;
  // Sneer's only deed is beyond the agent's reach, so its candidate is freed; Wave's is adopted.
  set.actions = {DeedBeyondReach(1, "sneer"), Deed(2, "wave")};
  set.strategies = {MakeStrategy(10, "Sneer", kSettle, 3, {Step(1)}),
                    MakeStrategy(11, "Wave", 6, 3, {Step(2)})};
  Load(set);
  SetSoloAssumptionMode(0);
  Agent agent, other;
  Action elsewhere = HostAction(9);
  // The pointer a rejected pick must leave in place.
  agent.currentAction = &elsewhere;

  EXPECT_EQ(agent.PickStrategy(Goal{kSettle, 3, 0}, other.GetCoreAddress(), nullptr), 0);
  // After the rejected candidate is freed, currentAction is back on the action it held before.
  EXPECT_EQ(agent.currentAction, &elsewhere);
  ASSERT_EQ(agent.PickStrategy(Goal{6, 3, 0}, other.GetCoreAddress(), nullptr), 1);
  ASSERT_NE(agent.GetNextAction(), nullptr);
  // After adoption it points at the agent's own step, not into the freed candidate.
  EXPECT_EQ(agent.currentAction, &agent.GetNextAction()->action);
}

// The failure key of a plan: agent, strategy, objective and an item flag that
// is 1 only for an item whose id is 0.
struct FailureCase {
  bool withObjective;
  int itemId; // -1: no item
  // Third key stored with the failure record; rows compare it with the item flag, not the item id.
  unsigned short registeredThirdKey;
  // Registers the failure with another agent as initiator.
  bool registeredForSomeoneElse;
  int expected;
};

class StrategyFailure : public StrategyChoice, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StrategyFailure, MatchesTheRegisteredKey) {
  const FailureCase c = GetParam();
  Agent agent, other, someoneElse;
  ItemScores item{};
  // Rows without an item still build one with id 0 but never attach it.
  item.id = static_cast<unsigned short>(c.itemId < 0 ? 0 : c.itemId);
  Strategy plan(Goal{kSettle, 3, 0}, 10);
  if (c.withObjective) plan.SetObjective(other.GetCoreAddress());
  if (c.itemId >= 0) plan.SetObjItem(&item);
  const unsigned short initiator = c.registeredForSomeoneElse ? someoneElse.GetID() : agent.GetID();
  // The record names other as objective, so a plan without an objective cannot match it.
  History().Register(initiator, 10, other.GetID(), c.registeredThirdKey, kFailedStrategy);

  EXPECT_EQ(agent.WasStrategyFailure(&plan), c.expected);
  // With history use off no plan counts as failed, whatever is registered.
  SetHistoryUse(0);
  EXPECT_EQ(agent.WasStrategyFailure(&plan), 0);
}

// Item id 0 gives flag 1, matching key 1 but not 0. Item id 5 gives flag 0, matching key 0 but not
// 5. A record for another initiator, or a plan without an objective, never matches.
INSTANTIATE_TEST_SUITE_P(
    Keys, StrategyFailure,
    ::testing::Values(FailureCase{true, -1, 0, false, 1}, FailureCase{false, -1, 0, false, 0},
                      FailureCase{true, -1, 0, true, 0}, FailureCase{true, 0, 1, false, 1},
                      FailureCase{true, 0, 0, false, 0}, FailureCase{true, 5, 0, false, 1},
                      FailureCase{true, 5, 5, false, 0}));

TEST_F(StrategyChoice, NoPlanIsNoFailure) {
  Agent agent;
  EXPECT_EQ(agent.WasStrategyFailure(nullptr), 0);
}

struct ItemImportanceCase {
  signed char attitude;
  signed char importance;
};

class ItemImportance : public StrategyChoice,
                       public ::testing::WithParamInterface<ItemImportanceCase> {};

TEST_P(ItemImportance, ScaleStartsAgainAboveThirty) {
  DefinitionSet set;
  set.minds = {BeautyLovingMind(1)};
  Load(set);
  Agent agent;
  GiveMind(agent, 1);
  ItemScores item = ItemOfBeauty(1, 2, GetParam().attitude);
  // Checking the attitude first keeps a wrong attitude from passing as a wrong importance.
  ASSERT_EQ(agent.AttitudeToItem(item), GetParam().attitude);
  EXPECT_EQ(agent.ItemAcquisitionImportance(item), GetParam().importance);
}

// Up to 30 importance is attitude/10 truncated toward zero (29 gives 2, -15 gives -1). Above 30
// counting restarts from 30: 31 to 39 give 0, 40 gives 1, 70 gives 4 and 100 gives 7.
INSTANTIATE_TEST_SUITE_P(Table, ItemImportance,
                         ::testing::Values(ItemImportanceCase{30, 3}, ItemImportanceCase{29, 2},
                                           ItemImportanceCase{31, 0}, ItemImportanceCase{35, 0},
                                           ItemImportanceCase{39, 0}, ItemImportanceCase{40, 1},
                                           ItemImportanceCase{70, 4}, ItemImportanceCase{100, 7},
                                           ItemImportanceCase{-15, -1},
                                           ItemImportanceCase{-100, -10}));

// One-action plans: the given action, aimed as it is, under goal 255.
TEST_F(StrategyChoice, OneActionPlanKeepsTheActionsTargetsAndDropsItsSearchRules) {
  Agent agent, other;
  ItemScores item{};
  item.id = 3;
  Action given = HostAction(7);
  given.InitTargets(agent.GetCoreAddress(), other.GetCoreAddress(), &item);
  // TAC, reference TAC and failure jump are made non-zero so that clearing them in the copied step
  // shows.
  given.SetTargetAssignmentCriteria(30);
  given.SetRefTAC(2);
  given.SetFailureGoto(1);
  SetLastThought("earlier thought");

  // Importance 4 comes from the call, and the plan has no strategy id.
  ASSERT_EQ(agent.AdoptStrategyFromOneAction(&given, 4), 1);
  EXPECT_EQ(agent.GetGoal().id, 255);
  EXPECT_EQ(agent.GetImportance(), 4);
  EXPECT_EQ(agent.Strategy::GetID(), 0);
  EXPECT_EQ(agent.GetObjective(), other.GetCoreAddress());
  EXPECT_EQ(agent.GetObjItem(), &item);
  _ActionNode* step = agent.GetNextAction();
  ASSERT_NE(step, nullptr);
  // The plan holds exactly one step, aimed as the given action was.
  EXPECT_EQ(step->next, nullptr);
  EXPECT_EQ(step->action.GetID(), 7);
  EXPECT_EQ(step->action.GetObjective(), other.GetCoreAddress());
  EXPECT_EQ(step->action.GetObjItem(), &item);
  EXPECT_EQ(step->action.GetTargetAssignmentCriteria(), 0);
  EXPECT_EQ(step->action.GetRefTAC(), 0);
  EXPECT_EQ(step->action.GetFailureGoto(), 0);
  EXPECT_STREQ(GetLastThought(), "earlier thought");
  // Adopting makes no call back into the host.
  EXPECT_EQ(HostCalls(), 0);
}

struct OneActionCase {
  unsigned char current; // 0: no plan
  bool currentHasNextStep;
  bool possible;
  unsigned char importance;
  int expected;
};

class OneActionPlan : public StrategyChoice, public ::testing::WithParamInterface<OneActionCase> {};

TEST_P(OneActionPlan, ReplacesTheCurrentPlanWhenAllowed) {
  const OneActionCase c = GetParam();
  Agent agent, other;
  // One step with progress set leaves the plan without a next step.
  if (c.current) GivePlan(agent, 40, c.current, 1, !c.currentHasNextStep);
  // Minimum intelligence 90 makes the action impossible for the default agent.
  Action given = HostAction(7, c.possible ? 0 : 90);
  given.InitTargets(agent.GetCoreAddress(), other.GetCoreAddress(), nullptr);

  EXPECT_EQ(agent.AdoptStrategyFromOneAction(&given, c.importance), c.expected);
  if (c.expected) {
    EXPECT_EQ(agent.GetGoal().id, 255);
    EXPECT_EQ(agent.GetImportance(), c.importance);
  } else {
    // A refused action leaves goal 40, or no goal, and the old importance.
    EXPECT_EQ(agent.GetGoal().id, c.current ? 40 : 0);
    EXPECT_EQ(agent.GetImportance(), c.current);
  }
}

// Above 10 the action is adopted whether possible or not and over any plan, so 11 beats 20. At 10
// or below an impossible action is refused, and a plan with no next step is replaced. A plan with
// a next step yields only to an importance at least its own, so 10 ties 10 and loses to 20; 200
// reads as -56.
INSTANTIATE_TEST_SUITE_P(
    Table, OneActionPlan,
    ::testing::Values(OneActionCase{0, false, true, 1, 1}, OneActionCase{0, false, false, 10, 0},
                      OneActionCase{0, false, false, 11, 1}, OneActionCase{20, true, true, 10, 0},
                      OneActionCase{20, true, false, 11, 1}, OneActionCase{20, false, true, 10, 1},
                      OneActionCase{10, true, true, 10, 1}, OneActionCase{200, true, true, 1, 1}));

TEST_F(StrategyChoice, OneActionPlanNeedsAnAction) {
  Agent agent;
  EXPECT_EQ(agent.AdoptStrategyFromOneAction(nullptr, 11), 0);
  // A null action is refused with error code -1.
  EXPECT_EQ(LastKVErrorCode(), -1);
}

TEST(PlanAdoption, MovesEveryPartOfThePlanAndLeavesAnEmptyShell) {
  Agent agent, other;
  // The agent's own plan is overwritten by the move.
  GivePlan(agent, 40, 9, 2, true);
  ItemScores item{};
  Strategy* candidate = new Strategy(Goal{kSettle, 4, 0}, 10);
  Action step = HostAction(1);
  candidate->AppendAction(&step);
  candidate->AppendAction(&step);
  candidate->CalcScores(2);
  candidate->SetObjective(other.GetCoreAddress());
  candidate->SetObjItem(&item);
  // Skipping the first step sets the next step to the second node, so the move must carry progress
  // too.
  candidate->SkipNextAction(0);
  _ActionNode* list = candidate->GetActionList();
  // Difficulty and wickedness are read after CalcScores, so the agent must receive the candidate's
  // computed values.
  const short difficulty = candidate->totalDifficulty;
  const signed char wickedness = candidate->avgWickedness;
  // Marking the candidate as strategy owner lets the test see DiscardPlan clear that slot.
  kvn::Slots().strategyOwner = candidate;

  AdoptStrategy(&agent, candidate);
  // A null source or null destination does nothing; the checks below still see the first move.
  AdoptStrategy(&agent, nullptr); // nothing to move: nothing happens
  AdoptStrategy(nullptr, &agent);
  EXPECT_EQ(agent.GetActionList(), list);
  EXPECT_EQ(agent.GetNextAction(), list->next);
  EXPECT_EQ(agent.GetLastAction(), list);
  EXPECT_EQ(agent.Strategy::GetID(), 10);
  EXPECT_EQ(agent.GetGoal().id, kSettle);
  EXPECT_EQ(agent.GetImportance(), 6);
  EXPECT_EQ(agent.totalDifficulty, difficulty);
  EXPECT_EQ(agent.avgWickedness, wickedness);
  EXPECT_EQ(agent.GetObjective(), other.GetCoreAddress());
  EXPECT_EQ(agent.GetObjItem(), &item);
  // The candidate is left an empty shell, with no list and goal id 0.
  EXPECT_EQ(candidate->GetActionList(), nullptr);
  EXPECT_EQ(candidate->GetGoal().id, 0);

  DiscardPlan(candidate);
  EXPECT_EQ(kvn::Slots().strategyOwner, nullptr);
  EXPECT_EQ(agent.GetActionList(), list) << "the shell is freed without the list";
}

} // namespace
} // namespace kvn::test
