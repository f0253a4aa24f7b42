// Benchmarks of a seeded world played as a studio's host plays it.
#pragma once

#include <string>

namespace kvn::bench {

// The sample game's tables, as built next to the programs.
std::string SampleTablesDirectory();

// Turns, saving and restoring, and loading the tables, for each population size.
void RegisterWorldBenchmarks();

} // namespace kvn::bench
