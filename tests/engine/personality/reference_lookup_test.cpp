/*
 * Tests the lookups that turn saved ids into live objects. FindBSAddress and FindItemAddress each
 * run a table of cases in a loop, and every failure reports its id or name. The population test
 * builds a core table from agents and then renumbers them. It checks that kvn::FindSavedBeing
 * reads the current ids, that the same population gets the same table back, and that another
 * population gets its own table.
 */
#include <gtest/gtest.h>

#include "kvn.h"
#include "personality/reference_lookup.h"

namespace {

TEST(FindBSAddress, FindsTheFirstCoreOfTheIdAmongTheFirstCount) {
  // Two cores share id 5, so the cases can tell the first match, fiveA, apart from a later one.
  _Core two{}, fiveA{}, fiveB{};
  two.id = 2;
  fiveA.id = 5;
  fiveB.id = 5;
  // Slot 0 is null, so every search must step over an empty entry before it reaches a core.
  _Core* cores[] = {nullptr, &two, &fiveA, &fiveB};
  struct Case {
    unsigned short id;
    _Core** cores;
    unsigned short count;
    _Core* expected;
  } cases[] = {
      {5, cores, 4, &fiveA},  {2, cores, 4, &two},      {5, cores, 2, nullptr},
      {9, cores, 4, nullptr}, {5, nullptr, 4, nullptr}, {2, cores, 0, nullptr},
  };
  // With count 2 only the null slot and two are searched, so id 5 is not found. A null table or a
  // count of 0 gives null.
  for (const Case& c : cases) {
    EXPECT_EQ(FindBSAddress(c.id, c.cores, c.count), c.expected)
        << "id " << c.id << " count " << c.count;
  }
}

// Only the id and the owner are set; every other score stays zero from the value-initialisation.
ItemScores Item(unsigned short id, unsigned short ownerId) {
  ItemScores item{};
  item.id = id;
  item.ownerId = ownerId;
  return item;
}

TEST(FindItemAddress, MatchesItemAndOwnerSkippingEmptyArraysAndEntries) {
  // unnamed has owner 2, yet its id of 0 keeps it from ever matching, as the "item id 0 is no
  // item" case shows.
  ItemScores sword = Item(1, 2), unnamed = Item(0, 2), ring = Item(5, 2);
  // Id 5 is held by owners 2 and 4, so the owner decides which ring is found.
  ItemScores otherRing = Item(5, 4), cloak = Item(6, 4);
  ItemScores* firstOwner[] = {&sword, &unnamed, &ring};
  ItemScores* secondOwner[] = {&otherRing, nullptr, &cloak};
  // The middle array is null while its count is 7, so the search must skip it without reading that
  // count.
  ItemScores** arrays[] = {firstOwner, nullptr, secondOwner};
  unsigned short counts[] = {3, 7, 3};
  // A count of 2 for the first array hides ring, which sits at index 2.
  unsigned short shortCounts[] = {2, 7, 3};
  struct Case {
    const char* name;
    unsigned short itemId, ownerId, arrayCount;
    ItemScores*** arrays;
    unsigned short* counts;
    ItemScores* expected;
  } cases[] = {
      {"owner of the first array", 5, 2, 3, arrays, counts, &ring},
      {"same id, other owner", 5, 4, 3, arrays, counts, &otherRing},
      {"after an empty entry", 6, 4, 3, arrays, counts, &cloak},
      {"owner must match", 1, 4, 3, arrays, counts, nullptr},
      {"item id 0 is no item", 0, 2, 3, arrays, counts, nullptr},
      {"beyond the array's count", 5, 2, 3, arrays, shortCounts, nullptr},
      {"beyond the number of arrays", 6, 4, 2, arrays, counts, nullptr},
      {"no arrays", 1, 2, 3, nullptr, counts, nullptr},
      {"no counts", 1, 2, 3, arrays, nullptr, nullptr},
      {"zero arrays", 1, 2, 0, arrays, counts, nullptr},
  };
  // In "beyond the number of arrays", arrayCount 2 covers only firstOwner and the null array, so
  // cloak in the third array is never reached.
  for (const Case& c : cases) {
    EXPECT_EQ(FindItemAddress(c.itemId, c.ownerId, c.arrayCount, c.arrays, c.counts), c.expected)
        << c.name;
  }
}

} // namespace

// The table of a population is kept while the population stays the same;
// a saved id resolves to the first being of that id even when the host has
// renumbered beings since the table was made, and a changed population
// makes a new table.
TEST(PopulationCores, ResolvesSavedIdsAsAWalkOfThePopulationWould) {
  Agent first, second, third;
  first.core.id = 7;
  second.core.id = 9;
  third.core.id = 7;
  Agent* population[] = {&first, nullptr, &second, &third};
  // The table is indexed like the population, so the null agent at index 1 gives a null entry.
  _Core** cores = kvn::PopulationCores(population, 4);
  ASSERT_NE(cores, nullptr);
  EXPECT_EQ(cores[1], nullptr);
  EXPECT_EQ(kvn::FindSavedBeing(7, cores, 4), &first.core);
  EXPECT_EQ(kvn::FindSavedBeing(9, cores, 4), &second.core);
  EXPECT_EQ(kvn::FindSavedBeing(0, cores, 4), nullptr);
  EXPECT_EQ(kvn::FindSavedBeing(8, cores, 4), nullptr);
  EXPECT_EQ(kvn::FindSavedBeing(9, cores, 2), nullptr) << "only the first count cores";

  // The ids change in place, and the lookups below follow the new ids. Only third still holds 7.
  first.core.id = 8;
  second.core.id = 11;
  // Asking again with the same array and count returns the same table pointer.
  EXPECT_EQ(kvn::PopulationCores(population, 4), cores) << "the same population";
  EXPECT_EQ(kvn::FindSavedBeing(7, cores, 4), &third.core);
  EXPECT_EQ(kvn::FindSavedBeing(8, cores, 4), &first.core);
  EXPECT_EQ(kvn::FindSavedBeing(11, cores, 4), &second.core);
  EXPECT_EQ(kvn::FindSavedBeing(9, cores, 4), nullptr);

  // A different population of two agents gets its own table, with third at index 0.
  Agent* changed[] = {&third, &second};
  _Core** other = kvn::PopulationCores(changed, 2);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(kvn::FindSavedBeing(7, other, 2), &third.core);
}
