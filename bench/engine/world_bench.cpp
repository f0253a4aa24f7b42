// A seeded world of N characters played as a studio's host plays it: steady
// turns (scan and act timed apart), saving and restoring the population, and
// loading the tables. Every benchmark here uses only the engine's interface,
// so the same program measures another build of libkvn.so (scripts/bench.sh).
#include "engine/world_bench.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "kvn.h"
#include "seeded_world.h"

namespace kvn::bench {
namespace {

using world::SeededWorld;
using world::SoloModes;
using Clock = std::chrono::steady_clock;

// Turns played before the timed ones: the first turns form impressions and
// take up plans; from then on the world is in its steady state.
constexpr int kWarmUpTurns = 3;

// The population sizes, each with the turns it times (every engine measured
// plays the same turns) and the rounds of saving and restoring.
struct Size {
  unsigned short characters;
  int timedTurns;
  int saveRounds;
};
constexpr Size kSizes[] = {{10, 50, 200}, {100, 10, 50}, {300, 3, 20}, {1000, 1, 10}, {3000, 1, 3}};

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// An engine may keep freed attitude nodes for reuse, which would make a world
// built after another look smaller than it is: trees holding more nodes than
// any such store keeps are built before the heap is counted, and freed after.
class NodeStoreDrained {
public:
  // In shuffled order: an engine without index walks a chain for every id.
  NodeStoreDrained() {
    std::vector<unsigned short> ids;
    for (unsigned id = 1; id <= 0xFFFF; ++id) ids.push_back(static_cast<unsigned short>(id));
    std::shuffle(ids.begin(), ids.end(), std::mt19937(5));
    for (_Attitude*& root : roots_)
      for (unsigned short id : ids) AddAttitude(id, 0, &root);
  }
  ~NodeStoreDrained() {
    for (_Attitude*& root : roots_) DelAttitudeTree(&root);
  }
  NodeStoreDrained(const NodeStoreDrained&) = delete;
  NodeStoreDrained& operator=(const NodeStoreDrained&) = delete;

private:
  _Attitude* roots_[3] = {};
};

bool Load(benchmark::State& state, SoloModes solo) {
  if (world::LoadSampleGame(SampleTablesDirectory(), solo)) return true;
  state.SkipWithError("the sample game's tables did not load");
  return false;
}

// A host's decision observer that only counts what it is told: the cost of
// reporting itself, which an observer that writes a trace adds its own to.
void CountEvent(const KvnDecisionEvent*, void* count) { ++*static_cast<double*>(count); }

// The engine's SetDecisionObserver, looked up when the program runs: an
// engine built before the observer existed has none, and the program still
// measures everything else against it.
using ObserverSetter = decltype(&::SetDecisionObserver);
ObserverSetter FindObserverSetter() {
  return reinterpret_cast<ObserverSetter>(
      dlsym(RTLD_DEFAULT, "_Z19SetDecisionObserverPFvPK16KvnDecisionEventPvES2_"));
}

// With an observer, the turn reports every decision; without one it must cost
// what it cost before there were observers (compare Turn/ with the engine of
// an earlier commit, scripts/bench.sh --baseline).
void SteadyTurn(benchmark::State& state, unsigned short characters, SoloModes solo,
                bool observed = false) {
  double events = 0;
  const ObserverSetter setObserver = observed ? FindObserverSetter() : nullptr;
  if (observed && !setObserver) {
    state.SkipWithError("this engine has no decision observer");
    return;
  }
  if (!Load(state, solo)) return;
  const NodeStoreDrained drained;
  const std::size_t heapBefore = HeapInUse();
  {
    SeededWorld world(characters, world::kDigestWorldSeed);
    for (int turn = 0; turn < kWarmUpTurns; ++turn) {
      world.ScanPhase();
      world.ActPhase();
    }
    const double bytesPerCharacter =
        static_cast<double>(HeapInUse() - heapBefore) / static_cast<double>(characters);
    double scan = 0;
    double act = 0;
    double pairs = 0;
    if (observed) setObserver(CountEvent, &events);
    for (auto _ : state) {
      const Clock::time_point start = Clock::now();
      pairs += static_cast<double>(world.ScanPhase());
      const Clock::time_point scanned = Clock::now();
      world.ActPhase();
      const Clock::time_point acted = Clock::now();
      scan += Seconds(scanned - start);
      act += Seconds(acted - scanned);
    }
    const double turns = static_cast<double>(state.iterations());
    state.counters["scan_ms"] = 1e3 * scan / turns;
    state.counters["act_ms"] = 1e3 * act / turns;
    state.counters["pairs"] = pairs / turns;
    state.counters["us_per_pair"] = pairs > 0 ? 1e6 * (scan + act) / pairs : 0;
    state.counters["us_per_character"] = 1e6 * (scan + act) / turns / characters;
    state.counters["bytes_per_character"] = bytesPerCharacter;
    if (observed) {
      setObserver(nullptr, nullptr);
      state.counters["events"] = events / turns;
    }
  }
  world::UnloadSampleGame();
}

// The population after a few turns, with its plans, saved and then restored
// into new agents in the two steps a host takes.
void SaveAndRestore(benchmark::State& state, unsigned short characters) {
  if (!Load(state, SoloModes::kOn)) return;
  {
    SeededWorld world(characters, world::kDigestWorldSeed);
    for (int turn = 0; turn < kWarmUpTurns; ++turn) {
      world.ScanPhase();
      world.ActPhase();
    }
    double save = 0;
    double firstStep = 0;
    double secondStep = 0;
    for (auto _ : state) {
      const Clock::time_point start = Clock::now();
      const auto blocks = world.SaveBlocks();
      save += Seconds(Clock::now() - start);
      world.ReplaceWithBlankAgents();
      const Clock::time_point restoring = Clock::now();
      world.RestoreFirstStep(blocks);
      const Clock::time_point halfway = Clock::now();
      world.RestoreSecondStep(blocks);
      firstStep += Seconds(halfway - restoring);
      secondStep += Seconds(Clock::now() - halfway);
    }
    const double rounds = static_cast<double>(state.iterations());
    const double restore = firstStep + secondStep;
    state.counters["save_ms"] = 1e3 * save / rounds;
    state.counters["restore_ms"] = 1e3 * restore / rounds;
    state.counters["restore_step1_ms"] = 1e3 * firstStep / rounds;
    state.counters["restore_step2_ms"] = 1e3 * secondStep / rounds;
    state.counters["restore_us_per_character"] = 1e6 * restore / rounds / characters;
  }
  world::UnloadSampleGame();
}

void LoadTables(benchmark::State& state) {
  for (auto _ : state) {
    if (!Load(state, SoloModes::kOn)) return;
    world::UnloadSampleGame();
  }
}

const char* ModeName(SoloModes solo) { return solo == SoloModes::kOn ? "solo" : "search"; }

} // namespace

std::string SampleTablesDirectory() { return KVN_SAMPLE_TABLES; }

void RegisterWorldBenchmarks() {
  for (SoloModes solo : {SoloModes::kOff, SoloModes::kOn})
    for (const Size& size : kSizes)
      benchmark::RegisterBenchmark(
          ("Turn/" + std::string(ModeName(solo)) + "/" + std::to_string(size.characters)).c_str(),
          [size, solo](benchmark::State& state) { SteadyTurn(state, size.characters, solo); })
          ->Iterations(size.timedTurns)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  for (SoloModes solo : {SoloModes::kOff, SoloModes::kOn})
    for (unsigned short characters : {300, 1000})
      benchmark::RegisterBenchmark(
          ("Observed/" + std::string(ModeName(solo)) + "/" + std::to_string(characters)).c_str(),
          [characters, solo](benchmark::State& state) {
            SteadyTurn(state, characters, solo, true);
          })
          ->Iterations(characters == 1000 ? 1 : 3)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  for (const Size& size : kSizes)
    benchmark::RegisterBenchmark(
        ("SaveRestore/" + std::to_string(size.characters)).c_str(),
        [size](benchmark::State& state) { SaveAndRestore(state, size.characters); })
        ->Iterations(size.saveRounds)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  benchmark::RegisterBenchmark("LoadTables", LoadTables)->Unit(benchmark::kMicrosecond);
}

} // namespace kvn::bench
