/*
 * Runs Agent::VerifyCriteria and FillCritAttitudesArray. VerifyCriteria tests a loaded goal's
 * bounds against a candidate core, or against a list of items, and returns 1 or 0, or for items
 * the one-based index of the first match. Each test builds goal records from OpenGoal, loads them
 * through DefinitionSet and calls FreeLibLists before loading again, so every loop pass starts
 * from an empty library. Candidates are passed as copies because relative comparison writes
 * differences into the core it is given. Null arguments return 0 and set LastKVErrorCode to -1; a
 * valid call sets it to 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "agents/working_slots.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

// kUnsetUser lies below -32000, where a user bound counts as unset. kNone is the value for an
// attitude that cannot be determined.
constexpr short kUnsetUser = -32766;
constexpr signed char kNone = -127;

// A goal with no bound at all, user pairs included.
db::GoalRecord OpenGoal(unsigned char id, unsigned char importance = 0) {
  db::GoalRecord r = UnboundGoal(id, importance);
  for (short* user : {&r.LUSER1, &r.HUSER1, &r.LUSER2, &r.HUSER2, &r.LUSER3, &r.HUSER3})
    *user = kUnsetUser;
  return r;
}

ItemScores Item(unsigned short id, signed char wealth, int isMoney = 0) {
  ItemScores item{};
  item.id = id;
  item.wealth = wealth;
  item.isMoney = isMoney;
  return item;
}

class CriteriaTest : public DefinitionsTest {
protected:
  // The working slots are cleared before the agent ends, because some tests plant a strategy owner
  // in them.
  void TearDown() override {
    Slots().Clear();
    agent.End();
    DefinitionsTest::TearDown();
  }

  void Load(const std::vector<db::GoalRecord>& goals) {
    DefinitionSet set;
    set.goals = goals;
    ASSERT_EQ(set.Load(), 1);
  }

  // Verifies the loaded goal against a copy of `other`'s core.
  unsigned short Verify(unsigned short goalId, const _Core& other) {
    // A copy is taken because relative comparison overwrites the scores of the core it checks.
    _Core copy = other;
    return agent.VerifyCriteria(GetGoalNode(goalId), &copy, nullptr, 0);
  }

  // The candidate core is always other's; only the items vary. A nullptr entry in items is
  // allowed.
  unsigned short VerifyItems(unsigned short goalId, std::vector<ItemScores*> items) {
    _Core copy = other.core;
    return agent.VerifyCriteria(GetGoalNode(goalId), &copy, items.data(),
                                static_cast<unsigned short>(items.size()));
  }

  Agent agent;
  Agent other;
};

TEST_F(CriteriaTest, ByteBoundPairsApplyOnlyWhenBothEndsAreSet) {
  struct Case {
    short low, high;
    signed char wickedness;
    unsigned short expected;
  };
  // 129 lies outside the byte range, so a pair with that end applies no bound. Bounds are
  // inclusive: 10..50 accepts 10 and 50 and rejects 9 and 51.
  const std::vector<Case> cases = {
      {129, 129, -128, 1}, {129, 129, 127, 1}, {-100, 100, -100, 1}, {-100, 100, 100, 1},
      {-100, 100, 0, 1},   {10, 129, -50, 1},  {129, 10, 50, 1},     {10, 50, 9, 0},
      {10, 50, 10, 1},     {10, 50, 50, 1},    {10, 50, 51, 0},      {-50, -10, -30, 1},
      {-50, -10, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " wickedness " << +c.wickedness);
    db::GoalRecord goal = OpenGoal(10);
    goal.LWICKEDNESS = c.low;
    goal.HWICKEDNESS = c.high;
    Load({goal});
    other.core.wickedness = c.wickedness;
    EXPECT_EQ(Verify(10, other.core), c.expected);
    FreeLibLists();
  }
}

// Every byte slot a being goal reads, with the goal fields that fill it. The
// real halves of meanness and wealth are not tested.
TEST_F(CriteriaTest, EachScoreMeetsItsOwnBoundPair) {
  struct Slot {
    const char* name;
    short db::GoalRecord::*low;
    short db::GoalRecord::*high;
    signed char _Core::*score;
  };
  // The meanness, wealth and personality bounds read the seemed scores, not meanness, wealth or
  // intelligence.
  const std::vector<Slot> slots = {
      {"anarchy", &db::GoalRecord::LANARCHY, &db::GoalRecord::HANARCHY, &_Core::anarchy},
      {"meanness", &db::GoalRecord::LMEANNESS, &db::GoalRecord::HMEANNESS, &_Core::seemedMeanness},
      {"wealth", &db::GoalRecord::LWEALTH, &db::GoalRecord::HWEALTH, &_Core::seemedWealth},
      {"beauty", &db::GoalRecord::LBEAUTY, &db::GoalRecord::HBEAUTY, &_Core::beauty},
      {"foreignness", &db::GoalRecord::LFOREIGNNESS, &db::GoalRecord::HFOREIGNNESS,
       &_Core::foreignness},
      {"personality", &db::GoalRecord::LPERSONALITY, &db::GoalRecord::HPERSONALITY,
       &_Core::seemedIntelligence},
      {"intelligence", &db::GoalRecord::LINTELLIGENCE, &db::GoalRecord::HINTELLIGENCE,
       &_Core::intelligence},
      {"courage", &db::GoalRecord::LCOURAGE, &db::GoalRecord::HCOURAGE, &_Core::courage},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.name);
    db::GoalRecord goal = OpenGoal(10);
    goal.*s.low = 20;
    goal.*s.high = 30;
    Load({goal});
    _Core candidate{};
    candidate.*s.score = 25;
    EXPECT_EQ(Verify(10, candidate), 1);
    candidate.*s.score = 31;
    EXPECT_EQ(Verify(10, candidate), 0);
    FreeLibLists();
  }
  db::GoalRecord goal = OpenGoal(10);
  goal.LMEANNESS = goal.HMEANNESS = 20;
  Load({goal});
  _Core candidate{};
  candidate.seemedMeanness = 20;
  candidate.meanness = 90;
  // True meanness 90 is outside 20..20, yet the goal holds because only seemedMeanness is read.
  EXPECT_EQ(Verify(10, candidate), 1);
}

TEST_F(CriteriaTest, RelativeComparisonTakesDifferencesAndPinsThemAt100OutsideTheRange) {
  struct Case {
    unsigned char compType;
    signed char candidate, reference;
    short low, high;
    unsigned short expected;
  };
  // Comp type 1 compares with the agent, 3 with the candidate's last initiator.
  const std::vector<Case> cases = {
      {1, 90, -90, 100, 100, 1}, {1, -90, 90, 100, 100, 1}, {1, 90, -90, -100, 99, 0},
      {1, 30, 20, 10, 10, 1},    {1, 20, 30, -10, -10, 1},  {0, 30, 20, 10, 10, 0},
      {3, 90, -90, 100, 100, 1}, {3, 30, 20, 10, 10, 1},
  };
  // With comp type 1 or 3 the bound applies to candidate minus reference. Differences past the
  // range become 100 whatever their sign: 90 - -90 and -90 - 90 both pass 100..100 and fail
  // -100..99. Comp type 0 stays absolute, so 30 misses 10..10.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "comp type " << +c.compType << " " << +c.candidate << " - " << +c.reference);
    db::GoalRecord goal = OpenGoal(10);
    goal.COMPTYPE = c.compType;
    goal.LWICKEDNESS = c.low;
    goal.HWICKEDNESS = c.high;
    Load({goal});
    Agent initiator;
    agent.core.wickedness = c.reference;
    initiator.core.wickedness = c.reference;
    _Core candidate = other.core;
    candidate.wickedness = c.candidate;
    if (c.compType == 3) candidate.lastInitiator = &initiator.core;
    EXPECT_EQ(agent.VerifyCriteria(GetGoalNode(10), &candidate, nullptr, 0), c.expected);
    FreeLibLists();
  }
}

TEST_F(CriteriaTest, RelativeComparisonChangesTheCopyButNotForeignness) {
  db::GoalRecord goal = OpenGoal(10);
  goal.COMPTYPE = 1;
  Load({goal});
  agent.core.courage = 50;
  agent.core.foreignness = 10;
  agent.core.user1 = 30000;
  _Core candidate = other.core;
  candidate.courage = -60;
  candidate.foreignness = 40;
  candidate.user1 = -30000;
  // Courage becomes -60 - 50 = -110 and is pinned to 100. Foreignness keeps 40. user1 becomes
  // -30000 - 30000, which wraps in 16 bits instead of being pinned.
  EXPECT_EQ(agent.VerifyCriteria(GetGoalNode(10), &candidate, nullptr, 0), 1);
  EXPECT_EQ(candidate.courage, 100);
  EXPECT_EQ(candidate.foreignness, 40);
  EXPECT_EQ(candidate.user1, static_cast<short>(-60000));
}

TEST_F(CriteriaTest, CompTypeTwoComparesWithThePlanObjectiveOfTheStrategyOwner) {
  db::GoalRecord goal = OpenGoal(10);
  goal.COMPTYPE = 2;
  goal.LBEAUTY = goal.HBEAUTY = 5;
  Load({goal});
  Agent objective;
  objective.core.beauty = 20;
  other.core.beauty = 25;
  // Without a plan objective comp type 2 is absolute: 25 is not 5. With objective beauty 20 the
  // difference is 5.
  EXPECT_EQ(Verify(10, other.core), 0) << "no objective: absolute";
  agent.SetObjective(&objective.core);
  EXPECT_EQ(Verify(10, other.core), 1);

  Agent primed;
  primed.core.beauty = 0;
  Strategy owner;
  owner.SetObjective(&primed.core);
  // A strategy owner in the working slots supplies its own objective in place of the agent's: 25 -
  // 0 fails.
  Slots().strategyOwner = &owner;
  EXPECT_EQ(Verify(10, other.core), 0);
}

TEST_F(CriteriaTest, CompTypeFourTestsTheAgentItself) {
  db::GoalRecord goal = OpenGoal(10);
  goal.COMPTYPE = 4;
  goal.LWICKEDNESS = 50;
  goal.HWICKEDNESS = 100;
  Load({goal});
  other.core.wickedness = -50;
  agent.core.wickedness = 80;
  // Comp type 4 tests the agent's own core, ignoring the candidate, and leaves the agent's score
  // unchanged.
  EXPECT_EQ(Verify(10, other.core), 1);
  other.core.wickedness = 80;
  agent.core.wickedness = -50;
  EXPECT_EQ(Verify(10, other.core), 0);
  EXPECT_EQ(agent.core.wickedness, -50);
}

TEST_F(CriteriaTest, DeadBoundsEnvironmentAndUserPairs) {
  struct Case {
    const char* name;
    std::function<void(db::GoalRecord&)> bound;
    std::function<void(_Core&)> candidate;
    unsigned short expected;
  };
  // ISDEAD 2 accepts anyone, 0 only the living and 1 only the dead. Environment 0 sets no bound. A
  // user end below -32000 or above 32000 unsets its pair.
  const std::vector<Case> cases = {
      {"isdead 2, alive", [](auto& g) { g.ISDEAD = 2; }, [](auto& c) { c.dead = 0; }, 1},
      {"isdead 2, dead", [](auto& g) { g.ISDEAD = 2; }, [](auto& c) { c.dead = 1; }, 1},
      {"isdead 0, dead", [](auto& g) { g.ISDEAD = 0; }, [](auto& c) { c.dead = 1; }, 0},
      {"isdead 0, alive", [](auto& g) { g.ISDEAD = 0; }, [](auto& c) { c.dead = 0; }, 1},
      {"isdead 1, alive", [](auto& g) { g.ISDEAD = 1; }, [](auto& c) { c.dead = 0; }, 0},
      {"isdead 1, dead", [](auto& g) { g.ISDEAD = 1; }, [](auto& c) { c.dead = 1; }, 1},
      {"environment 0 is no bound", [](auto& g) { g.ALLOWEDENVIRONMENT = 0; },
       [](auto& c) { c.environment = 3; }, 1},
      {"environment 3 met", [](auto& g) { g.ALLOWEDENVIRONMENT = 3; },
       [](auto& c) { c.environment = 3; }, 1},
      {"environment 3 missed", [](auto& g) { g.ALLOWEDENVIRONMENT = 3; },
       [](auto& c) { c.environment = 1; }, 0},
      {"user pair set", [](auto& g) { g.LUSER2 = -32000, g.HUSER2 = 32000; },
       [](auto& c) { c.user2 = -32000; }, 1},
      {"user pair missed", [](auto& g) { g.LUSER2 = 0, g.HUSER2 = 10; },
       [](auto& c) { c.user2 = 11; }, 0},
      {"user pair below -32000 is unset", [](auto& g) { g.LUSER3 = -32001, g.HUSER3 = 10; },
       [](auto& c) { c.user3 = 500; }, 1},
      {"user pair above 32000 is unset", [](auto& g) { g.LUSER1 = 0, g.HUSER1 = 32001; },
       [](auto& c) { c.user1 = -500; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::GoalRecord goal = OpenGoal(10);
    c.bound(goal);
    Load({goal});
    _Core candidate = other.core;
    c.candidate(candidate);
    EXPECT_EQ(Verify(10, candidate), c.expected);
    FreeLibLists();
  }
}

TEST_F(CriteriaTest, AttitudesBetweenEvaluatorAndCandidateComeWithTheCopy) {
  db::GoalRecord goal = OpenGoal(10);
  goal.LATTBYEVAL = 40;
  goal.HATTBYEVAL = 60;
  goal.LATT2EVAL = -60;
  goal.HATT2EVAL = -40;
  Load({goal});
  _Core candidate = other.core;
  candidate.initialAttitude = 50;
  candidate.attitudeChangeUnit = -50;
  // 50 in initialAttitude meets the by-evaluator pair 40..60 and -50 in attitudeChangeUnit meets
  // the to-evaluator pair -60..-40. kNone in the latter fails the bound.
  EXPECT_EQ(Verify(10, candidate), 1);
  candidate.attitudeChangeUnit = kNone;
  EXPECT_EQ(Verify(10, candidate), 0);
}

// Each criterion attitude with the bound that reads it. The plan objective,
// the last initiator, the objective of plan step 2 and being 77 each hold 10
// toward the candidate and the candidate 20 toward them.
TEST_F(CriteriaTest, CriteriaAttitudeBoundsReadTheSevenAttitudes) {
  Agent objective, initiator, stepObjective, named;
  for (Agent* being : {&objective, &initiator, &stepObjective, &named}) {
    being->SetAttitudeTo(other.GetID(), 10, 2);
    other.SetAttitudeTo(being->GetID(), 20, 2);
  }
  struct Case {
    const char* name;
    short db::GoalRecord::*low;
    short db::GoalRecord::*high;
    short value;
  };
  const std::vector<Case> cases = {
      {"to plan objective", &db::GoalRecord::LATT2STROBJ, &db::GoalRecord::HATT2STROBJ, 20},
      {"by plan objective", &db::GoalRecord::LATTBYSTROBJ, &db::GoalRecord::HATTBYSTROBJ, 10},
      {"to last initiator", &db::GoalRecord::LATT2LASTINIT, &db::GoalRecord::HATT2LASTINIT, 20},
      {"by last initiator", &db::GoalRecord::LATTBYLASTINIT, &db::GoalRecord::HATTBYLASTINIT, 10},
      {"to step objective", &db::GoalRecord::LATT2REFACTOBJ, &db::GoalRecord::HATT2REFACTOBJ, 20},
      {"by step objective", &db::GoalRecord::LATTBYREFACTOBJ, &db::GoalRecord::HATTBYREFACTOBJ, 10},
      {"to named being", &db::GoalRecord::LUSERDEFATT, &db::GoalRecord::HUSERDEFATT, 20},
  };
  Action step;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::GoalRecord goal = OpenGoal(10);
    // ATTREFACT 2 makes plan step 2 the step whose objective the step bounds read.
    goal.ATTREFACT = 2;
    goal.USERDEFATTID = static_cast<short>(named.GetID());
    goal.*c.low = c.value;
    goal.*c.high = c.value;
    Load({goal});
    _Core candidate = other.core;
    // The named-being bound needs no plan, so only the other bounds fail before the plan is set
    // up.
    if (c.low != &db::GoalRecord::LUSERDEFATT) {
      EXPECT_EQ(Verify(10, candidate), 0) << "nobody to have an attitude toward";
    }

    agent.SetObjective(&objective.core);
    step.InitTargets(&agent.core, &stepObjective.core, nullptr);
    agent.AppendAction(&step);
    agent.AppendAction(&step);
    // Step 1's objective is cleared so the step bounds can only be met through step 2.
    agent.actionList->action.objective = nullptr;
    agent.SetGoal(Goal{10, 1, 0});
    candidate.lastInitiator = &initiator.core;
    EXPECT_EQ(Verify(10, candidate), 1);
    // Moving both ends one above the value makes the same setup fail, showing the exact attitude
    // was read.
    goal.*c.low = static_cast<short>(c.value + 1);
    goal.*c.high = static_cast<short>(c.value + 1);
    FreeLibLists();
    Load({goal});
    EXPECT_EQ(Verify(10, candidate), 0);
    agent.End();
    FreeLibLists();
  }
}

TEST_F(CriteriaTest, ASetPlanObjectiveBoundRejectsEveryoneWhileThereIsNoObjective) {
  db::GoalRecord goal = OpenGoal(10);
  goal.LATT2STROBJ = -100;
  goal.HATT2STROBJ = 100;
  Load({goal});
  // A bound of -100..100 fails for attitudes -100, 0 and 100 because no plan objective exists to
  // read.
  for (signed char attitude : {-100, 0, 100}) {
    other.SetAttitudeTo(agent.GetID(), attitude, 2);
    EXPECT_EQ(Verify(10, other.core), 0);
  }
}

TEST_F(CriteriaTest, IdentityTestsOnTheLastActions) {
  Agent reference, stranger;
  struct Case {
    const char* name;
    unsigned char flag;
    unsigned short idFlag;
    unsigned short lastAction, lastReceived;
    _Core* candidateInitiator;
    _Core* referenceInitiator;
    unsigned short expected;
  };
  // Comp type 1 makes the agent the reference core.
  const std::vector<Case> cases = {
      {"no test", 0, 9, 1, 1, nullptr, nullptr, 1},
      {"did action 9", 1, 9, 9, 0, nullptr, nullptr, 1},
      {"did another action", 1, 9, 8, 0, nullptr, nullptr, 0},
      {"reference acted on by the candidate", 1, 9, 9, 0, nullptr, &other.core, 1},
      {"reference acted on by someone else", 1, 9, 9, 0, nullptr, &stranger.core, 0},
      {"reference acted on by someone else, id 0", 1, 0, 0, 0, nullptr, &stranger.core, 1},
      {"received action 9", 2, 9, 0, 9, nullptr, nullptr, 1},
      {"received another action", 2, 9, 0, 8, nullptr, nullptr, 0},
      {"received 9 from the reference", 2, 9, 0, 9, &agent.core, &stranger.core, 1},
      {"received 9 from someone else", 2, 9, 0, 9, &stranger.core, &stranger.core, 0},
      {"received 9, reference without initiator", 2, 9, 0, 9, &stranger.core, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::GoalRecord goal = OpenGoal(10);
    goal.COMPTYPE = 1;
    goal.IDENTITYFLAG1 = c.flag;
    goal.IDFLAG2 = c.idFlag;
    Load({goal});
    agent.core.lastInitiator = c.referenceInitiator;
    _Core candidate = other.core;
    candidate.lastActionId = c.lastAction;
    candidate.lastReceivedActionId = c.lastReceived;
    candidate.lastInitiator = c.candidateInitiator;
    EXPECT_EQ(agent.VerifyCriteria(GetGoalNode(10), &candidate, nullptr, 0), c.expected);
    FreeLibLists();
  }
}

TEST_F(CriteriaTest, ItemGoalsGiveTheOneBasedIndexOfTheFirstMatchingItem) {
  db::GoalRecord goal = OpenGoal(200);
  goal.LWEALTH = 20;
  goal.HWEALTH = 40;
  Load({goal});
  ItemScores poor = Item(1, 10), fair = Item(2, 30), rich = Item(3, 90), money = Item(4, 90, 1),
             broke = Item(5, 10, 1);
  // The nullptr is skipped but keeps its place, so fair at the third position gives 3.
  EXPECT_EQ(VerifyItems(200, {&poor, nullptr, &fair, &rich}), 3);
  EXPECT_EQ(VerifyItems(200, {&poor, &rich}), 0);
  // Money at wealth 90 passes despite the upper bound 40, but money at 10 still fails the lower
  // bound 20.
  EXPECT_EQ(VerifyItems(200, {&rich, &money}), 2) << "money is never too much";
  EXPECT_EQ(VerifyItems(200, {&broke}), 0) << "but may be too little";

  _Core copy = other.core;
  // A nonzero count with null items, or items with a count of 0, is an error.
  EXPECT_EQ(agent.VerifyCriteria(GetGoalNode(200), &copy, nullptr, 3), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
  ItemScores* items[] = {&fair};
  EXPECT_EQ(agent.VerifyCriteria(GetGoalNode(200), &copy, items, 0), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
}

TEST_F(CriteriaTest, ItemScoresMeetTheSlotsOfTheBeingScores) {
  struct Slot {
    const char* name;
    short db::GoalRecord::*low;
    short db::GoalRecord::*high;
    signed char ItemScores::*score;
  };
  // Item scores reuse the being slots: aux 1 reads the wickedness pair and aux 2 the anarchy pair.
  const std::vector<Slot> slots = {
      {"aux 1", &db::GoalRecord::LWICKEDNESS, &db::GoalRecord::HWICKEDNESS, &ItemScores::auxScore1},
      {"aux 2", &db::GoalRecord::LANARCHY, &db::GoalRecord::HANARCHY, &ItemScores::auxScore2},
      {"meanness", &db::GoalRecord::LMEANNESS, &db::GoalRecord::HMEANNESS, &ItemScores::meanness},
      {"beauty", &db::GoalRecord::LBEAUTY, &db::GoalRecord::HBEAUTY, &ItemScores::beauty},
      {"intelligence", &db::GoalRecord::LINTELLIGENCE, &db::GoalRecord::HINTELLIGENCE,
       &ItemScores::intelligence},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.name);
    db::GoalRecord goal = OpenGoal(200);
    goal.*s.low = 20;
    goal.*s.high = 30;
    Load({goal});
    ItemScores item{};
    item.*s.score = 25;
    EXPECT_EQ(VerifyItems(200, {&item}), 1);
    item.*s.score = 31;
    EXPECT_EQ(VerifyItems(200, {&item}), 0);
    FreeLibLists();
  }
  db::GoalRecord goal = OpenGoal(200);
  goal.LUSER1 = 0;
  goal.HUSER1 = 10;
  Load({goal});
  ItemScores item{};
  item.user1 = 10;
  EXPECT_EQ(VerifyItems(200, {&item}), 1);
  // 0xFFFF reads as 65535, not -1, so it exceeds 10.
  item.user1 = 0xFFFF;
  EXPECT_EQ(VerifyItems(200, {&item}), 0) << "item user values are unsigned";
}

TEST_F(CriteriaTest, CompTypeTwoMakesItemsRelativeToThePlanItemWithoutChangingThem) {
  db::GoalRecord goal = OpenGoal(200);
  goal.COMPTYPE = 2;
  goal.LBEAUTY = goal.HBEAUTY = 100;
  Load({goal});
  ItemScores reference{}, item{};
  reference.beauty = -90;
  item.beauty = 90;
  EXPECT_EQ(VerifyItems(200, {&item}), 0) << "no plan item: absolute";
  agent.SetObjItem(&reference);
  // 90 - -90 = 180 is pinned to 100 and meets 100..100, yet the item keeps beauty 90.
  EXPECT_EQ(VerifyItems(200, {&item}), 1);
  EXPECT_EQ(item.beauty, 90);
}

TEST_F(CriteriaTest, IncludedGoalsMustHoldAsWellAndACycleFails) {
  db::GoalRecord wicked = OpenGoal(10), includesWicked = OpenGoal(11), missing = OpenGoal(12),
                 loopA = OpenGoal(13), loopB = OpenGoal(14), itself = OpenGoal(15);
  wicked.LWICKEDNESS = 50;
  wicked.HWICKEDNESS = 100;
  includesWicked.INCGOALID = 10;
  missing.INCGOALID = 99;
  loopA.INCGOALID = 14;
  loopB.INCGOALID = 13;
  itself.INCGOALID = 15;
  Load({wicked, includesWicked, missing, loopA, loopB, itself});
  other.core.wickedness = 60;
  // Goal 11 holds only while its included goal 10 holds. An included goal that is missing (99), a
  // two-goal cycle and a self-inclusion all fail.
  EXPECT_EQ(Verify(11, other.core), 1);
  other.core.wickedness = 0;
  EXPECT_EQ(Verify(11, other.core), 0);
  EXPECT_EQ(Verify(12, other.core), 0);
  EXPECT_EQ(Verify(13, other.core), 0);
  EXPECT_EQ(Verify(14, other.core), 0);
  EXPECT_EQ(Verify(15, other.core), 0);
}

TEST_F(CriteriaTest, NullArgumentsAreInvalid) {
  Load({OpenGoal(10)});
  _Core copy = other.core;
  EXPECT_EQ(agent.VerifyCriteria(nullptr, &copy, nullptr, 0), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
  EXPECT_EQ(agent.VerifyCriteria(GetGoalNode(10), nullptr, nullptr, 0), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
  // A valid call resets the error code to 0.
  EXPECT_EQ(agent.VerifyCriteria(GetGoalNode(10), &copy, nullptr, 0), 1);
  EXPECT_EQ(LastKVErrorCode(), 0);
}

TEST_F(CriteriaTest, FillCritAttitudesArrayReportsUndeterminableAttitudesAsMinus127) {
  db::GoalRecord goal = OpenGoal(10);
  // The named being is the agent, but other holds no attitude toward it yet, so all seven entries
  // are kNone.
  goal.ATTREFACT = 1;
  goal.USERDEFATTID = static_cast<short>(agent.GetID());
  Load({goal});
  signed char attitudes[7];
  _Core candidate = other.core;
  agent.FillCritAttitudesArray(attitudes, &candidate, GetGoalNode(10));
  for (signed char a : attitudes) EXPECT_EQ(a, kNone);

  Agent objective;
  other.SetAttitudeTo(objective.GetID(), 33, 2);
  objective.SetAttitudeTo(other.GetID(), -44, 2);
  other.SetAttitudeTo(agent.GetID(), 55, 2);
  Strategy owner;
  Action step;
  step.InitTargets(&agent.core, &objective.core, nullptr);
  owner.SetGoal(Goal{10, 1, 0});
  owner.AppendAction(&step);
  owner.SetObjective(&objective.core);
  Slots().strategyOwner = &owner;
  candidate = other.core;
  agent.FillCritAttitudesArray(attitudes, &candidate, GetGoalNode(10));
  // The entries run in the order of the seven bounds in the test above. Step 1's objective is the
  // plan objective, so entries 4 and 5 repeat 33 and -44. There is no last initiator, so entries 2
  // and 3 stay kNone.
  const signed char expected[7] = {33, -44, kNone, kNone, 33, -44, 55};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(attitudes[i], expected[i]) << i;
  owner.End();

  // Each null argument sets -1 and leaves the array as it was.
  signed char untouched[7] = {1, 2, 3, 4, 5, 6, 7};
  agent.FillCritAttitudesArray(untouched, nullptr, GetGoalNode(10));
  EXPECT_EQ(LastKVErrorCode(), -1);
  agent.FillCritAttitudesArray(untouched, &candidate, nullptr);
  EXPECT_EQ(LastKVErrorCode(), -1);
  agent.FillCritAttitudesArray(nullptr, &candidate, GetGoalNode(10));
  EXPECT_EQ(LastKVErrorCode(), -1);
  EXPECT_EQ(untouched[0], 1);
  EXPECT_EQ(untouched[6], 7);
}

} // namespace
} // namespace kvn::test
