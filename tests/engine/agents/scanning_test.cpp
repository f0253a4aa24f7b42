/*
 * Tests Agent::Scan, where the agent meets another being, optionally with that being's items or a
 * given goal id. Scan reads or forms an attitude, walks the goal list testing each goal against
 * the being, and tries the strategies of matching goals in list order. It adopts the first
 * possible one as a plan aimed at the being or at one of its items. Cases cover dropping a
 * fruitless first impression, the state adoption sets, order and importance between goals, the
 * error code a scan leaves, intelligence limits, attitude criteria, given and criterion goals,
 * invalid input and item acquisition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/thoughts.h"
#include "foundation/definition_lists.h"
#include "foundation/errors.h"
#include "kvn.h"
#include "plan_choice_fixture.h"

namespace kvn::test {
namespace {

constexpr unsigned char kSettle = 5;
constexpr unsigned char kFeud = 6;
constexpr unsigned char kBothValues = 2;

using Scanning = PlanChoiceTest;

// An adopted plan must start with no initiator or objective on any step.
bool StepsHaveNoTargets(Agent& agent) {
  for (_ActionNode* node = agent.GetActionList(); node; node = node->next)
    if (node->action.GetInitiator() || node->action.GetObjective()) return false;
  return true;
}

TEST_F(Scanning, FruitlessScanForgetsTheFirstImpressionButNotAnOlderAttitude) {
  DefinitionSet set;
  set.actions = {DeedBeyondReach(1, "juggle")};
  set.goals = {UnboundGoal(kSettle, 3)};
  set.strategies = {MakeStrategy(10, "Juggle", kSettle, 3, {Step(1)})};
  Load(set);
  Agent agent, stranger, acquaintance;
  agent.SetAttitudeTo(acquaintance.GetID(), -60, kBothValues);

  // The impression is formed for the thought ("indifferent") and then forgotten, so the attitude
  // reads -127 again.
  EXPECT_EQ(agent.Scan(&stranger, nullptr, 0, 0), 0);
  EXPECT_EQ(agent.AttitudeTo(stranger.GetID()), -127);
  EXPECT_STREQ(GetLastThought(),
               "I feel indifferent towards this person. Nothing I could or wanted to do with "
               "that. ");

  // An attitude held before the scan survives a fruitless scan unchanged.
  EXPECT_EQ(agent.Scan(&acquaintance, nullptr, 0, 0), 0);
  EXPECT_EQ(agent.AttitudeTo(acquaintance.GetID()), -60);
  EXPECT_STREQ(GetLastThought(),
               "I feel angry towards this person. Nothing I could or wanted to do with that. ");
  EXPECT_EQ(agent.GetGoal().id, 0);
  EXPECT_EQ(HostCalls(), 0);
}

TEST_F(Scanning, AdoptedPlanKeepsTheImpressionAndStartsWithoutTargets) {
  DefinitionSet set;
  set.actions = {Deed(1, "trip"), Deed(2, "shove")};
  set.goals = {UnboundGoal(kSettle, 3)};
  set.strategies = {MakeStrategy(10, "Ambush", kSettle, 4, {Step(1), Step(2)})};
  Load(set);
  Agent agent, other;
  // Preset counters and an error code show what adoption resets: the error code is cleared, and
  // the counters are kept.
  agent.failureCount = 2;
  agent.gotoCount = 1;
  SetLastKVErrorCode(KVN_OUT_OF_MEMORY);

  ASSERT_EQ(agent.Scan(&other, nullptr, 0, 0), 1);
  EXPECT_EQ(LastKVErrorCode(), 0);
  EXPECT_EQ(agent.Strategy::GetID(), 10);
  EXPECT_EQ(agent.GetGoal().id, kSettle);
  EXPECT_EQ(agent.GetImportance(), 4);
  EXPECT_EQ(agent.GetObjective(), other.GetCoreAddress());
  EXPECT_EQ(agent.GetObjItem(), nullptr);
  ASSERT_NE(agent.GetActionList(), nullptr);
  EXPECT_EQ(agent.GetNextAction(), agent.GetActionList());
  EXPECT_EQ(agent.GetNextAction()->action.GetID(), 1);
  EXPECT_TRUE(StepsHaveNoTargets(agent));
  EXPECT_EQ(agent.failureCount, 2) << "adoption leaves the failure counters alone";
  EXPECT_EQ(agent.gotoCount, 1);
  // The first impression of 0 is kept once a plan is adopted.
  EXPECT_EQ(agent.AttitudeTo(other.GetID()), 0);
  EXPECT_STREQ(GetLastThought(), "I think I'll try Ambush on this person. ");
  EXPECT_EQ(HostCalls(), 0) << "testing a plan never carries a step out";
}

TEST_F(Scanning, FirstDefinitionInTheListWinsAndEndsTheWalk) {
  DefinitionSet set;
  // Haggle has difficulty 1 and Duel 9, which decides their order in the list.
  set.actions = {Deed(1, "haggle", 1), Deed(2, "duel", 9)};
  set.goals = {UnboundGoal(kSettle, 3)};
  // The list is ordered by difficulty: "Haggle" comes first although the file
  // holds it second, and the more important "Duel" is never reached.
  set.strategies = {MakeStrategy(11, "Duel", kSettle, 8, {Step(2)}),
                    MakeStrategy(10, "Haggle", kSettle, 3, {Step(1)})};
  Load(set);
  Agent agent, other;

  ASSERT_EQ(agent.Scan(&other, nullptr, 0, 0), 1);
  EXPECT_EQ(agent.Strategy::GetID(), 10);
  EXPECT_STREQ(GetLastThought(), "I think I'll try Haggle on this person. ");
}

struct GoalWalkCase {
  unsigned char firstGoalPlanImportance;
  unsigned char secondGoalPlanImportance;
  unsigned short expectedStrategy;
};

class ScanningGoalWalk : public Scanning, public ::testing::WithParamInterface<GoalWalkCase> {};

// A later goal replaces the plan of an earlier one only when its plan is more
// important. Both goals compare the being as it is, although the first
// compares it relative to the agent.
TEST_P(ScanningGoalWalk, LaterGoalReplacesOnlyALessImportantPlan) {
  const GoalWalkCase c = GetParam();
  db::GoalRecord relative = UnboundGoal(kSettle, 3);
  relative.COMPTYPE = 1;
  relative.LWICKEDNESS = 5;
  relative.HWICKEDNESS = 15;
  db::GoalRecord absolute = UnboundGoal(kFeud, 3);
  absolute.LWICKEDNESS = 35;
  absolute.HWICKEDNESS = 45;
  DefinitionSet set;
  set.actions = {Deed(1, "trip")};
  set.goals = {absolute, relative}; // the goal list runs against the file order
  set.strategies = {MakeStrategy(10, "Trip", kSettle, c.firstGoalPlanImportance, {Step(1)}),
                    MakeStrategy(11, "Feud", kFeud, c.secondGoalPlanImportance, {Step(1)})};
  Load(set);
  // Confirms that the goal list starts with kSettle although the set lists kFeud first.
  ASSERT_EQ(Definitions().goals->id, kSettle);
  Agent agent(30, 0), other(40, 0);

  EXPECT_EQ(agent.Scan(&other, nullptr, 0, 0), 1);
  EXPECT_EQ(agent.Strategy::GetID(), c.expectedStrategy);
}

INSTANTIATE_TEST_SUITE_P(Importances, ScanningGoalWalk,
                         ::testing::Values(GoalWalkCase{2, 6, 11}, GoalWalkCase{6, 2, 10},
                                           GoalWalkCase{4, 4, 10}));

// A mind whose plan no strategy could outrank takes up none, and a scan then
// tests only the last goal of the list: its test alone decides the error code
// the scan ends with, as when every goal is tested. An item goal tested on a
// being leaves KVN_INVALID_PARAMETERS, a being goal KVN_OK.
TEST_F(Scanning, ErrorCodeIsTheLastGoalTestsWhetherOrNotAPlanCouldOutrank) {
  constexpr unsigned char kWantItem = 201;
  struct Case {
    bool itemGoalLast;
    int expectedError;
  } cases[] = {{true, KVN_INVALID_PARAMETERS}, {false, KVN_OK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemGoalLast ? "item goal last" : "being goal last");
    DefinitionSet set;
    set.actions = {Deed(1, "trip")};
    // The goal list runs against the file order.
    set.goals =
        c.itemGoalLast
            ? std::vector<db::GoalRecord>{UnboundGoal(kWantItem, 2), UnboundGoal(kSettle, 3)}
            : std::vector<db::GoalRecord>{UnboundGoal(kSettle, 3), UnboundGoal(kWantItem, 2)};
    set.strategies = {MakeStrategy(10, "Trip", kSettle, 4, {Step(1)})};
    Load(set);
    Agent agent, first, second;
    // The first scan tests every goal and adopts the plan of importance 4.
    EXPECT_EQ(agent.Scan(&first, nullptr, 0, 0), 1) << "the plan of importance 4";
    EXPECT_EQ(LastKVErrorCode(), c.expectedError) << "every goal tested";
    // The second scan adopts nothing, since no strategy exceeds importance 4, yet its error code
    // still matches the first scan's.
    EXPECT_EQ(agent.Scan(&second, nullptr, 0, 0), 0) << "nothing outranks it";
    EXPECT_EQ(LastKVErrorCode(), c.expectedError) << "only the last goal tested";
    // The plan stays aimed at the first being.
    EXPECT_EQ(agent.GetObjective(), first.GetCoreAddress());
  }
}

struct IntelligenceCase {
  signed char intelligence;
  const char* expectedThought;
};

class ScanningIntelligence : public Scanning,
                             public ::testing::WithParamInterface<IntelligenceCase> {};

TEST_P(ScanningIntelligence, CleverAgentsCannotUsePlansMadeForDullerOnes) {
  DefinitionSet set;
  set.actions = {Deed(1, "gang up", 0), Deed(2, "outwit", 1), Deed(3, "punch", 2)};
  set.goals = {UnboundGoal(kSettle, 3)};
  db::StrategyRecord squad = MakeStrategy(12, "Gang", kSettle, 3, {Step(1)});
  squad._TYPE = 1;
  db::StrategyRecord clever = MakeStrategy(10, "Outwit", kSettle, 3, {Step(2)});
  clever.MAXINTEL = 50;
  db::StrategyRecord plain = MakeStrategy(11, "Punch", kSettle, 3, {Step(3)});
  plain.MAXINTEL = 60;
  set.strategies = {squad, clever, plain};
  Load(set);
  Agent agent, other;
  // Only the intelligence varies between cases; Gang, with _TYPE 1, is never the one chosen.
  agent.SetSolidScores(GetParam().intelligence, 0);

  ASSERT_EQ(agent.Scan(&other, nullptr, 0, 0), 1);
  EXPECT_STREQ(GetLastThought(), GetParam().expectedThought);
}

// Intelligence 50 is within Outwit's MAXINTEL of 50. At 60 it is exceeded, so Punch, with MAXINTEL
// 60, is the first usable plan.
INSTANTIATE_TEST_SUITE_P(
    Limits, ScanningIntelligence,
    ::testing::Values(IntelligenceCase{50, "I think I'll try Outwit on this person. "},
                      IntelligenceCase{60, "I think I'll try Punch on this person. "}));

// Scan attitudes are written into the being's copy, so goals can ask how the
// two feel about each other.
struct AttitudeCriteriaCase {
  signed char agentToOther; // -127: none, a first impression of 0 is formed
  signed char otherToAgent; // -127: none
  int expected;
};

class ScanningAttitudes : public Scanning,
                          public ::testing::WithParamInterface<AttitudeCriteriaCase> {};

TEST_P(ScanningAttitudes, GoalsSeeBothAttitudesBetweenTheTwo) {
  const AttitudeCriteriaCase c = GetParam();
  db::GoalRecord friendship = UnboundGoal(kSettle, 3);
  friendship.LATTBYEVAL = 50;
  friendship.HATTBYEVAL = 100;
  friendship.LATT2EVAL = -100;
  friendship.HATT2EVAL = -50;
  DefinitionSet set;
  set.actions = {Deed(1, "flatter")};
  set.goals = {friendship};
  set.strategies = {MakeStrategy(10, "Flatter", kSettle, 3, {Step(1)})};
  Load(set);
  Agent agent, other;
  if (c.agentToOther != -127) agent.SetAttitudeTo(other.GetID(), c.agentToOther, kBothValues);
  // Friendship needs the agent's attitude in 50..100 and the other's in -100..-50.
  if (c.otherToAgent != -127) other.SetAttitudeTo(agent.GetID(), c.otherToAgent, kBothValues);

  EXPECT_EQ(agent.Scan(&other, nullptr, 0, 0), c.expected);
}

// Only 60 with -60 passes. 40 misses the agent's range and -40 misses the other's. A missing
// attitude from the other fails, and a missing attitude from the agent becomes a first impression
// of 0, outside 50..100.
INSTANTIATE_TEST_SUITE_P(Bounds, ScanningAttitudes,
                         ::testing::Values(AttitudeCriteriaCase{60, -60, 1},
                                           AttitudeCriteriaCase{40, -60, 0},
                                           AttitudeCriteriaCase{60, -40, 0},
                                           AttitudeCriteriaCase{60, -127, 0},
                                           AttitudeCriteriaCase{-127, -60, 0}));

TEST_F(Scanning, GivenGoalIsPursuedWithoutAskingItsCriteria) {
  db::GoalRecord picky = UnboundGoal(kSettle, 3);
  picky.LWICKEDNESS = 50;
  picky.HWICKEDNESS = 100;
  DefinitionSet set;
  set.actions = {Deed(1, "scold")};
  set.goals = {picky};
  set.strategies = {MakeStrategy(10, "Scold", kSettle, 3, {Step(1)})};
  Load(set);
  Agent agent, other;

  // The agent's scores fail the goal's wickedness range, so an open scan finds nothing.
  EXPECT_EQ(agent.Scan(&other, nullptr, 0, 0), 0);
  EXPECT_EQ(agent.Scan(&other, nullptr, 0, 77), 0) << "a goal id that names nothing";
  EXPECT_EQ(agent.AttitudeTo(other.GetID()), -127);
  // Naming the goal skips its criteria, and the adopted plan keeps the impression of 0.
  ASSERT_EQ(agent.Scan(&other, nullptr, 0, kSettle), 1);
  EXPECT_EQ(agent.Strategy::GetID(), 10);
  EXPECT_EQ(agent.AttitudeTo(other.GetID()), 0);
}

TEST_F(Scanning, CriterionGoalAcceptsTheBeingAsTargetOfTheCurrentStep) {
  DefinitionSet set;
  set.goals = {UnboundGoal(30, 0)};
  Load(set);
  Agent agent, other;

  // Without a current step there is nothing to aim, so the scan fails and forms no attitude.
  EXPECT_EQ(agent.Scan(&other, nullptr, 0, 30), 0) << "no step to aim";
  EXPECT_EQ(agent.AttitudeTo(other.GetID()), -127);

  Action step(atMechanic, 0, 0, 0, 0, 0, 0, 4, -100, 100, nullptr);
  agent.currentAction = &step;
  SetLastThought("earlier thought");
  // The criterion goal aims the current step at the being, keeps the impression and writes no
  // thought.
  EXPECT_EQ(agent.Scan(&other, nullptr, 0, 30), 1);
  EXPECT_EQ(step.GetObjective(), other.GetCoreAddress());
  EXPECT_EQ(agent.AttitudeTo(other.GetID()), 0);
  EXPECT_STREQ(GetLastThought(), "earlier thought");
  EXPECT_EQ(agent.GetGoal().id, 0) << "a criterion never starts a plan";
  // currentAction points at a local Action, so it is cleared before that step goes out of scope.
  agent.currentAction = nullptr;
}

TEST_F(Scanning, NoOtherBeingIsAnInvalidParameter) {
  Agent agent;
  SetLastThought("earlier thought");
  // A null being is rejected with error -1 before any thought is written.
  EXPECT_EQ(agent.Scan(nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
  EXPECT_STREQ(GetLastThought(), "earlier thought");
}

// Items: the agent's mind set likes an item exactly as much as it is beautiful,
// so beauty 70 gives acquisition importance 4 and beauty 25 gives 2.
struct ItemCase {
  std::vector<signed char> beauties; // 0 stands for a missing item
  unsigned short acquisitionGoal;
  unsigned char strategyGoal;
  unsigned char currentImportance; // 0: no plan
  int expectedItem;                // index into the beings' items, -1 for none
};

class ScanningItems : public Scanning, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ScanningItems, WantedItemLeadsToAnAcquisitionPlan) {
  const ItemCase c = GetParam();
  DefinitionSet set;
  set.actions = {Deed(1, "pilfer")};
  set.strategies = {MakeStrategy(10, "Pilfer", c.strategyGoal, 9, {Step(1)})};
  set.minds = {BeautyLovingMind(1)};
  Load(set);
  // Sets the goal id that marks item acquisition; only a strategy for that goal can pursue an
  // item.
  SetGoalItemAcquisitionID(c.acquisitionGoal);
  Agent agent, other;
  GiveMind(agent, 1);
  // An existing plan of the given importance competes with the acquisition plan.
  if (c.currentImportance) GivePlan(agent, 40, c.currentImportance, 1, false);
  std::vector<ItemScores> owned;
  // Reserving first keeps each &owned.back() valid; a reallocation would leave earlier pointers in
  // items dangling.
  owned.reserve(c.beauties.size());
  std::vector<ItemScores*> items;
  for (signed char beauty : c.beauties) {
    owned.push_back(
        ItemOfBeauty(static_cast<unsigned short>(owned.size() + 1), other.GetID(), beauty));
    // A null entry stands for a missing item, and the scan has to skip it.
    items.push_back(beauty ? &owned.back() : nullptr);
  }

  const int result = agent.Scan(&other, items.data(), static_cast<unsigned short>(items.size()), 0);
  if (c.expectedItem < 0) {
    EXPECT_EQ(result, 0);
    EXPECT_NE(agent.Strategy::GetID(), 10);
    return;
  }
  EXPECT_EQ(result, 1);
  EXPECT_EQ(agent.Strategy::GetID(), 10);
  EXPECT_EQ(agent.GetObjective(), other.GetCoreAddress());
  // The chosen item must be the one at the expected index of the array passed in.
  EXPECT_EQ(agent.GetObjItem(), items[static_cast<std::size_t>(c.expectedItem)]);
  EXPECT_STREQ(GetLastThought(),
               "I think I'll try Pilfer to obtain an item in this person's possession. ");
}

// Beauty 70 is wanted and 25 is not, and among 0, 25 and 70 the third item is picked. Acquisition
// goal 7 with strategy goal 7 works, while 1 with 7 does not. A current plan of importance 3 is
// replaced, and one of importance 4 is kept.
INSTANTIATE_TEST_SUITE_P(Wishes, ScanningItems,
                         ::testing::Values(ItemCase{{70}, 1, 1, 0, 0}, ItemCase{{25}, 1, 1, 0, -1},
                                           ItemCase{{0, 25, 70}, 1, 1, 0, 2},
                                           ItemCase{{70}, 7, 7, 0, 0}, ItemCase{{70}, 1, 7, 0, -1},
                                           ItemCase{{70}, 1, 1, 3, 0},
                                           ItemCase{{70}, 1, 1, 4, -1}));

} // namespace
} // namespace kvn::test
