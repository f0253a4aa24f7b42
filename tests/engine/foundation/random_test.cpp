#include <gtest/gtest.h>

#include "kvn.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
  void TearDown() override { ResetRandomClock(); }
};

// Expected values worked out by hand from state = seed * 22695477 + 1 and
// bits 16..30 of the state.
TEST_F(RandomTest, DrawsFromTheClockSeededGenerator) {
  struct Case {
    long long clock;
    int low, high, expected;
  } cases[] = {
      {0, 0, 100, 0},    // state 1: value 0
      {1, 0, 100, 43},   // state 0x015A4E36: value 346
      {2, 0, 100, 86},   // state 0x02B49C6B: value 692
      {100, 0, 100, 44}, // state 0x87468CB5: bit 31 is not part of the value (1862)
      {0, -20, 20, -20}, // negative results
      {1, -20, 20, -2},  {1700000000, 1, 10, 3}, {12345, 5, 5, 5},
  };
  for (const Case& c : cases) {
    SetRandomClock(c.clock);
    EXPECT_EQ(Random(c.low, c.high), c.expected) << "clock " << c.clock;
  }
}

TEST_F(RandomTest, SameSecondSameBoundsSameNumber) {
  int first = Random(0, 100);
  int second = Random(0, 100);
  // Both calls normally fall into the same second; allow one tick between them.
  if (first != second) {
    EXPECT_EQ(Random(0, 100), Random(0, 100));
  }
  EXPECT_GE(first, 0);
  EXPECT_LE(first, 100);
}

TEST_F(RandomTest, ReversedBoundsGiveTheLowBoundInsteadOfFailing) {
  SetRandomClock(1);
  EXPECT_EQ(Random(10, 2), 10);
}

} // namespace
