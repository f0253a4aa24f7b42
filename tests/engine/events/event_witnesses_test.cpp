/*
 * Tests the witness list on an event entry. AddWitnessToEvent appends identifiers in order,
 * keeping duplicates, and RemoveWitnessFromEvent takes out only the first match. IsEventWitness
 * answers 1 or 0, and every function accepts a null entry. The Entry wrapper frees the list
 * through ForgetWitnesses when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "events/event_witnesses.h"
#include "foundation/errors.h"
#include "kvn.h"
#include "support/failing_allocation.h"

namespace {

using Ids = std::vector<unsigned short>;

// An entry that frees its witness list, as its log would.
struct Entry : EventEntry {
  // Starts from a zeroed entry, so the list begins with a count of 0 and a null pointer.
  Entry() : EventEntry{} {}
  ~Entry() { kvn::ForgetWitnesses(*this); }
  Ids List() const { return Ids(witnesses, witnesses + witnessCount); }
};

TEST(EventWitnesses, NullEntryIsNeverAWitnessList) {
  AddWitnessToEvent(nullptr, 1);
  RemoveWitnessFromEvent(nullptr, 1);
  EXPECT_EQ(IsEventWitness(nullptr, 1), 0);
}

TEST(EventWitnesses, WitnessesAreAppendedInOrderDuplicatesIncluded) {
  Entry entry;
  EXPECT_EQ(IsEventWitness(&entry, 0), 0) << "an empty list lists nobody";
  for (unsigned short id : {5, 3, 5, 9}) AddWitnessToEvent(&entry, id);
  EXPECT_EQ(entry.List(), (Ids{5, 3, 5, 9}));
  EXPECT_EQ(IsEventWitness(&entry, 9), 1);
  EXPECT_EQ(IsEventWitness(&entry, 4), 0);
}

TEST(EventWitnesses, RemovingTakesTheFirstOccurrenceOnly) {
  struct Case {
    unsigned short removed;
    Ids left;
  } cases[] = {
      {5, {3, 5, 9}},
      {9, {5, 3, 5}},
      {3, {5, 5, 9}},
      {4, {5, 3, 5, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    Entry entry;
    for (unsigned short id : {5, 3, 5, 9}) AddWitnessToEvent(&entry, id);
    RemoveWitnessFromEvent(&entry, c.removed);
    EXPECT_EQ(entry.List(), c.left);
  }
}

// Emptying the list frees it and resets the pointer, so a later addition starts a new list.
TEST(EventWitnesses, RemovingTheLastWitnessLeavesNoList) {
  Entry entry;
  AddWitnessToEvent(&entry, 5);
  RemoveWitnessFromEvent(&entry, 5);
  EXPECT_EQ(entry.witnessCount, 0);
  EXPECT_EQ(entry.witnesses, nullptr);
  EXPECT_EQ(IsEventWitness(&entry, 5), 0);
  AddWitnessToEvent(&entry, 6);
  EXPECT_EQ(entry.List(), (Ids{6}));
}

TEST(EventWitnesses, FailedGrowthReportsOutOfMemoryAndKeepsTheList) {
  Entry entry;
  AddWitnessToEvent(&entry, 5);
  {
    // Allocations fail inside this scope, so the growth to a second witness fails, the error code
    // becomes -4 and the list keeps {5}.
    kvn::test::FailingAllocation failure;
    AddWitnessToEvent(&entry, 6);
    EXPECT_TRUE(failure.Happened());
  }
  EXPECT_EQ(LastKVErrorCode(), -4);
  EXPECT_EQ(entry.List(), (Ids{5}));
  // Resets the error code so later tests start from 0.
  kvn::SetLastKVErrorCode(0);
}

} // namespace
