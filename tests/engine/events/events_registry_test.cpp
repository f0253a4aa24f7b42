/*
 * Tests EventsRegistry, which keeps one PersonalLog per initiator in logs, with logCount entries,
 * each log holding up to 10 events keyed by an action, two further values and an event kind.
 * Register adds a missing log or event and answers its position in that initiator's log plus one,
 * or 0 on failure. Lookups never create a log. Adding or removing a log keeps the other logs'
 * events and witnesses. ReallocRegistry resizes the log array but leaves the event arrays to the
 * caller, and any allocation failure sets -4 and keeps what was stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "events/events_registry.h"
#include "events/personal_log.h"
#include "foundation/errors.h"
#include "kvn.h"
#include "support/failing_allocation.h"

namespace {

using Ids = std::vector<unsigned short>;

constexpr unsigned char kFailedAction = KVN_EVENT_FAILED_ACTION;
constexpr unsigned char kFailedStrategy = KVN_EVENT_FAILED_STRATEGY;

// Lists the initiators in the order of the logs array.
Ids Initiators(const EventsRegistry& registry) {
  Ids ids;
  for (unsigned short i = 0; i < registry.logCount; ++i)
    ids.push_back(registry.logs[i].initiatorId);
  return ids;
}

// Three initiators, each with two failed actions; the second action of every
// initiator has that initiator as its witness.
void Populate(EventsRegistry& registry) {
  for (unsigned short initiator : {100, 200, 300}) {
    for (unsigned short action : {1, 2}) {
      ASSERT_NE(registry.Register(initiator, action, 50, 0, kFailedAction), 0);
    }
    // This witness lets ExpectIntact confirm that witness lists survive when logs move.
    AddWitnessToEvent(registry.GetEventEntry(initiator, 2, 50, 0, kFailedAction), initiator);
  }
}

// Checks that the initiator's log still holds both events, with action 1 first and the witness on
// action 2.
void ExpectIntact(EventsRegistry& registry, unsigned short initiator) {
  SCOPED_TRACE(initiator);
  PersonalLog* log = registry.GetInitiatorLog(initiator);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->count, 2);
  EXPECT_EQ(log->GetFailedActionIndex(1, 50, 0), 0);
  EXPECT_EQ(log->WasEventWitness(2, 50, 0, kFailedAction, initiator), 1);
}

class PopulatedRegistry : public ::testing::Test {
protected:
  void SetUp() override { Populate(registry); }
  void ExpectAllIntact() {
    for (unsigned short initiator : {100, 200, 300}) ExpectIntact(registry, initiator);
  }

  EventsRegistry registry;
};

// A duplicate registration still answers nonzero but adds no second entry.
TEST(EventsRegistry, RegisteringTwiceKeepsOneEntry) {
  EventsRegistry registry;
  int first = registry.Register(7, 1, 2, 3, kFailedAction);
  int again = registry.Register(7, 1, 2, 3, kFailedAction);
  EXPECT_NE(first, 0);
  EXPECT_NE(again, 0);
  ASSERT_EQ(registry.logCount, 1);
  EXPECT_EQ(registry.logs[0].count, 1);
  EXPECT_EQ(registry.IsEventRegistered(7, 1, 2, 3, kFailedAction), 1);
}

TEST(EventsRegistry, RegisterAnswersThePositionPlusOne) {
  EventsRegistry registry;
  // Positions count within each initiator's log: action 2 of initiator 7 answers 2, while the
  // first event of initiator 8 answers 1.
  EXPECT_EQ(registry.Register(7, 1, 0, 0, kFailedAction), 1);
  EXPECT_EQ(registry.Register(7, 2, 0, 0, kFailedAction), 2);
  EXPECT_EQ(registry.Register(7, 1, 0, 0, kFailedAction), 1);
  EXPECT_EQ(registry.Register(8, 2, 0, 0, kFailedAction), 1);
}

// Queries about an unknown initiator leave the registry with no array at all.
TEST(EventsRegistry, LookingUpAnUnknownInitiatorCreatesNoLog) {
  EventsRegistry registry;
  EXPECT_EQ(registry.IsEventRegistered(5, 1, 2, 3, kFailedAction), 0);
  EXPECT_EQ(registry.GetEventEntry(5, 1, 2, 3, kFailedAction), nullptr);
  EXPECT_EQ(registry.Unregister(5, 1, 2, 3, kFailedAction), 0);
  EXPECT_EQ(registry.GetInitiatorLog(5), nullptr);
  EXPECT_EQ(registry.logCount, 0);
  EXPECT_EQ(registry.logs, nullptr);
}

// The event kind is part of the key, so removing the failed action leaves the failed strategy in
// place.
TEST(EventsRegistry, FailedActionAndFailedStrategyWithTheSameKeysAreTwoEvents) {
  EventsRegistry registry;
  registry.Register(7, 4, 5, 6, kFailedAction);
  registry.Register(7, 4, 5, 6, kFailedStrategy);
  EXPECT_EQ(registry.GetInitiatorLog(7)->count, 2);

  EXPECT_EQ(registry.Unregister(7, 4, 5, 6, kFailedAction), 1);
  EXPECT_EQ(registry.IsEventRegistered(7, 4, 5, 6, kFailedAction), 0);
  EXPECT_EQ(registry.IsEventRegistered(7, 4, 5, 6, kFailedStrategy), 1);
  EXPECT_EQ(registry.Unregister(7, 4, 5, 6, kFailedAction), 0);
}

// A log holds 10 events, so the eleventh pushes out the oldest, action 1, and actions 2 to 11
// remain.
TEST(EventsRegistry, ElevenFailedActionsOfOneAgentKeepTheLastTen) {
  EventsRegistry registry;
  for (unsigned short action = 1; action <= 11; ++action) {
    EXPECT_NE(registry.Register(7, action, 2, 3, kFailedAction), 0);
  }
  EXPECT_EQ(registry.GetInitiatorLog(7)->count, 10);
  EXPECT_EQ(registry.IsEventRegistered(7, 1, 2, 3, kFailedAction), 0);
  for (unsigned short action = 2; action <= 11; ++action) {
    EXPECT_EQ(registry.IsEventRegistered(7, action, 2, 3, kFailedAction), 1) << action;
  }
}

// The entry found is the one stored in the log, not a copy; a different kind with the same keys
// finds nothing.
TEST(EventsRegistry, EventEntryIsTheLoggedEntry) {
  EventsRegistry registry;
  registry.Register(7, 4, 5, 6, kFailedAction);
  EventEntry* entry = registry.GetEventEntry(7, 4, 5, 6, kFailedAction);
  EXPECT_EQ(entry, registry.GetInitiatorLog(7)->GetEvent(0));
  EXPECT_EQ(registry.GetEventEntry(7, 4, 5, 6, kFailedStrategy), nullptr);
}

TEST_F(PopulatedRegistry, AddingALogMovesTheOthersWithTheirEvents) {
  // A second log for an existing initiator is refused with nullptr.
  EXPECT_EQ(registry.AddInitiatorLog(200), nullptr) << "one log per initiator";
  PersonalLog* added = registry.AddInitiatorLog(400);
  ASSERT_NE(added, nullptr);
  // The new log is appended at the end, empty and with capacity 10, while the moved logs keep
  // their events.
  EXPECT_EQ(added, &registry.logs[3]);
  EXPECT_EQ(added->capacity, 10);
  EXPECT_EQ(added->count, 0);
  EXPECT_EQ(Initiators(registry), (Ids{100, 200, 300, 400}));
  ExpectAllIntact();
}

// Covers removal at the front, in the middle and at the end; in each case the rest keep their
// order and contents.
TEST(EventsRegistry, RemovingALogKeepsTheOthersInOrder) {
  struct Case {
    unsigned short removed;
    Ids left;
  } cases[] = {
      {100, {200, 300}},
      {200, {100, 300}},
      {300, {100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    EventsRegistry r;
    Populate(r);
    EXPECT_EQ(r.RemoveInitiatorLog(c.removed), 1);
    EXPECT_EQ(Initiators(r), c.left);
    EXPECT_EQ(r.GetInitiatorLog(c.removed), nullptr);
    for (unsigned short initiator : c.left) ExpectIntact(r, initiator);
  }
}

TEST_F(PopulatedRegistry, RemovingEveryLogLeavesTheRegistryEmpty) {
  // An initiator without a log answers 0; removing the last log frees the array.
  EXPECT_EQ(registry.RemoveInitiatorLog(999), 0);
  EXPECT_EQ(registry.RemoveInitiatorLog(200), 1);
  EXPECT_EQ(registry.RemoveInitiatorLog(300), 1);
  EXPECT_EQ(registry.RemoveInitiatorLog(100), 1);
  EXPECT_EQ(registry.logCount, 0);
  EXPECT_EQ(registry.logs, nullptr);

  EXPECT_NE(registry.Register(200, 1, 2, 3, kFailedAction), 0);
  EXPECT_EQ(Initiators(registry), (Ids{200}));
}

// Clear answers 1 and resets the error code to 0. A log made afterwards is new: it holds only the
// new event, and the action 1 from Populate is gone (-1).
TEST_F(PopulatedRegistry, ClearForgetsEverythingAndLogsStartAfresh) {
  kvn::SetLastKVErrorCode(-4);
  EXPECT_EQ(registry.Clear(), 1);
  EXPECT_EQ(LastKVErrorCode(), 0);
  EXPECT_EQ(registry.logCount, 0);
  EXPECT_EQ(registry.GetInitiatorLog(100), nullptr);

  EXPECT_NE(registry.Register(100, 9, 9, 9, kFailedAction), 0);
  PersonalLog* log = registry.GetInitiatorLog(100);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->capacity, 10);
  EXPECT_EQ(log->count, 1);
  EXPECT_EQ(log->GetFailedActionIndex(1, 50, 0), -1);
}

// ReallocRegistry(4) gives four empty logs with null entries, while the old entry arrays are held
// here and not freed. The caller must put back each array, count and initiator identifier.
TEST_F(PopulatedRegistry, ReallocRegistryLeavesTheEntryArraysToTheCaller) {
  struct Held {
    EventEntry* entries;
    unsigned short count;
  };
  std::vector<Held> held;
  for (unsigned short i = 0; i < registry.logCount; ++i) {
    held.push_back({registry.logs[i].entries, registry.logs[i].count});
  }

  EXPECT_EQ(registry.ReallocRegistry(4), 1);
  ASSERT_EQ(registry.logCount, 4);
  for (unsigned short i = 0; i < 4; ++i) {
    EXPECT_EQ(registry.logs[i].capacity, 10);
    EXPECT_EQ(registry.logs[i].count, 0);
    EXPECT_EQ(registry.logs[i].entries, nullptr);
  }

  // The caller moves the arrays into the new logs, which own them from then on.
  for (unsigned short i = 0; i < held.size(); ++i) {
    registry.logs[i].initiatorId = static_cast<unsigned short>(100 * (i + 1));
    registry.logs[i].entries = held[i].entries;
    registry.logs[i].count = held[i].count;
  }
  // The fourth log has no held array and only needs an initiator.
  registry.logs[3].initiatorId = 400;
  ExpectAllIntact();
}

// Shrinking to 0 leaves no array and a count of 0.
TEST_F(PopulatedRegistry, ReallocRegistryToNothingFreesEveryLog) {
  EXPECT_EQ(registry.ReallocRegistry(0), 1);
  EXPECT_EQ(registry.logCount, 0);
  EXPECT_EQ(registry.logs, nullptr);
}

// 65536 cannot be held as a log count, so the resize is refused with -1 and nothing changes.
TEST_F(PopulatedRegistry, ReallocRegistryBeyondTheCountRangeIsRefused) {
  EXPECT_EQ(registry.ReallocRegistry(65536), 0);
  EXPECT_EQ(LastKVErrorCode(), -1);
  ExpectAllIntact();
}

// In turn, a new log, a new event and a resize each fail to allocate, answer 0 and set -4, and the
// three populated logs stay intact.
TEST_F(PopulatedRegistry, OutOfMemoryIsReportedAndNothingIsLost) {
  {
    kvn::test::FailingAllocation failure;
    EXPECT_EQ(registry.Register(400, 1, 2, 3, kFailedAction), 0) << "no room for a new log";
    EXPECT_TRUE(failure.Happened());
  }
  EXPECT_EQ(LastKVErrorCode(), -4);
  EXPECT_EQ(Initiators(registry), (Ids{100, 200, 300}));
  {
    kvn::test::FailingAllocation failure;
    EXPECT_EQ(registry.Register(100, 3, 50, 0, kFailedAction), 0) << "no room for an event";
    EXPECT_TRUE(failure.Happened());
  }
  EXPECT_EQ(LastKVErrorCode(), -4);
  {
    kvn::test::FailingAllocation failure;
    EXPECT_EQ(registry.ReallocRegistry(5), 0);
    EXPECT_TRUE(failure.Happened());
  }
  EXPECT_EQ(LastKVErrorCode(), -4);
  ExpectAllIntact();

  // The first successful registration resets the error code to 0.
  EXPECT_NE(registry.Register(400, 1, 2, 3, kFailedAction), 0);
  EXPECT_EQ(LastKVErrorCode(), 0);
}

} // namespace
