// Loading the definition tables.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbformat/records.h"
#include "dbformat/table_file.h"
#include "kvn.h"

namespace {

namespace fs = std::filesystem;
using namespace kvn::db;

// The action callback handed to InitActionLib. It ignores its argument and always returns 1.
int DefaultAction(void*) { return 1; }

// A strategies table of many records that all have the same difficulty sum:
// kept in file order, each one belongs at the end of the list.
void LoadManyStrategies(benchmark::State& state) {
  // The folder name carries the process id, so runs going on at the same time write to folders of
  // their own.
  const fs::path dir = fs::temp_directory_path() / ("kvn_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  GoalRecord goal;
  goal.ITSELF = 1;
  std::vector<ActionRecord> actions;
  for (std::uint16_t id = 1; id <= 15; ++id) {
    ActionRecord action;
    action.ACTIONID = id;
    action.VERB = "act";
    action.DIFFICULTY = static_cast<std::uint8_t>(id);
    actions.push_back(action);
  }
  std::vector<StrategyRecord> strategies(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < strategies.size(); ++i) {
    StrategyRecord& s = strategies[i];
    // Ids wrap after 65535, so a table of 100000 records repeats them: record 65535 gets id 1
    // again.
    s.STRATEGYID = static_cast<std::uint16_t>(i % 65535 + 1);
    s.GOALITSELF = 1;
    for (std::uint16_t step = 0; step < 10; ++step)
      s.ACTIONS[step] = StrategyActionEntry{static_cast<std::uint16_t>(step % 15 + 1), 0, 0, 0};
  }
  WriteTable((dir / GoalRecord::kFileName).string(), std::vector<GoalRecord>{goal});
  WriteTable((dir / ActionRecord::kFileName).string(), actions);
  WriteTable((dir / StrategyRecord::kFileName).string(), strategies);
  SetDefinitionsDirectory(dir.string().c_str());
  for (auto _ : state) {
    // Each round loads the tables and frees them again, so every round starts from empty lists. A
    // failed load marks the run as failed.
    if (!InitActionLib(DefaultAction)) state.SkipWithError("the tables did not load");
    FreeLibLists();
  }
  // The definitions folder is reset before the files are removed.
  SetDefinitionsDirectory(nullptr);
  fs::remove_all(dir);
}
BENCHMARK(LoadManyStrategies)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
