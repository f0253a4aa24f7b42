/*
 * Tests how Agent::FindCriterionMatch and Agent::ScanForCriterion pick a being that fits a goal
 * definition and aim the agent's current step at it. SetUp loads four goal definitions: one that
 * any being passes, a wickedness band, an attitude band and an item wealth band. It builds a
 * population of four agents in which the agent is index 0 and only index 2 holds items. Find
 * returns the population index of the first candidate accepted, or -1. The tests check which
 * indices each filter admits, what the step's objective, initiator and objItem become, and how
 * probeOnly decides whether the step's own checks must also pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "agents/working_slots.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

// A criterion with only the bounds Criterion sets; the filter cases show that every candidate
// passes it, so only the filter decides.
constexpr unsigned short kAnyone = 20;
constexpr unsigned short kWicked = 21;
constexpr unsigned short kLiked = 22;
// The item criterion: a match through it also sets the step's objItem, so the search looks at the
// candidates' item lists.
constexpr unsigned short kFairItem = 200;

// Builds an unbound goal record with all six user-score bounds set to the same low value; each
// criterion in SetUp starts from it and narrows one range.
db::GoalRecord Criterion(unsigned char id) {
  db::GoalRecord r = UnboundGoal(id, 0);
  for (short* user : {&r.LUSER1, &r.HUSER1, &r.LUSER2, &r.HUSER2, &r.LUSER3, &r.HUSER3})
    *user = -32766;
  return r;
}

// The agent is the first of four beings; the step it aims passes every check.
class TargetSearchTest : public DefinitionsTest {
protected:
  // The definitions must load before any search, because GetGoalNode and the goal ids used by Find
  // resolve through them.
  void SetUp() override {
    db::GoalRecord wicked = Criterion(kWicked);
    wicked.LWICKEDNESS = 50;
    wicked.HWICKEDNESS = 100;
    wicked.COMPTYPE = 1;
    db::GoalRecord liked = Criterion(kLiked);
    liked.LATTBYEVAL = 40;
    liked.HATTBYEVAL = 60;
    db::GoalRecord fair = Criterion(static_cast<unsigned char>(kFairItem));
    fair.LWEALTH = 20;
    fair.HWEALTH = 40;
    DefinitionSet set;
    set.goals = {Criterion(kAnyone), wicked, liked, fair};
    ASSERT_EQ(set.Load(), 1);
    step.Init(atVerbal, 0, 10, 10, 0, 0, 0, 7, -100, 100, nullptr);
    // Both search functions aim this step through currentAction;
    // ScanForCriterionNeedsGoalCandidateAndStep shows a null currentAction makes the scan fail.
    agent.currentAction = &step;
  }
  void TearDown() override {
    Slots().Clear();
    agent.End();
    DefinitionsTest::TearDown();
  }
  int Find(unsigned short goalId, signed char filter) {
    return agent.FindCriterionMatch(population, 4, items, itemCounts, goalId, filter);
  }

  // The order in population matters: index 0 is the searching agent itself, which some filters
  // exclude.
  Agent agent, a, b, c;
  Agent* population[4] = {&agent, &a, &b, &c};
  ItemScores poor{}, fair{};
  ItemScores* bItems[2] = {&poor, &fair};
  // items and itemCounts are indexed by population position; only b at index 2 has a list, of two
  // items: poor, then fair.
  ItemScores** items[4] = {nullptr, nullptr, bItems, nullptr};
  unsigned short itemCounts[4] = {0, 0, 2, 0};
  Action step;
};

TEST_F(TargetSearchTest, FiltersChooseWhichBeingsAreCandidates) {
  // With probeOnly set, the step's own checks do not gate acceptance, so only the filter and the
  // criterion decide each case.
  agent.probeOnly = 1;
  Action other;
  other.InitTargets(&a.core, &b.core, nullptr);
  struct Case {
    const char* name;
    signed char filter;
    bool withPlan;
    unsigned char refTac;
    int expected;
  };
  // expected is the first accepted index. For example, filter 1 with a plan skips a, the plan
  // objective at index 1, so 2 comes out. Filter 2 skips a and b, which other targets, so 3 comes
  // out. Filter 255 reads the filter from the step's refTAC, so refTAC 4 acts like filter 4 and
  // refTAC 2 like filter 2.
  const std::vector<Case> cases = {
      {"0: everyone else", 0, true, 0, 1},
      {"4: the agent itself", 4, true, 0, 0},
      {"3: everyone", 3, true, 0, 0},
      {"1: not the plan objective", 1, true, 0, 2},
      {"1 without plan objective: everyone", 1, false, 0, 0},
      {"2: nobody the plan involves", 2, true, 0, 3},
      {"2 without plan: everyone else", 2, false, 0, 1},
      {"255: the step's reference TAC", static_cast<signed char>(255), true, 4, 0},
      {"255 with reference TAC 2", static_cast<signed char>(255), true, 2, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Ends any plan from the previous case, so cases without a plan really start with none.
    agent.End();
    if (k.withPlan) {
      agent.SetGoal(Goal{5, 1, 0});
      agent.SetObjective(&a.core);
      agent.AppendAction(&other);
    }
    step.refTAC = k.refTac;
    EXPECT_EQ(Find(kAnyone, k.filter), k.expected);
  }
}

// With the band 50–100, a at 10 fails and b at 70 passes, so 2 is returned even though c at 90
// would also pass: the search stops at the first match.
TEST_F(TargetSearchTest, TheAcceptedCandidateBecomesTheStepsObjective) {
  a.core.wickedness = 10;
  b.core.wickedness = 70;
  c.core.wickedness = 90;
  EXPECT_EQ(Find(kWicked, 0), 2);
  EXPECT_EQ(step.objective, &b.core);
  EXPECT_EQ(step.initiator, &agent.core);
  EXPECT_EQ(b.core.wickedness, 70) << "criteria are tested on a copy";

  // Once Slots().referenceCore is set, the step's initiator becomes that core instead of the
  // agent's own; TearDown clears the slots again.
  Agent standIn;
  Slots().referenceCore = &standIn.core;
  // The objective is cleared first, so the second search visibly aims the step again.
  step.objective = nullptr;
  EXPECT_EQ(Find(kWicked, 0), 2);
  EXPECT_EQ(step.initiator, &standIn.core);
  EXPECT_EQ(step.objective, &b.core);
}

TEST_F(TargetSearchTest, ItemGoalsAimAtTheMatchingItem) {
  // Only fair, at 30, lies in the band 20–40, so b at index 2 is chosen and objItem points at
  // fair, not poor.
  poor.wealth = 5;
  fair.wealth = 30;
  EXPECT_EQ(Find(kFairItem, 0), 2);
  EXPECT_EQ(step.objective, &b.core);
  EXPECT_EQ(step.objItem, &fair);
  // Without any item lists, no candidate can meet an item goal.
  EXPECT_EQ(agent.FindCriterionMatch(population, 4, nullptr, itemCounts, kFairItem, 0), -1);
}

TEST_F(TargetSearchTest, UnknownGoalsAndMissingPopulationsFindNobody) {
  // An undefined goal id is an error (-1) and finds nobody, like a null population below.
  EXPECT_EQ(Find(99, 0), -1);
  EXPECT_EQ(LastKVErrorCode(), -1);
  EXPECT_EQ(agent.FindCriterionMatch(nullptr, 4, items, itemCounts, kAnyone, 0), -1);
  EXPECT_EQ(LastKVErrorCode(), -1);
  // Null entries are skipped and item arrays may be null for a goal that is not about items;
  // filter 0 excludes the agent at 1, so c at 2 is found.
  Agent* sparse[3] = {nullptr, &agent, &c};
  EXPECT_EQ(agent.FindCriterionMatch(sparse, 3, nullptr, nullptr, kAnyone, 0), 2);
}

TEST_F(TargetSearchTest, TheCandidateCopyCarriesTheAttitudesBetweenAgentAndCandidate) {
  // b's own initialAttitude of 50 does not make b match. Only the agent's recorded attitude
  // towards c falls in the band 40–60, so c at index 3 is chosen.
  agent.probeOnly = 1;
  b.core.initialAttitude = 50;
  agent.SetAttitudeTo(c.GetID(), 50, 2);
  EXPECT_EQ(Find(kLiked, 0), 3);
}

// ScanForCriterion answers 1 when it accepts the candidate and 0 when it refuses it.
TEST_F(TargetSearchTest, WithoutProbeOnlyTheStepMustPassItsChecks) {
  _GoalDefNode* anyone = GetGoalNode(kAnyone);
  EXPECT_EQ(agent.ScanForCriterion(&a, nullptr, 0, anyone), 1);
  // An intelligence of 10 against the step's minimum of 50 makes the scan refuse. The agent's own
  // scores are left as they were, but the step keeps the objective it was given.
  agent.core.intelligence = 10;
  step.minIntelligence = 50;
  const _Core before = agent.core;
  EXPECT_EQ(agent.ScanForCriterion(&a, nullptr, 0, anyone), 0) << "too dull for the step";
  EXPECT_EQ(agent.core.intelligence, before.intelligence);
  EXPECT_EQ(step.objective, &a.core) << "aimed before the probe";
  agent.probeOnly = 1;
  EXPECT_EQ(agent.ScanForCriterion(&a, nullptr, 0, anyone), 1);
  agent.probeOnly = 0;
  step.ResetScores();
  step.ready = 0;
  EXPECT_EQ(agent.ScanForCriterion(&a, nullptr, 0, anyone), 1) << "not executable is no refusal";
}

// Each missing input, whether goal node, candidate or current step, gives 0 and sets the error
// code to -1.
TEST_F(TargetSearchTest, ScanForCriterionNeedsGoalCandidateAndStep) {
  _GoalDefNode* anyone = GetGoalNode(kAnyone);
  EXPECT_EQ(agent.ScanForCriterion(&a, nullptr, 0, nullptr), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
  EXPECT_EQ(agent.ScanForCriterion(nullptr, nullptr, 0, anyone), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
  agent.currentAction = nullptr;
  EXPECT_EQ(agent.ScanForCriterion(&a, nullptr, 0, anyone), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
}

} // namespace
} // namespace kvn::test
