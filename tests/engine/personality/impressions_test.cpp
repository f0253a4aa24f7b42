/*
 * Checks two attitude formulas. FirstImpressionModification gives how far an agent's attitude
 * toward another moves at first sight, and ItemAttitude gives a being's liking for an item. The
 * core's type picks the formula: types 0 to 10 use built-in alignment formulas, and types 12 to 14
 * here pick a mind set numbered type less 10, giving 0 when that set is not loaded. Table cases
 * trace truncation, 8-bit wrapping and the ±100 limits. A fixture loads mind set 3 through a
 * DefinitionSet to check its weighted integer terms.
 */
#include <gtest/gtest.h>

#include "kvn.h"
#include "personality/impressions.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

// The scores a first impression reads, for the agent and for the other.
struct Looks {
  // Scores a case leaves out of its designated initializer stay 0.
  signed char seemedMeanness = 0, meanness = 0, seemedWealth = 0, wealth = 0;
  signed char beauty = 0, foreignness = 0, seemedIntelligence = 0;
};

_Core CoreWith(const Looks& looks) {
  _Core core{};
  core.seemedMeanness = looks.seemedMeanness;
  core.meanness = looks.meanness;
  core.seemedWealth = looks.seemedWealth;
  core.wealth = looks.wealth;
  core.beauty = looks.beauty;
  core.foreignness = looks.foreignness;
  core.seemedIntelligence = looks.seemedIntelligence;
  return core;
}

// One first-impression case: the agent's type, unit and initial attitude, the scores of both
// sides, the flags passed and the modification expected.
struct ImpressionCase {
  const char* name;
  unsigned short type;
  signed char unit;
  signed char initial;
  Looks agent;
  Looks other;
  // Flag 1 reads the other's true meanness in place of the seemed one, and flag 2 its true wealth,
  // as the paired cases show.
  unsigned char flags;
  signed char expected;
};

TEST(FirstImpression, AlignmentTypeFormulas) {
  // The limited cases show the modification is cut so that initial plus modification stays within
  // ±100: 70 + 30 = 100 and -70 - 30 = -100.
  const ImpressionCase cases[] = {
      {"pure good dislikes the mean", 0, 10, 0, {}, {.seemedMeanness = 50}, 0, -1},
      {"true meanness when asked", 0, 10, 0, {}, {.seemedMeanness = 50, .meanness = 100}, 1, -2},
      {"true neutral is unmoved", 5, 100, 0, {}, {.seemedMeanness = 90, .beauty = 90}, 0, 0},
      {"limited above", 0, 100, 70, {}, {.seemedIntelligence = 100}, 0, 30},
      {"limited below", 4, 100, -70, {}, {.seemedIntelligence = -100}, 0, -30},
      {"0.3 of 10 truncates to 2", 0, 100, 0, {}, {.beauty = 10}, 0, 2},
      {"lawful good", 1, 100, 0, {}, {.seemedIntelligence = 10}, 0, 5},
      {"lawful neutral, seemed wealth",
       2,
       100,
       0,
       {},
       {.seemedMeanness = 10, .wealth = 50, .seemedIntelligence = 10},
       0,
       -1},
      {"lawful neutral, true wealth",
       2,
       100,
       0,
       {},
       {.seemedMeanness = 10, .wealth = 50, .seemedIntelligence = 10},
       2,
       19},
      {"lawful evil",
       3,
       100,
       0,
       {.seemedMeanness = 30, .seemedWealth = 5},
       {.seemedMeanness = 10, .seemedWealth = 15, .beauty = 10, .foreignness = -10},
       0,
       -10},
      {"ultimate evil",
       10,
       100,
       0,
       {.seemedMeanness = 30, .seemedWealth = 5},
       {.seemedMeanness = 10, .seemedWealth = 15, .beauty = 10, .foreignness = -10},
       0,
       -10},
      {"neutral evil",
       6,
       100,
       0,
       {.seemedMeanness = 30, .seemedWealth = 5},
       {.seemedMeanness = 10, .seemedWealth = 15, .beauty = 10, .foreignness = -10},
       0,
       -7},
      {"chaotic evil",
       9,
       100,
       0,
       {.seemedMeanness = 30, .seemedWealth = 5},
       {.seemedMeanness = 10, .seemedWealth = 15, .beauty = 10, .foreignness = -10},
       0,
       -11},
      {"chaotic good",
       7,
       100,
       0,
       {.foreignness = 10},
       {.seemedMeanness = 10, .seemedWealth = 10, .beauty = 20},
       0,
       -6},
      {"chaotic neutral",
       8,
       100,
       0,
       {.foreignness = -5},
       {.seemedMeanness = -10, .foreignness = 0},
       0,
       6},
      {"unit scales the whole", 0, 50, 0, {}, {.seemedIntelligence = 40}, 0, 10},
      {"mind set that is not loaded", 12, 100, 0, {}, {.seemedIntelligence = 40}, 0, 0},
  };
  for (const ImpressionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides come from the same Looks layout; only the agent gets a type, a unit and an
    // initial attitude.
    _Core agent = CoreWith(c.agent);
    agent.type = c.type;
    agent.attitudeChangeUnit = c.unit;
    agent.initialAttitude = c.initial;
    EXPECT_EQ(FirstImpressionModification(agent, CoreWith(c.other), c.flags), c.expected);
  }
}

// A limited modification may exceed a byte; the 8-bit sum with the initial
// attitude is still the limited one.
TEST(FirstImpression, FarOffInitialAttitudeKeepsTheEightBitSumWithinLimits) {
  // Foreignness -128 against 127 is the widest possible gap, pushing the unlimited sum far below
  // -100.
  _Core agent = CoreWith({.foreignness = -128});
  agent.type = 8;
  agent.attitudeChangeUnit = 100;
  agent.initialAttitude = 100;
  _Core other = CoreWith({.seemedMeanness = 127, .seemedWealth = 127, .foreignness = 127});
  signed char modification = FirstImpressionModification(agent, other, 0);
  // The limited modification is -200, since 100 - 200 = -100, and a signed char holds it only as
  // its low byte, 56.
  EXPECT_EQ(modification, static_cast<signed char>(-200));
  // 100 + 56 = 156, whose low byte is -100.
  EXPECT_EQ(static_cast<signed char>(agent.initialAttitude + modification), -100);
}

struct ItemCase {
  const char* name;
  unsigned short type;
  signed char unit;
  // The being's other scores stay 0.
  signed char meanness, wealth, intelligence, foreignness; // the being's
  ItemScores item;
  signed char expected;
};

// Arguments run meanness, wealth, beauty, intelligence, beauty factor, foreignness; the remaining
// scores stay 0.
ItemScores Item(signed char meanness, signed char wealth, signed char beauty,
                signed char intelligence, signed char beautyFactor, signed char foreignness) {
  ItemScores item{};
  item.meanness = meanness;
  item.wealth = wealth;
  item.beauty = beauty;
  item.intelligence = intelligence;
  item.beautyFactor = beautyFactor;
  item.foreignness = foreignness;
  return item;
}

// Some expectations sit just below an integer in extended precision: 0.3 of
// 20 taken twice truncates to 11, 0.5 of 20 less 0.1 of 10 less 0.2 of 10 to 6.
TEST(ItemAttitude, AlignmentTypeFormulas) {
  // Type 9 gives 6·10/4 = 15, while type 10 gives 6·(10/4) = 6·2 = 12, and own meanness 0 counts
  // as 1 for 6·10/1 = 60. In the wrap case, foreignness -100 against 100 is 200 apart, which wraps
  // to -56 in 8 bits and turns the result positive.
  const ItemCase cases[] = {
      {"limited to 100", 5, 20, 1, 1, 1, 0, Item(0, 0, 100, 0, 35, 0), 100},
      {"no beauty factor, no beauty", 4, 20, 1, 1, 1, 0, Item(0, 0, 100, 0, 0, 0), 0},
      {"limited to -100", 6, 20, 1, 1, 1, 0, Item(0, 0, 0, 0, 0, 100), -100},
      {"distance wraps in 8 bits", 6, 5, 1, 1, 1, -100, Item(0, 0, 0, 0, 0, 100), 56},
      {"beauty divided in floating point", 2, 9, 1, 1, 1, 0, Item(0, 0, 10, 0, 10, 0), 40},
      {"six times meanness, then divided", 9, 1, 4, 1, 1, 0, Item(10, 0, 0, 0, 0, 0), 15},
      {"meanness divided, then six times", 10, 1, 4, 1, 1, 0, Item(10, 0, 0, 0, 0, 0), 12},
      {"no meanness of its own counts as 1", 9, 1, 0, 1, 1, 0, Item(10, 0, 0, 0, 0, 0), 60},
      {"no intelligence of its own counts as 1", 3, 10, 1, 1, 0, 0, Item(0, 0, 0, 20, 0, 0), 20},
      {"intelligence divided", 3, 10, 1, 1, 2, 0, Item(0, 0, 0, 20, 0, 0), 10},
      {"pure good", 0, 2, 1, 1, 1, 0, Item(0, 0, 0, 20, 0, 0), 11},
      {"lawful good", 1, 1, 1, 1, 1, 0, Item(0, 0, 9, 0, 10, 0), 5},
      {"chaotic good", 7, 10, 1, 1, 1, 10, Item(20, 0, 0, 10, 0, 0), 39},
      {"chaotic neutral", 8, 10, 1, 1, 1, 0, Item(20, 0, 0, 10, 0, 10), 69},
      {"mind set that is not loaded", 12, 10, 1, 1, 1, 0, Item(20, 0, 90, 10, 20, 0), 0},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the type, the unit and four being scores are set; all other fields stay 0.
    _Core core{};
    core.type = c.type;
    core.attitudeChangeUnit = c.unit;
    core.meanness = c.meanness;
    core.wealth = c.wealth;
    core.intelligence = c.intelligence;
    core.foreignness = c.foreignness;
    EXPECT_EQ(ItemAttitude(core, c.item), c.expected);
  }
}

// Loads mind set 3 with distinct weights, so type 13 cores use it and each weight's term can be
// told apart.
class MindSetImpressions : public DefinitionsTest {
protected:
  void SetUp() override {
    db::MindRecord mind = MakeMind(3, "Haggler");
    // The INFL weights feed FirstImpressionModification and the ITEMINFL ones ItemAttitude, as the
    // worked sums beside the tests show.
    mind.INFLMEAN = 10;
    mind.INFLMEANDIFF = 20;
    mind.INFLWEAL = 30;
    mind.INFLWEALDIFF = 40;
    mind.INFLBEAU = 50;
    mind.INFLBEAUDIFF = 60;
    mind.INFLALIENDIFF = 70;
    mind.INFLINT = 80;
    mind.INFLINTDIFF = 90;
    mind.ITEMINFLMEAN = 100;
    mind.ITEMINFLBEAU = 50;
    mind.ITEMINFLWEAL = 100;
    mind.ITEMINFLINTEL = 10;
    DefinitionSet set;
    set.minds = {mind};
    // Load must accept the single mind set; the assertion stops the test if it does not.
    ASSERT_EQ(set.Load(), 1);
  }
};

// Each term is divided on its own: 0 + 1 + 1 + 2 - 1 + 1 + 2 + 7 + 8 = 21 where
// one division of the whole sum would give 22.
TEST_F(MindSetImpressions, FirstImpressionInIntegerTermsScaledByTheUnit) {
  _Core agent = CoreWith({.seemedMeanness = 17,
                          .seemedWealth = 5,
                          .beauty = 13,
                          .foreignness = 4,
                          .seemedIntelligence = 1});
  agent.type = 13;
  agent.attitudeChangeUnit = 50;
  _Core other = CoreWith({.seemedMeanness = 10,
                          .seemedWealth = 10,
                          .beauty = 10,
                          .foreignness = 0,
                          .seemedIntelligence = 10});
  // The per-term sum 21 is then scaled by the unit: 21·50/100 = 10.5, truncated to 10.
  EXPECT_EQ(FirstImpressionModification(agent, other, 0), 10);
  agent.type = 14; // no mind set 4: nothing moves the agent
  EXPECT_EQ(FirstImpressionModification(agent, other, 0), 0);
}

// 9/2·100/100 + (10·10/9)·50/100 + 7/1·100/100 + 20/3·10/100 = 4 + 5 + 7 + 0,
// the being's wealth of 0 counting as 1.
TEST_F(MindSetImpressions, ItemAttitudeInIntegersTakesTheLowByte) {
  _Core core{};
  core.type = 13;
  core.meanness = 2;
  core.intelligence = 3;
  core.attitudeChangeUnit = 1;
  const ItemScores item = Item(9, 7, 10, 20, 10, 0);
  // With unit 1 the result is the bare sum, 16.
  EXPECT_EQ(ItemAttitude(core, item), 16);
  core.attitudeChangeUnit = 10; // 160 wraps to -96
  // No ±100 limit applies on this path, unlike the built-in formulas' limit cases.
  EXPECT_EQ(ItemAttitude(core, item), -96);
}

} // namespace
} // namespace kvn::test
