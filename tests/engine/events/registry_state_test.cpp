// The full state of an events registry: logs in their order, each with its
// capacity, write position, entries and witnesses, comes back whole; bytes
// that are not exactly one state leave the registry as it was.
#include <gtest/gtest.h>

#include <vector>

#include "kvn.h"

namespace kvn::test {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes Save(EventsRegistry& registry) {
  Bytes state(GetEventsRegistryStateSize(&registry));
  EXPECT_EQ(FillEventsRegistryStateBuffer(&registry, state.data(), state.size()), state.size());
  return state;
}

int Restore(EventsRegistry& registry, const Bytes& state) {
  const Bytes exact(state);
  return RestoreEventsRegistryState(&registry, exact.data(), exact.size());
}

// Ann's log has wrapped round (its next event overwrites the second entry),
// Bob's is shorter than its capacity after a removal and has witnesses.
void Fill(EventsRegistry& registry) {
  for (unsigned short key = 1; key <= 12; ++key) registry.Register(4, key, 7, 0, 1);
  registry.Register(6, 3, 4, 5, 2);
  registry.Register(6, 8, 9, 0, 0);
  registry.Unregister(6, 3, 4, 5, 2);
  EventEntry* promise = registry.GetEventEntry(6, 8, 9, 0, 0);
  AddWitnessToEvent(promise, 4);
  AddWitnessToEvent(promise, 2);
  registry.GetInitiatorLog(6)->capacity = 3;
}

TEST(EventsRegistryState, ComesBackWholeAndGoesOnAsBefore) {
  EventsRegistry saved;
  Fill(saved);
  const Bytes state = Save(saved);

  EventsRegistry restored;
  restored.Register(9, 1, 1, 1, 1);
  ASSERT_EQ(Restore(restored, state), 1);
  EXPECT_EQ(Save(restored), state);
  EXPECT_EQ(restored.GetInitiatorLog(9), nullptr);
  EXPECT_EQ(restored.logs[0].GetInitiatorID(), 4);
  EXPECT_TRUE(restored.GetEventEntry(6, 8, 9, 0, 0) != nullptr &&
              restored.logs[1].WasEventWitness(8, 9, 0, 0, 2));

  // Both registries overwrite the same entry next.
  saved.Register(4, 40, 7, 0, 1);
  restored.Register(4, 40, 7, 0, 1);
  EXPECT_EQ(Save(restored), Save(saved));
}

TEST(EventsRegistryState, BytesThatAreNotOneStateChangeNothing) {
  EventsRegistry saved;
  Fill(saved);
  const Bytes state = Save(saved);
  EventsRegistry target;
  target.Register(9, 1, 1, 1, 1);
  const Bytes before = Save(target);
  for (std::size_t length = 0; length < state.size(); ++length) {
    EXPECT_EQ(Restore(target, Bytes(state.begin(), state.begin() + static_cast<long>(length))), 0);
    EXPECT_EQ(LastKVErrorCode(), KVN_INVALID_PARAMETERS);
  }
  Bytes longer = state;
  longer.push_back(1);
  EXPECT_EQ(Restore(target, longer), 0);
  EXPECT_EQ(Save(target), before);
  EXPECT_EQ(RestoreEventsRegistryState(nullptr, state.data(), state.size()), 0);
  EXPECT_EQ(GetEventsRegistryStateSize(nullptr), 0u);
}

} // namespace
} // namespace kvn::test
