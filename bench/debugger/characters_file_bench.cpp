// Loading characters files.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/characters_file.h"
#include "core/front_end.h"
#include "core/world.h"

namespace {

// The most attitudes a character's record holds: the record's fixed part,
// the agent's flags, cores and marker, and 4 bytes per attitude.
constexpr unsigned kMostAttitudes = (kvtest::kLongestCharacterRecord - 49 - 104) / 4;

// A chain of attitudes toward ascending ids: its dump rebuilds into a chain
// again, as deep as it is long.
_Attitude* Chain(unsigned length) {
  _Attitude* root = nullptr;
  _Attitude** link = &root;
  for (unsigned key = 1; key <= length; ++key) {
    *link = new _Attitude{static_cast<unsigned short>(key), 5, 5, nullptr, nullptr};
    link = &(*link)->higher;
  }
  return root;
}

// A file of the given number of characters, each with the longest chain of
// attitudes a record holds: 4096 of them make the largest file a load admits.
void LoadChainedWorld(benchmark::State& state) {
  const auto characters = static_cast<int>(state.range(0));
  for (int i = 0; i < characters; ++i) {
    Character blank;
    blank.SetAttitudesRoot(Chain(kMostAttitudes), 0);
    kvtest::AddCharacterCopy(blank);
    blank.SetAttitudesRoot(nullptr, 1);
  }
  std::string tooLong;
  kvtest::CharactersFile file;
  file.bytes = *kvtest::CharactersFileImage(tooLong);
  kvtest::ParseCharactersFile(file);
  state.counters["file MiB"] = static_cast<double>(file.bytes.size()) / (1 << 20);
  for (auto _ : state) {
    kvtest::ReplaceWorld(file);
    kvtest::ClearMessageList();
  }
  kvtest::ClearWorld();
}
BENCHMARK(LoadChainedWorld)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
