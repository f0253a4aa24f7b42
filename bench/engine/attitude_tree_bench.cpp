// Attitude trees: adding, looking up and changing attitudes, and rebuilding
// trees from their dumps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "kvn.h"

namespace {

enum Order { kAscending = 0, kRandom = 1 };

// The ids 1..count, ascending (as a host that walks its population adds
// them: the tree becomes a chain) or shuffled.
std::vector<unsigned short> Ids(int count, int order) {
  std::vector<unsigned short> ids(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<unsigned short>(i + 1);
  if (order == kRandom) std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
  return ids;
}

_Attitude* Tree(const std::vector<unsigned short>& ids) {
  _Attitude* root = nullptr;
  for (unsigned short id : ids) AddAttitude(id, static_cast<signed char>(id % 100), &root);
  return root;
}

// The same ids, looked up in an order of their own.
std::vector<unsigned short> Probes(const std::vector<unsigned short>& ids) {
  std::vector<unsigned short> probes = ids;
  std::shuffle(probes.begin(), probes.end(), std::mt19937(11));
  return probes;
}

void AttitudeInsert(benchmark::State& state) {
  const std::vector<unsigned short> ids =
      Ids(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    _Attitude* root = Tree(ids);
    benchmark::DoNotOptimize(root);
    DelAttitudeTree(&root);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each iteration visits the next of the tree's ids, in an order of their own.
template <typename Visit>
void EveryIdInTurn(benchmark::State& state, Visit visit) {
  const std::vector<unsigned short> ids =
      Ids(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  _Attitude* root = Tree(ids);
  const std::vector<unsigned short> probes = Probes(ids);
  std::size_t next = 0;
  for (auto _ : state) {
    visit(probes[next], next, root);
    if (++next == probes.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
  DelAttitudeTree(&root);
}

void AttitudeLookup(benchmark::State& state) {
  EveryIdInTurn(state, [](unsigned short id, std::size_t, _Attitude*& root) {
    benchmark::DoNotOptimize(GetAttitude(id, root, KVN_VIEW_VALUE1));
  });
}

void AttitudeUpdate(benchmark::State& state) {
  EveryIdInTurn(state, [](unsigned short id, std::size_t turn, _Attitude*& root) {
    benchmark::DoNotOptimize(
        UpdateAttitude(id, static_cast<signed char>(turn % 100), &root, KVN_ATTITUDE_BOTH));
  });
}

void AttitudeSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"attitudes", "random"});
  for (int order : {kAscending, kRandom})
    for (int count : {10, 100, 1000, 10000}) benchmark->Args({count, order});
}
BENCHMARK(AttitudeInsert)->Apply(AttitudeSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(AttitudeLookup)->Apply(AttitudeSizes);
BENCHMARK(AttitudeUpdate)->Apply(AttitudeSizes);

// The dump of a chain of ascending keys, as long as a save block allows:
// every entry hangs below the one before, as deep as the tree goes.
void RestoreChain(benchmark::State& state) {
  const auto entries = static_cast<unsigned short>(state.range(0));
  std::vector<unsigned char> dump;
  for (unsigned short key = 1; key <= entries; ++key)
    dump.insert(dump.end(),
                {static_cast<unsigned char>(key), static_cast<unsigned char>(key >> 8), 10, 10});
  for (auto _ : state) {
    _Attitude* tree =
        RestoreAttitudeTreeFromBuffer(dump.data(), static_cast<unsigned short>(dump.size()));
    benchmark::DoNotOptimize(tree);
    DelAttitudeTree(&tree);
  }
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(RestoreChain)->Arg(8)->Arg(64)->Arg(1024)->Arg(16345)->Unit(benchmark::kMicrosecond);

} // namespace
