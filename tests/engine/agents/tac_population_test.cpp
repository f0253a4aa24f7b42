/*
 * Checks that SetDynamicTACAssumptionPopulation keeps its own copies of the beings array and of
 * each being's item array, read back through TacAssumptionPopulation. The fixture offers three
 * beings, the second without items, and frees the population after every test. Other cases cover a
 * missing count table, an empty population, FreeLibLists and an allocation failing at each step.
 */
#include <gtest/gtest.h>

#include "agents/tac_population.h"
#include "kvn.h"
#include "support/failing_allocation.h"

namespace kvn::test {
namespace {

class TacPopulationTest : public ::testing::Test {
protected:
  void TearDown() override { FreeDynamicTACAssumptionPopulation(); }

  Agent first, second, third;
  Agent* beings[3] = {&first, &second, &third};
  ItemScores sword{}, coin{}, ring{};
  ItemScores* firstItems[2] = {&sword, &coin};
  ItemScores* thirdItems[1] = {&ring};
  ItemScores** items[3] = {firstItems, nullptr, thirdItems};
  unsigned short itemCounts[3] = {2, 0, 1};
};

TEST_F(TacPopulationTest, CopiesBeingsAndItemArraysIntoArraysOfItsOwn) {
  SetDynamicTACAssumptionPopulation(beings, 3, items, itemCounts);
  // Overwriting the caller's arrays after the call must not reach the copy.
  beings[0] = nullptr;
  firstItems[0] = nullptr;
  itemCounts[0] = 0;

  const TacPopulation& copy = TacAssumptionPopulation();
  ASSERT_EQ(copy.count, 3);
  EXPECT_EQ(copy.beings[0], &first);
  EXPECT_EQ(copy.beings[2], &third);
  ASSERT_NE(copy.items, nullptr);
  EXPECT_EQ(copy.itemCounts[0], 2);
  EXPECT_EQ(copy.items[0][0], &sword);
  EXPECT_EQ(copy.items[0][1], &coin);
  EXPECT_EQ(copy.items[1], nullptr);
  EXPECT_EQ(copy.itemCounts[1], 0);
  EXPECT_EQ(copy.items[2][0], &ring);
  EXPECT_EQ(LastKVErrorCode(), 0);
}

TEST_F(TacPopulationTest, WithoutItemTablesThePopulationHasNoItems) {
  // Item arrays without a count table are not copied at all.
  SetDynamicTACAssumptionPopulation(beings, 3, items, nullptr);
  EXPECT_EQ(TacAssumptionPopulation().count, 3);
  EXPECT_EQ(TacAssumptionPopulation().items, nullptr);
  EXPECT_EQ(TacAssumptionPopulation().itemCounts, nullptr);
}

TEST_F(TacPopulationTest, AnEmptyPopulationReplacesTheOldOneByNothing) {
  SetDynamicTACAssumptionPopulation(beings, 3, items, itemCounts);
  // Count 0 frees the old population and builds none.
  SetDynamicTACAssumptionPopulation(beings, 0, items, itemCounts);
  EXPECT_FALSE(TacAssumptionPopulation().Exists());
  EXPECT_EQ(TacAssumptionPopulation().count, 0);
}

TEST_F(TacPopulationTest, FreeLibListsReleasesIt) {
  SetDynamicTACAssumptionPopulation(beings, 3, items, itemCounts);
  FreeLibLists();
  EXPECT_FALSE(TacAssumptionPopulation().Exists());
  EXPECT_EQ(TacAssumptionPopulation().count, 0);
}

// Allocation order: beings, item table, count table, then one array per being
// with items.
TEST_F(TacPopulationTest, AFailedAllocationReportsOutOfMemoryAndKeepsWhatWasBuilt) {
  struct Case {
    int successesBefore;
    bool hasBeings;
    unsigned short firstItemCount;
  };
  // Four successes let beings, item table, count table and the first being's array through, so
  // only the third being's array fails and counts read 2 and 0. Three leave the first count at 0,
  // one keeps only the beings, and zero keeps nothing.
  for (const Case& c : {Case{0, false, 0}, Case{1, true, 0}, Case{3, true, 0}, Case{4, true, 2}}) {
    SCOPED_TRACE(c.successesBefore);
    {
      // The failure is confined to this block, so the checks and the free below allocate normally.
      FailingAllocation failing(c.successesBefore);
      SetDynamicTACAssumptionPopulation(beings, 3, items, itemCounts);
      EXPECT_TRUE(failing.Happened());
    }
    EXPECT_EQ(LastKVErrorCode(), -4);
    const TacPopulation& copy = TacAssumptionPopulation();
    EXPECT_EQ(copy.Exists(), c.hasBeings);
    // The count table exists only in cases whose allocations got that far.
    if (copy.itemCounts) {
      EXPECT_EQ(copy.itemCounts[0], c.firstItemCount);
      EXPECT_EQ(copy.itemCounts[2], 0);
    }
    FreeDynamicTACAssumptionPopulation();
  }
}

} // namespace
} // namespace kvn::test
