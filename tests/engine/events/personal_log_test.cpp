/*
 * Exercises PersonalLog, a per-initiator log of events. Each event is keyed by three shorts and a
 * kind, and each entry can carry a list of witnesses. The log allocates on its first event and
 * grows up to its capacity. Once full, writePosition walks the slots, overwriting the oldest entry
 * in turn. The tests also cover lookups by key, removal, getting and setting within the count,
 * resizing through ReallocLog, handing the entries to another log, and what an allocation failure
 * leaves behind.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "events/personal_log.h"
#include "foundation/errors.h"
#include "kvn.h"
#include "support/failing_allocation.h"

namespace {

using Keys = std::vector<unsigned short>;

// Every failed action in these tests shares this kind, objective and item, so they differ only by
// their first key.
constexpr unsigned char kFailedAction = KVN_EVENT_FAILED_ACTION;
constexpr unsigned short kObjective = 40;
constexpr unsigned short kItem = 7;

// Lists the keys in storage order, which stops being insertion order once the log has wrapped.
Keys FirstKeys(const PersonalLog& log) {
  Keys keys;
  for (unsigned short i = 0; i < log.count; ++i) keys.push_back(log.entries[i].firstKey);
  return keys;
}

// Gives an empty list when witnessCount is zero.
Keys Witnesses(const EventEntry& entry) {
  return Keys(entry.witnesses, entry.witnesses + entry.witnessCount);
}

// Failed actions 1..n against the same objective and item.
void AddFailedActions(PersonalLog& log, unsigned short from, unsigned short to) {
  // An ASSERT in this helper returns only from the helper, so the calling test goes on; streaming
  // the action names the one that was refused.
  for (unsigned short action = from; action <= to; ++action) {
    ASSERT_NE(log.AddEvent(action, kObjective, kItem, kFailedAction), nullptr) << action;
  }
}

// A new log has its capacity but holds no storage until the first event is added.
TEST(PersonalLog, StartsEmptyWithRoomForTen) {
  PersonalLog log;
  EXPECT_EQ(log.capacity, 10);
  EXPECT_EQ(log.count, 0);
  EXPECT_EQ(log.writePosition, 0);
  EXPECT_EQ(log.entries, nullptr);
  log.SetInitiatorID(12);
  EXPECT_EQ(log.GetInitiatorID(), 12);
}

// After ten adds, writePosition equals the capacity. The eleventh add takes slot 0, which replaces
// action 1, so looking up action 1 now gives -1. Adding 12 takes slot 1. Then 13 to 20 fill slots
// 2 to 9, and 21 wraps back to slot 0, leaving writePosition at 1.
TEST(PersonalLog, FullLogOverwritesTheOldestInTurn) {
  PersonalLog log;
  AddFailedActions(log, 1, 10);
  EXPECT_EQ(log.writePosition, 10);
  // A witness is placed on slot 0 to show that it is dropped when the slot is overwritten.
  AddWitnessToEvent(log.GetEvent(0), 3);

  EventEntry* eleventh = log.AddEvent(11, kObjective, kItem, kFailedAction);
  ASSERT_EQ(eleventh, &log.entries[0]);
  EXPECT_EQ(FirstKeys(log), (Keys{11, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(log.GetFailedActionIndex(1, kObjective, kItem), -1);
  EXPECT_EQ(eleventh->witnessCount, 0) << "the replaced event's witnesses are discarded";
  EXPECT_EQ(eleventh->witnesses, nullptr);

  AddFailedActions(log, 12, 12);
  EXPECT_EQ(FirstKeys(log), (Keys{11, 12, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(log.writePosition, 2);

  // Once every slot was overwritten the write position wraps to the start.
  AddFailedActions(log, 13, 21);
  EXPECT_EQ(FirstKeys(log), (Keys{21, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(log.writePosition, 1);
}

// Growing from one entry to three moves the storage, yet the first entry keeps its two witnesses.
// The new entry stores its keys and kind with no witnesses.
TEST(PersonalLog, GrowingKeepsEarlierEventsWithTheirWitnesses) {
  PersonalLog log;
  AddFailedActions(log, 1, 1);
  AddWitnessToEvent(log.GetEvent(0), 5);
  AddWitnessToEvent(log.GetEvent(0), 6);
  AddFailedActions(log, 2, 3);
  EXPECT_EQ(FirstKeys(log), (Keys{1, 2, 3}));
  EXPECT_EQ(Witnesses(log.entries[0]), (Keys{5, 6}));
  EXPECT_EQ(log.entries[2].witnessCount, 0);
  EXPECT_EQ(log.entries[2].secondKey, kObjective);
  EXPECT_EQ(log.entries[2].thirdKey, kItem);
  EXPECT_EQ(log.entries[2].kind, kFailedAction);
}

// A second add with all four fields equal returns nullptr and leaves the log as it was.
TEST(PersonalLog, AddingAKnownEventIsRefused) {
  PersonalLog log;
  AddFailedActions(log, 1, 2);
  EXPECT_EQ(log.AddEvent(1, kObjective, kItem, kFailedAction), nullptr);
  EXPECT_EQ(FirstKeys(log), (Keys{1, 2}));
}

// Each of the six events differs from the first in exactly one field, and each is found at its own
// index. This shows that a lookup matches the kind and all three keys. The typed lookups fix the
// kind and take only the keys.
TEST(PersonalLog, KindAndEveryKeyTellEventsApart) {
  PersonalLog log;
  struct Event {
    unsigned short first, second, third;
    unsigned char kind;
  } events[] = {
      {4, 5, 6, KVN_EVENT_PROMISE},         {4, 5, 6, KVN_EVENT_FAILED_ACTION},
      {4, 5, 6, KVN_EVENT_FAILED_STRATEGY}, {9, 5, 6, KVN_EVENT_PROMISE},
      {4, 9, 6, KVN_EVENT_PROMISE},         {4, 5, 9, KVN_EVENT_PROMISE},
  };
  for (const Event& e : events) {
    ASSERT_NE(log.AddEvent(e.first, e.second, e.third, e.kind), nullptr);
  }
  for (int i = 0; i < static_cast<int>(std::size(events)); ++i) {
    const Event& e = events[i];
    EXPECT_EQ(log.GetEventIndex(e.first, e.second, e.third, e.kind), i);
  }
  EXPECT_EQ(log.GetPromiseIndex(4, 5, 6), 0);
  EXPECT_EQ(log.GetFailedActionIndex(4, 5, 6), 1);
  EXPECT_EQ(log.GetFailedStrategyIndex(4, 5, 6), 2);
  // No stored event has these keys with the failed-strategy kind, so the lookup reports -1.
  EXPECT_EQ(log.GetFailedStrategyIndex(9, 5, 6), -1);
}

// With capacity 0 there is no slot to write, so AddEvent refuses and nothing is stored.
TEST(PersonalLog, LogWithoutCapacityKeepsNothing) {
  PersonalLog log;
  log.capacity = 0;
  EXPECT_EQ(log.AddEvent(1, 2, 3, kFailedAction), nullptr);
  EXPECT_EQ(log.count, 0);
}

// Removing an entry shifts the later ones down, and their witnesses move with them: the witness 9
// of entry 2 is now at index 1. An index at or past the count changes nothing. Removing the last
// entry frees the storage, and a later add allocates again.
TEST(PersonalLog, RemoveEventClosesTheGapKeepingWitnesses) {
  PersonalLog log;
  AddFailedActions(log, 1, 4);
  AddWitnessToEvent(log.GetEvent(1), 8);
  AddWitnessToEvent(log.GetEvent(2), 9);

  log.RemoveEvent(1);
  EXPECT_EQ(FirstKeys(log), (Keys{1, 3, 4}));
  EXPECT_EQ(Witnesses(log.entries[1]), (Keys{9}));

  log.RemoveEvent(3); // past the end
  EXPECT_EQ(FirstKeys(log), (Keys{1, 3, 4}));

  log.RemoveEvent(2);
  log.RemoveEvent(0);
  log.RemoveEvent(0);
  EXPECT_EQ(log.count, 0);
  EXPECT_EQ(log.entries, nullptr);

  // The log fills again normally after shrinking in place.
  AddFailedActions(log, 5, 6);
  EXPECT_EQ(FirstKeys(log), (Keys{5, 6}));
}

// GetEvent answers only for an index below the count. SetEvent returns 0 and changes nothing for
// an index out of range. For an index in range it returns 1 and rewrites the keys and kind. An
// empty log has no valid index at all.
TEST(PersonalLog, GetAndSetEventOnlyWithinTheCount) {
  PersonalLog log;
  AddFailedActions(log, 1, 3);
  AddWitnessToEvent(log.GetEvent(2), 4);

  EXPECT_EQ(log.GetEvent(2), &log.entries[2]);
  EXPECT_EQ(log.GetEvent(3), nullptr);
  // Even the largest unsigned short is simply rejected.
  EXPECT_EQ(log.GetEvent(65535), nullptr);
  EXPECT_EQ(log.SetEvent(7, 8, 9, KVN_EVENT_PROMISE, 3), 0);
  EXPECT_EQ(FirstKeys(log), (Keys{1, 2, 3}));

  EXPECT_EQ(log.SetEvent(7, 8, 9, KVN_EVENT_PROMISE, 2), 1);
  EXPECT_EQ(log.GetPromiseIndex(7, 8, 9), 2);
  EXPECT_EQ(Witnesses(log.entries[2]), (Keys{4})) << "witnesses stay with the entry";

  PersonalLog empty;
  EXPECT_EQ(empty.GetEvent(0), nullptr);
  EXPECT_EQ(empty.SetEvent(1, 2, 3, 0, 0), 0);
}

// Returns 1 only when an event matching all four fields exists and the given witness is on it; a
// different kind alone gives 0.
TEST(PersonalLog, WasEventWitnessNeedsTheEventAndTheWitness) {
  PersonalLog log;
  AddFailedActions(log, 1, 1);
  AddWitnessToEvent(log.GetEvent(0), 30);
  EXPECT_EQ(log.WasEventWitness(1, kObjective, kItem, kFailedAction, 30), 1);
  EXPECT_EQ(log.WasEventWitness(1, kObjective, kItem, kFailedAction, 31), 0);
  EXPECT_EQ(log.WasEventWitness(1, kObjective, kItem, KVN_EVENT_PROMISE, 30), 0);
}

// ReallocLog first discards every entry and witness, then makes the requested number of zeroed
// entries. A request of zero or below gives an empty log with success. A request from 1 to the
// capacity of 10 gives that many entries. A request above the capacity fails with -1 and leaves
// the log empty.
TEST(PersonalLog, ReallocLogEmptiesThenSizesWithinTheCapacity) {
  struct Case {
    int requested;
    int result;
    int error;
    unsigned short count;
  } cases[] = {
      {-3, 1, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 1}, {10, 1, 0, 10}, {11, 0, -1, 0}, {70000, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    PersonalLog log;
    AddFailedActions(log, 1, 3);
    AddWitnessToEvent(log.GetEvent(1), 2);
    // An arbitrary write position, so the test can show that ReallocLog leaves it untouched.
    log.writePosition = 6;
    // Preset to another code so each case shows that ReallocLog sets the code itself.
    kvn::SetLastKVErrorCode(-4);

    EXPECT_EQ(log.ReallocLog(c.requested), c.result);
    EXPECT_EQ(LastKVErrorCode(), c.error);
    EXPECT_EQ(log.count, c.count);
    EXPECT_EQ(log.writePosition, 6);
    // The storage is null exactly when the count is zero.
    EXPECT_EQ(log.entries == nullptr, c.count == 0);
    for (unsigned short i = 0; i < log.count; ++i) {
      const EventEntry& e = log.entries[i];
      // The fields are ORed together, so a zero result means every field is zero.
      EXPECT_EQ(e.firstKey | e.secondKey | e.thirdKey | e.kind | e.witnessCount, 0);
      EXPECT_EQ(e.witnesses, nullptr);
    }
  }
}

// MoveLog hands the entries array itself to the heir, which keeps the count and write position.
// The source is left with null storage, a zero count and a zero write position.
TEST(PersonalLog, DisconnectPointerHandsTheEntriesOver) {
  PersonalLog log;
  AddFailedActions(log, 1, 2);
  AddWitnessToEvent(log.GetEvent(0), 3);
  EventEntry* entries = log.entries;

  PersonalLog heir;
  kvn::MoveLog(heir, log);
  EXPECT_EQ(log.entries, nullptr);
  EXPECT_EQ(log.count, 0);
  EXPECT_EQ(log.writePosition, 0);
  EXPECT_EQ(heir.entries, entries);
  EXPECT_EQ(FirstKeys(heir), (Keys{1, 2}));
  EXPECT_EQ(heir.writePosition, 2);
}

// While failure is in scope, the allocation that growth needs fails, as Happened confirms.
// AddEvent then returns nullptr with the out-of-memory code, and the two entries and their witness
// survive. Outside the scope the same add succeeds and the code returns to 0.
TEST(PersonalLog, FailedGrowthReportsOutOfMemoryAndKeepsTheLog) {
  PersonalLog log;
  AddFailedActions(log, 1, 2);
  AddWitnessToEvent(log.GetEvent(0), 3);
  {
    kvn::test::FailingAllocation failure;
    EXPECT_EQ(log.AddEvent(3, kObjective, kItem, kFailedAction), nullptr);
    EXPECT_TRUE(failure.Happened());
  }
  EXPECT_EQ(LastKVErrorCode(), -4);
  EXPECT_EQ(FirstKeys(log), (Keys{1, 2}));
  EXPECT_EQ(Witnesses(log.entries[0]), (Keys{3}));

  EXPECT_NE(log.AddEvent(3, kObjective, kItem, kFailedAction), nullptr);
  EXPECT_EQ(LastKVErrorCode(), 0);
}

// ReallocLog empties the log before it allocates, so a failed allocation leaves it empty with the
// out-of-memory code.
TEST(PersonalLog, FailedReallocLogReportsOutOfMemoryAndLeavesItEmpty) {
  PersonalLog log;
  AddFailedActions(log, 1, 2);
  {
    kvn::test::FailingAllocation failure;
    EXPECT_EQ(log.ReallocLog(5), 0);
    EXPECT_TRUE(failure.Happened());
  }
  EXPECT_EQ(LastKVErrorCode(), -4);
  EXPECT_EQ(log.count, 0);
  EXPECT_EQ(log.entries, nullptr);
}

} // namespace
