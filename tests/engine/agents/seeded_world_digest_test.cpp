// A seeded world of a hundred characters plays exactly as the engine has
// always played it: after each of four turns, the digest of every save block
// is the one recorded from the engine of commit f272b1c, before any work on
// speed. The values were recorded by building that commit's libkvn.so and
// running the benchmark program against it:
//
//   scripts/bench.sh --digests     (builds f272b1c in a temporary folder and
//                                   prints the digests of both engines)
//
// A change of behaviour anywhere in scanning, plan choice, target search,
// execution, responses or saving shows here as a different digest.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "support/seeded_world.h"

namespace kvn::world {
namespace {

struct RecordedPlay {
  SoloModes solo;
  std::vector<std::uint64_t> digests;
};

const RecordedPlay kRecorded[] = {
    {SoloModes::kOn,
     {0x014b1ff569aefaa9, 0x2ec96104d6d8d68e, 0xe7c8a77a67e1447e, 0x72adbae713bb124f}},
    {SoloModes::kOff,
     {0xe8f24a306f16f234, 0x98f343a116335424, 0x6dc6af531691f07d, 0x82afcc34a63acabb}},
};

TEST(SeededWorld, PlaysAsTheEngineAlwaysHas) {
  for (const RecordedPlay& recorded : kRecorded) {
    SCOPED_TRACE(recorded.solo == SoloModes::kOn ? "solo modes on" : "target search");
    ASSERT_TRUE(LoadSampleGame(KVN_SAMPLE_TABLES, recorded.solo));
    EXPECT_EQ(TurnDigests(kDigestWorldCharacters, kDigestWorldSeed, kDigestWorldTurns),
              recorded.digests);
    UnloadSampleGame();
  }
}

// An observer sees every decision and changes none of them.
TEST(SeededWorld, PlaysAlikeWhenObserved) {
  for (const RecordedPlay& recorded : kRecorded) {
    SCOPED_TRACE(recorded.solo == SoloModes::kOn ? "solo modes on" : "target search");
    ASSERT_TRUE(LoadSampleGame(KVN_SAMPLE_TABLES, recorded.solo));
    std::map<int, long> counts;
    SetDecisionObserver(
        [](const KvnDecisionEvent* event, void* seen) {
          ++(*static_cast<std::map<int, long>*>(seen))[event->kind];
        },
        &counts);
    const auto digests = TurnDigests(kDigestWorldCharacters, kDigestWorldSeed, kDigestWorldTurns);
    SetDecisionObserver(nullptr, nullptr);
    EXPECT_EQ(digests, recorded.digests);
    for (int kind : {KVN_DECISION_SCAN_BEGIN, KVN_DECISION_SCAN_END, KVN_DECISION_CRITERIA_TESTED,
                     KVN_DECISION_STRATEGY_CONSIDERED, KVN_DECISION_PLAN_ADOPTED,
                     KVN_DECISION_STEP_EXECUTED, KVN_DECISION_THOUGHT})
      EXPECT_GT(counts[kind], 0) << "kind " << kind;
    EXPECT_EQ(counts[KVN_DECISION_SCAN_BEGIN], counts[KVN_DECISION_SCAN_END]);
    UnloadSampleGame();
  }
}

} // namespace
} // namespace kvn::world
