/*
 * Checks that kvn::CompleteSeemedTruePairs fills a zero half of a seemed/true pair from the other
 * half. Member pointers let one case table run against each of the three pairs in turn.
 */
#include "personality/seemed_true_pairs.h"

#include <gtest/gtest.h>

#include "kvn.h"

namespace {

TEST(CompleteSeemedTruePairs, FillsAMissingHalfFromTheOther) {
  struct Pair {
    const char* name;
    // A pointer to a member, so core.*pair.seemed reaches whichever pair the loop is on.
    signed char _Core::*seemed;
    signed char _Core::*real;
  } pairs[] = {
      {"intelligence", &_Core::seemedIntelligence, &_Core::intelligence},
      {"wealth", &_Core::seemedWealth, &_Core::wealth},
      {"meanness", &_Core::seemedMeanness, &_Core::meanness},
  };
  struct Case {
    // A zero half takes the other half's value: 0,40 becomes 40,40 and 0,-30 becomes -30,-30. Two
    // non-zero halves stay as they are, even with opposite signs (10,-20), and two zeros stay
    // zero.
    signed char seemed, real, expectedSeemed, expectedReal;
  } cases[] = {
      {0, 40, 40, 40}, {25, 0, 25, 25}, {0, 0, 0, 0}, {10, -20, 10, -20}, {0, -30, -30, -30},
  };
  for (const Pair& pair : pairs) {
    for (const Case& c : cases) {
      // The other pairs and single scores hold values of their own that must stay.
      _Core core{};
      core.seemedIntelligence = 1;
      core.intelligence = 2;
      core.seemedWealth = 3;
      core.wealth = 4;
      core.seemedMeanness = 5;
      core.meanness = 6;
      core.beauty = 7;
      core.courage = 8;
      // The copy is taken before the pair under test is overwritten, so it still holds 1 to 6 for
      // the other pairs.
      _Core expected = core;
      core.*pair.seemed = c.seemed;
      core.*pair.real = c.real;
      expected.*pair.seemed = c.expectedSeemed;
      expected.*pair.real = c.expectedReal;

      kvn::CompleteSeemedTruePairs(core);
      EXPECT_EQ(core.*pair.seemed, c.expectedSeemed) << pair.name << " " << int{c.seemed};
      EXPECT_EQ(core.*pair.real, c.expectedReal) << pair.name << " " << int{c.real};
      for (const Pair& other : pairs) {
        EXPECT_EQ(core.*other.seemed, expected.*other.seemed) << pair.name;
        EXPECT_EQ(core.*other.real, expected.*other.real) << pair.name;
      }
      EXPECT_EQ(core.beauty, 7);
      EXPECT_EQ(core.courage, 8);
    }
  }
}

} // namespace
