// The benchmark program. `kvn_benchmarks --digests` instead prints the digest
// of a seeded world after each of its turns, in both solo settings: run
// against another build of libkvn.so (scripts/bench.sh --digests), it shows
// whether that engine plays the world the same.
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/world_bench.h"
#include "seeded_world.h"

namespace {

int PrintDigests() {
  using namespace kvn::world;
  for (SoloModes solo : {SoloModes::kOn, SoloModes::kOff}) {
    if (!LoadSampleGame(kvn::bench::SampleTablesDirectory(), solo)) {
      std::fprintf(stderr, "the sample game's tables did not load\n");
      return 1;
    }
    std::printf("%s:", solo == SoloModes::kOn ? "solo" : "search");
    for (std::uint64_t digest :
         TurnDigests(kDigestWorldCharacters, kDigestWorldSeed, kDigestWorldTurns))
      std::printf(" 0x%016" PRIx64, digest);
    std::printf("\n");
    UnloadSampleGame();
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--digests") == 0) return PrintDigests();
  kvn::bench::RegisterWorldBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
