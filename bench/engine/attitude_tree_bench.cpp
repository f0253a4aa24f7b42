// Rebuilding attitude trees from their dumps.
#include <benchmark/benchmark.h>

#include <vector>

#include "kvn.h"

namespace {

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
