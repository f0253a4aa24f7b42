#include <gtest/gtest.h>

#include "kvn.h"

namespace {

TEST(FindBSAddress, FindsTheFirstCoreOfTheIdAmongTheFirstCount) {
  _Core two{}, fiveA{}, fiveB{};
  two.id = 2;
  fiveA.id = 5;
  fiveB.id = 5;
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
  for (const Case& c : cases) {
    EXPECT_EQ(FindBSAddress(c.id, c.cores, c.count), c.expected)
        << "id " << c.id << " count " << c.count;
  }
}

ItemScores Item(unsigned short id, unsigned short ownerId) {
  ItemScores item{};
  item.id = id;
  item.ownerId = ownerId;
  return item;
}

TEST(FindItemAddress, MatchesItemAndOwnerSkippingEmptyArraysAndEntries) {
  ItemScores sword = Item(1, 2), unnamed = Item(0, 2), ring = Item(5, 2);
  ItemScores otherRing = Item(5, 4), cloak = Item(6, 4);
  ItemScores* firstOwner[] = {&sword, &unnamed, &ring};
  ItemScores* secondOwner[] = {&otherRing, nullptr, &cloak};
  ItemScores** arrays[] = {firstOwner, nullptr, secondOwner};
  unsigned short counts[] = {3, 7, 3};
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
  for (const Case& c : cases) {
    EXPECT_EQ(FindItemAddress(c.itemId, c.ownerId, c.arrayCount, c.arrays, c.counts), c.expected)
        << c.name;
  }
}

} // namespace
