/*
 * Tests cover the agent's core and alignment behaviour: default and aligned construction, the grid
 * that picks a type from wickedness and anarchy, and the values derived from that type or from a
 * loaded mind set. They also cover the pairing of current and original cores, impressions and
 * scores, attitude lookup through the agent's view, and first impressions of beings and items.
 * Several tests plant shared engine state (the last thought, the working slots, loaded
 * definitions) and check whether construction clears or keeps it. Cores are built with CoreWith
 * and trees with TreeOf, then handed to SetCore, whose first call behaves differently from later
 * ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "agents/thoughts.h"
#include "agents/working_slots.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

// Builds a zeroed core with only the two alignment axes and an optional carried type set, so each
// case controls exactly what SetCore's type choice reads.
_Core CoreWith(signed char wickedness, signed char anarchy, unsigned short type = 0) {
  _Core core{};
  core.wickedness = wickedness;
  core.anarchy = anarchy;
  core.type = type;
  return core;
}

// AddAttitude fills the root through its pointer, so the caller owns the one-node tree and must
// either free it or hand it to an agent.
_Attitude* TreeOf(unsigned short id, signed char value) {
  _Attitude* root = nullptr;
  AddAttitude(id, value, &root);
  return root;
}

TEST(AgentConstruction, DefaultAgentIsTrueNeutralWithDerivedDefaults) {
  // Leftover global state is planted first, so the checks below show that constructing an agent
  // clears the last thought and the reference-core slot.
  kvn::SetLastThought("left over");
  _Core elsewhere{};
  kvn::Slots().referenceCore = &elsewhere;
  Agent agent;
  const _Core core = agent.GetCore();
  EXPECT_EQ(agent.GetAlType(), 5);
  EXPECT_STREQ(agent.GetAlName(), "true neutral");
  EXPECT_EQ(core.initialAttitude, 0);
  EXPECT_EQ(core.attitudeChangeUnit, 10);
  EXPECT_EQ(core.suddenChangeProb, 6);
  EXPECT_EQ(core.wickednessFactor, 10);
  EXPECT_EQ(agent.GetTrueStatsByte(), 0x7F);
  EXPECT_EQ(agent.attitudeView, 1);
  EXPECT_EQ(agent.coreSet, 0);
  EXPECT_EQ(agent.IsDead(), 0);
  EXPECT_EQ(agent.GetNextAction(), nullptr);
  // Both cores start with the agent's id, environment 2, an empty attitude tree and no last
  // initiator.
  for (const _Core& c : {agent.core, agent.originalCore}) {
    EXPECT_EQ(c.id, agent.GetID());
    EXPECT_EQ(c.environment, 2);
    EXPECT_EQ(c.attitudes, nullptr);
    EXPECT_EQ(c.lastInitiator, nullptr);
  }
  EXPECT_STREQ(GetLastThought(), "");
  EXPECT_EQ(kvn::Slots().referenceCore, nullptr);
}

TEST(AgentConstruction, DefaultAgentsTakeEverySecondIdAndAlignedOnesTheNext) {
  Strategy plan;
  // A strategy owner is planted in the slots: the plain constructor leaves it in place, while the
  // aligned one clears it, as the checks below show.
  kvn::Slots().strategyOwner = &plan;
  Agent first;
  Agent second;
  // Plain construction advances the shared counter by two, and the last id given equals
  // Agent::AutoNumber afterwards.
  EXPECT_EQ(second.GetID(), first.GetID() + 2);
  EXPECT_EQ(second.GetID(), Agent::AutoNumber);
  EXPECT_NE(kvn::Slots().strategyOwner, nullptr);

  Agent aligned(-60, 60);
  // An aligned agent takes the id just after the last default one: one on, not two.
  EXPECT_EQ(aligned.GetID(), second.GetID() + 1);
  EXPECT_EQ(aligned.originalCore.id, aligned.GetID());
  EXPECT_EQ(aligned.GetAlType(), 7);
  EXPECT_EQ(aligned.originalCore.type, 7);
  EXPECT_EQ(kvn::Slots().strategyOwner, nullptr);
  // The slots are cleared so the planted owner does not reach later tests.
  kvn::Slots().Clear();
}

struct GridCase {
  signed char wickedness;
  signed char anarchy;
  // This is the type already in the core before SetCore; the cases show it kept only where no grid
  // cell claims the pair.
  unsigned short carriedType;
  unsigned short expected;
};

TEST(AgentAlignment, GridPlacesTheSetCore) {
  // The cases probe the cell edges. 49/49 stays type 5 while 50/50 becomes 9. Wickedness 100 gives
  // 10 at any anarchy, while 95 at anarchy 0 gives 6. Pairs no cell claims, such as 0/100 or
  // 44/-100, keep their carried type.
  const GridCase cases[] = {
      {95, 0, 0, 6},   {100, -128, 0, 10}, {100, 0, 0, 10},  {127, 127, 0, 10}, {-95, 100, 0, 0},
      {-100, 0, 0, 0}, {0, 100, 7, 7},     {90, 100, 3, 10}, {-90, -100, 3, 0}, {-50, -50, 0, 1},
      {49, 49, 0, 5},  {50, 50, 0, 9},     {-1, -99, 8, 2},  {44, -100, 4, 4},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.wickedness} << "/" << int{c.anarchy});
    Agent agent;
    _Core core = CoreWith(c.wickedness, c.anarchy, c.carriedType);
    agent.SetCore(core);
    EXPECT_EQ(agent.GetAlType(), c.expected);
  }
}

TEST(AgentAlignment, NamesOfTheBuiltInTypes) {
  const char* names[] = {"pure good",       "lawful good",  "lawful neutral", "lawful evil",
                         "neutral good",    "true neutral", "neutral evil",   "chaotic good",
                         "chaotic neutral", "chaotic evil", "ultimate evil"};
  Agent agent;
  // The loop writes core.type by hand rather than through SetCore, so only the naming of types 0
  // to 10 is tested, by direct index into the table.
  for (unsigned short type = 0; type <= 10; ++type) {
    agent.core.type = type;
    EXPECT_STREQ(agent.GetAlName(), names[type]);
  }
}

TEST(AgentAlignment, OriginalCoreFollowsTheGridOnlyUntilACoreIsSet) {
  Agent agent;
  agent.originalCore.wickedness = 100;
  // While coreSet is 0, InitType recomputes the original core's type from the grid; once coreSet
  // is 1, a changed wickedness no longer moves it, so type 10 stays.
  agent.InitType();
  EXPECT_EQ(agent.originalCore.type, 10);
  agent.coreSet = 1;
  agent.originalCore.wickedness = -100;
  agent.InitType();
  EXPECT_EQ(agent.originalCore.type, 10);
}

struct DerivedCase {
  signed char wickedness;
  signed char anarchy;
  signed char initialAttitude;
  signed char changeUnit;
  signed char suddenChangeProb;
  signed char wickednessFactor;
};

TEST(AgentDerivedValues, FollowWickednessAndAnarchy) {
  // Worked values: wickedness 127 gives initial attitude -72, -127 gives 70, and -128 clips to the
  // same 70. Anarchy 30 raises change unit and sudden-change chance to 20, while -30 keeps the
  // defaults 10 and 6. The wickedness factor reaches 20 with 40/30 but not with -40/30. At 127/127
  // the three values reach 52, 52 and 41.
  const DerivedCase cases[] = {
      {127, 0, -72, 10, 6, 10},  {-127, 0, 70, 10, 6, 10},  {-128, -5, 70, 10, 6, 10},
      {100, 0, -57, 10, 6, 10},  {-7, 0, 4, 10, 6, 10},     {40, 30, -22, 20, 20, 20},
      {-40, 30, 22, 20, 20, 10}, {40, -30, -22, 10, 6, 10}, {127, 127, -72, 52, 52, 41},
  };
  for (const DerivedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.wickedness} << "/" << int{c.anarchy});
    Agent agent(c.wickedness, c.anarchy);
    // Aligned construction writes the same derived values into both cores.
    for (const _Core& core : {agent.core, agent.originalCore}) {
      EXPECT_EQ(core.initialAttitude, c.initialAttitude);
      EXPECT_EQ(core.attitudeChangeUnit, c.changeUnit);
      EXPECT_EQ(core.suddenChangeProb, c.suddenChangeProb);
      EXPECT_EQ(core.wickednessFactor, c.wickednessFactor);
    }
  }
}

class AgentMindSets : public DefinitionsTest {
protected:
  void LoadMindTwo() {
    // Loads one mind record, id 2, whose values differ from any grid result; the tests below reach
    // it through agent type 12.
    DefinitionSet set;
    db::MindRecord mind = MakeMind(2, "Zealot");
    mind.INITIALATTITUDE = -30;
    mind.ATTITUDECHANGEUNIT = 25;
    mind.SUDDENCHANGEPROB = 40;
    set.minds = {mind};
    ASSERT_EQ(set.Load(), 1);
  }
};

TEST_F(AgentMindSets, ExistingMindSetKeepsTheTypeAndSuppliesTheValues) {
  LoadMindTwo();
  Agent agent;
  // With the mind set loaded, type 12 overrides the grid; 60/60 would otherwise give type 9, as
  // the missing-set test shows.
  _Core core = CoreWith(60, 60, 12);
  agent.SetCore(core);
  EXPECT_EQ(agent.GetAlType(), 12);
  EXPECT_STREQ(agent.GetAlName(), "Zealot");
  for (const _Core& c : {agent.core, agent.originalCore}) {
    EXPECT_EQ(c.initialAttitude, -30);
    EXPECT_EQ(c.attitudeChangeUnit, 25);
    EXPECT_EQ(c.suddenChangeProb, 40);
    // The wickedness factor comes out equal to the change unit here, 25.
    EXPECT_EQ(c.wickednessFactor, 25);
  }
}

// InitType copies mind values into the original core only while coreSet is 0. Afterwards it still
// refreshes the current core, which gets 25 back, while the original keeps the hand-set 0.
TEST_F(AgentMindSets, InitTypeGivesTheOriginalCoreTheValuesOnlyUntilACoreIsSet) {
  LoadMindTwo();
  Agent agent;
  agent.core.type = 12;
  agent.InitType();
  EXPECT_EQ(agent.core.initialAttitude, -30);
  EXPECT_EQ(agent.originalCore.initialAttitude, -30);
  agent.coreSet = 1;
  agent.originalCore.attitudeChangeUnit = 0;
  agent.InitType();
  EXPECT_EQ(agent.core.attitudeChangeUnit, 25);
  EXPECT_EQ(agent.originalCore.attitudeChangeUnit, 0);
}

TEST_F(AgentMindSets, MissingMindSetGivesWayToTheGrid) {
  DefinitionSet set;
  // Only mind 3 is loaded, so type 12 finds no set and SetCore falls back to the grid: 60/60
  // becomes type 9, with initial attitude -34 and change unit 30.
  set.minds = {MakeMind(3, "Other")};
  ASSERT_EQ(set.Load(), 1);
  Agent agent;
  _Core core = CoreWith(60, 60, 12);
  agent.SetCore(core);
  EXPECT_EQ(agent.GetAlType(), 9);
  EXPECT_EQ(agent.core.initialAttitude, -34);
  EXPECT_EQ(agent.core.attitudeChangeUnit, 30);

  // Between the grid's cells the missing set's type stays, named as custom.
  Agent between;
  // The pair 0/100 falls in no grid cell, so type 12 survives with neutral values and the name
  // custom.
  _Core outside = CoreWith(0, 100, 12);
  between.SetCore(outside);
  EXPECT_EQ(between.GetAlType(), 12);
  EXPECT_STREQ(between.GetAlName(), "custom");
  EXPECT_EQ(between.core.initialAttitude, 0);
}

TEST(AgentCores, FirstSetCoreFillsBothCoresAndCompletesPairs) {
  Agent agent;
  agent.core.lastActionId = 9;
  // On the first SetCore, -60/-60 becomes type 1 in both cores. A seemed value left at 0 is filled
  // from its real pair (wealth 40), and a real one left at 0 from its seemed pair (meanness 25).
  // The passed id and dead flag are not taken, and lastActionId set beforehand survives.
  _Core core = CoreWith(-60, -60);
  core.id = 999;
  core.dead = 1;
  core.seemedWealth = 0;
  core.wealth = 40;
  core.seemedMeanness = 25;
  core.courage = 33;
  core.user2 = -1000;
  agent.SetCore(core);
  EXPECT_EQ(agent.coreSet, 1);
  for (const _Core& c : {agent.core, agent.originalCore}) {
    EXPECT_EQ(c.type, 1);
    EXPECT_EQ(c.seemedWealth, 40);
    EXPECT_EQ(c.wealth, 40);
    EXPECT_EQ(c.seemedMeanness, 25);
    EXPECT_EQ(c.meanness, 25);
    EXPECT_EQ(c.courage, 33);
    EXPECT_EQ(c.user2, -1000);
    EXPECT_EQ(c.initialAttitude, 34);
    EXPECT_NE(c.id, 999);
    EXPECT_EQ(c.dead, 0);
  }
  EXPECT_EQ(agent.core.lastActionId, 9);
}

TEST(AgentCores, LaterSetCoreChangesOnlyTheCurrentCoreAndKeepsItsTree) {
  Agent agent;
  _Core first = CoreWith(-60, 0);
  first.attitudes = TreeOf(7, 40);
  agent.SetCore(first);
  ASSERT_EQ(agent.core.attitudes, first.attitudes);

  // After the first call, only the current core changes. The passed tree is ignored and the agent
  // keeps the first one (7 gives 40, unknown 8 gives -127). The type moves to 6, while the
  // original core keeps -60, type 4 and no tree.
  _Core second = CoreWith(60, 0);
  second.attitudes = TreeOf(8, -40);
  agent.SetCore(second);
  EXPECT_EQ(agent.core.attitudes, first.attitudes);
  EXPECT_EQ(agent.AttitudeTo(7), 40);
  EXPECT_EQ(agent.AttitudeTo(8), -127);
  EXPECT_EQ(agent.GetAlType(), 6);
  EXPECT_EQ(agent.originalCore.wickedness, -60);
  EXPECT_EQ(agent.originalCore.type, 4);
  EXPECT_EQ(agent.originalCore.attitudes, nullptr);
  // The second tree was never taken over by the agent, so the test frees it.
  DelAttitudeTree(&second.attitudes);
}

TEST(AgentCores, ResetUndoesDriftAndUpdateCommitsIt) {
  Agent agent;
  _Core core = CoreWith(-60, 0);
  core.courage = 20;
  core.user1 = 5;
  agent.SetCore(core);
  agent.SetAttitudeTo(4, 30, 2);

  agent.core.wickedness = 60;
  agent.core.courage = 50;
  agent.core.user1 = 6;
  // ResetFromOriginal brings back wickedness, courage and the derived values, but leaves user1 at
  // its drifted 6 and the attitude tree untouched.
  agent.ResetFromOriginal();
  EXPECT_EQ(agent.core.wickedness, -60);
  EXPECT_EQ(agent.GetAlType(), 4);
  EXPECT_EQ(agent.core.initialAttitude, 34);
  EXPECT_EQ(agent.core.courage, 20);
  EXPECT_EQ(agent.core.user1, 6);
  EXPECT_EQ(agent.AttitudeTo(4), 30);

  agent.core.wickedness = 60;
  agent.core.courage = 50;
  // UpdateOriginalCore makes the drifted values the new baseline, so the next reset restores 60
  // and 50 and type 6.
  agent.UpdateOriginalCore();
  agent.core.wickedness = 0;
  agent.ResetFromOriginal();
  EXPECT_EQ(agent.core.wickedness, 60);
  EXPECT_EQ(agent.core.courage, 50);
  EXPECT_EQ(agent.GetAlType(), 6);
}

TEST(AgentCores, DeathSurvivesTheReset) {
  Agent agent;
  agent.Die();
  EXPECT_EQ(agent.IsDead(), 1);
  // A reset from the original core does not undo death; only Init clears it, and in both cores.
  agent.ResetFromOriginal();
  EXPECT_EQ(agent.IsDead(), 1);
  agent.Init(0, 0);
  EXPECT_EQ(agent.IsDead(), 0);
  EXPECT_EQ(agent.originalCore.dead, 0);
}

TEST(AgentScores, ImpressionHalvesAndSolidScores) {
  Agent agent;
  agent.SetImpression(30, 20, 10, 40, -5, 1);
  signed char meanness, wealth, beauty, intelligence, foreignness;
  agent.GetImpression(meanness, wealth, beauty, intelligence, foreignness, 0);
  // The empty seemed half took the new real values.
  EXPECT_EQ(meanness, 30);
  EXPECT_EQ(wealth, 20);
  EXPECT_EQ(intelligence, 40);
  EXPECT_EQ(beauty, 10);
  EXPECT_EQ(foreignness, -5);

  // Setting with 0 writes only the seemed side of meanness, wealth and intelligence, so reading
  // with 1 still gives 30, 20 and 40, while beauty and foreignness come back as the new 15 and 9.
  agent.SetImpression(70, 60, 15, 50, 9, 0);
  agent.GetImpression(meanness, wealth, beauty, intelligence, foreignness, 1);
  EXPECT_EQ(meanness, 30);
  EXPECT_EQ(wealth, 20);
  EXPECT_EQ(intelligence, 40);
  EXPECT_EQ(beauty, 15);
  EXPECT_EQ(foreignness, 9);
  EXPECT_EQ(agent.core.seemedMeanness, 70);
  EXPECT_EQ(agent.core.seemedWealth, 60);
  EXPECT_EQ(agent.core.seemedIntelligence, 50);

  // SetSolidScores writes real intelligence and courage only; seemed intelligence stays 50.
  agent.SetSolidScores(80, -20);
  signed char courage;
  agent.GetSolidScores(intelligence, courage);
  EXPECT_EQ(intelligence, 80);
  EXPECT_EQ(courage, -20);
  EXPECT_EQ(agent.core.seemedIntelligence, 50);
}

TEST(AgentScores, TogglesAlwaysCarryTheTopBit) {
  struct Case {
    int meanness, wealth, intelligence;
    unsigned char expected;
  };
  // Each nonzero argument, negative ones included, sets one bit (meanness 0x01, wealth 0x02,
  // intelligence 0x04), and 0x80 is always set; 1, 1, 1 gives 0x87. A last argument of 0 also sets
  // attitudeView to 0.
  const Case cases[] = {
      {0, 0, 0, 0x80}, {1, 0, 0, 0x81}, {0, 5, 0, 0x82}, {0, 0, -1, 0x84}, {1, 1, 1, 0x87}};
  Agent agent;
  for (const Case& c : cases) {
    agent.SetSeemed_TrueToggles(c.meanness, c.wealth, c.intelligence, 0);
    EXPECT_EQ(agent.GetTrueStatsByte(), c.expected);
    EXPECT_EQ(agent.attitudeView, 0);
  }
}

TEST(AgentAttitudes, ReadThroughTheAgentsView) {
  Agent agent;
  Agent other;
  // An unknown being reads -127. Mode 2 stores 120 in both values and mode 1 changes one to -50;
  // the default view reads 120 back as 99, and after the toggles switch the view to 0, the -50 is
  // read by core or by id alike.
  EXPECT_EQ(agent.AttitudeTo(other.core), -127);
  agent.SetAttitudeTo(other.GetID(), 120, 2);
  agent.SetAttitudeTo(other.GetID(), -50, 1);
  EXPECT_EQ(agent.AttitudeTo(other.core), 99);
  agent.SetSeemed_TrueToggles(1, 1, 1, 0);
  EXPECT_EQ(agent.AttitudeTo(other.core), -50);
  EXPECT_EQ(agent.AttitudeTo(other.GetID()), -50);
}

TEST(AgentAttitudes, ReplacingTheRootFreesTheOldTreeUnlessKept) {
  Agent agent;
  // With flag 0, a new root frees the old tree, so id 3 is gone; with flag 1 the old tree is left
  // to the caller, who can still read 20 from it.
  agent.SetAttitudesRoot(TreeOf(3, 10), 0);
  agent.SetAttitudesRoot(TreeOf(4, 20), 0);
  EXPECT_EQ(agent.AttitudeTo(3), -127);
  EXPECT_EQ(agent.AttitudeTo(4), 20);

  _Attitude* kept = agent.core.attitudes;
  agent.SetAttitudesRoot(nullptr, 1);
  EXPECT_EQ(agent.AttitudeTo(4), -127);
  EXPECT_EQ(GetAttitude(4, kept, 1), 20);

  // Handing back the agent's own root does not free it from under the agent.
  agent.SetAttitudesRoot(kept, 1);
  agent.SetAttitudesRoot(kept, 0);
  EXPECT_EQ(agent.AttitudeTo(4), 20);
}

TEST(AgentFirstImpression, InitialAttitudePlusModificationOnce) {
  Agent agent(-60, 0); // neutral good: initial attitude 34, change unit 10
  Agent other;
  other.SetImpression(50, 0, 0, 0, 0, 0);
  // A first impression of a being with meanness 50 lands one below the initial attitude, at 33;
  // once an attitude exists, CreateNewAttitude returns 0 and leaves the set -10 alone.
  ASSERT_EQ(agent.CreateNewAttitude(other.core), 1);
  EXPECT_EQ(agent.AttitudeTo(other.core), 33);
  agent.SetAttitudeTo(other.GetID(), -10, 2);
  EXPECT_EQ(agent.CreateNewAttitude(other.core), 0);
  EXPECT_EQ(agent.AttitudeTo(other.core), -10);
}

TEST(AgentFirstImpression, StaysWithinTheAttitudeRange) {
  Agent agent(-127, 127); // pure good: initial attitude 70, change unit 52
  Agent other;
  other.SetImpression(0, 0, 100, 100, 0, 0);
  // The modification of 30 on top of 70 reaches exactly 100.
  EXPECT_EQ(agent.InitialAttitudeModification(other.core, 0), 30);
  ASSERT_EQ(agent.CreateNewAttitude(other.core), 1);
  EXPECT_EQ(agent.AttitudeTo(other.core), 100);
}

TEST(AgentFirstImpression, ItemAttitudeJudgedByTheCurrentCore) {
  Agent agent(0, 30); // true neutral, change unit 20
  ItemScores item{};
  item.beauty = 10;
  item.beautyFactor = 35;
  // With change unit 20, beauty 10 and factor 35 give 100; lowering the current core's unit to 1
  // gives 15, so the item attitude is worked out from the current core at call time.
  EXPECT_EQ(agent.AttitudeToItem(item), 100);
  agent.core.attitudeChangeUnit = 1;
  EXPECT_EQ(agent.AttitudeToItem(item), 15);
}

} // namespace
} // namespace kvn::test
