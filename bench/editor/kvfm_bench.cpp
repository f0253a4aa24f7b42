// The editor on a studio's tables: opening the strategies list and the
// database overview, and filtering the list as a designer types, with
// tables of 1,000 to 50,000 strategies. Each figure includes the first paint
// of the window, under the offscreen platform.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dbformat/records.h"
#include "dbformat/table_file.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/record_list_window.h"
#include "editor/qt/window_registry.h"

namespace {

namespace fs = std::filesystem;
using namespace kvn;
using namespace kvn::db;

constexpr int kGoals = 150;
constexpr int kActions = 60;
constexpr int kStepsPerStrategy = 5;

// A folder of tables as a studio's game might hold: goals, actions, and
// `strategies` strategies spread over the goals, each of a few steps, in no
// particular order.
class StudioTables {
public:
  explicit StudioTables(int strategies)
      : folder_(fs::temp_directory_path() /
                ("kvfm_bench_" + std::to_string(::getpid()) + "_" + std::to_string(strategies))) {
    fs::create_directories(folder_);
    std::vector<GoalRecord> goals;
    for (int id = 1; id <= kGoals; ++id) {
      GoalRecord goal;
      goal.ITSELF = static_cast<std::uint8_t>(id);
      goal.IMPORTANCE = static_cast<std::uint8_t>(id % 9 + 1);
      goal.DESCR = "Goal number " + std::to_string(id);
      goals.push_back(goal);
    }
    std::vector<ActionRecord> actions;
    for (int id = 1; id <= kActions; ++id) {
      ActionRecord action;
      action.ACTIONID = static_cast<std::uint16_t>(id);
      action.VERB = "Action " + std::to_string(id);
      action.ACTIONTYPE = static_cast<std::uint8_t>(id % 4 + 1);
      actions.push_back(action);
    }
    std::vector<StrategyRecord> table(static_cast<std::size_t>(strategies));
    for (std::size_t i = 0; i < table.size(); ++i) {
      StrategyRecord& s = table[i];
      s.STRATEGYID = static_cast<std::uint16_t>(i + 1);
      s.STRNAME = "Plan " + std::to_string(i + 1);
      s.DESCR = "A plan of the studio, number " + std::to_string(i + 1);
      s.GOALITSELF = static_cast<std::uint8_t>(i % kGoals + 1);
      s.GOALIMPORTANCE = 5;
      for (int step = 0; step < kStepsPerStrategy; ++step) {
        s.ACTIONS[static_cast<std::size_t>(step)] = StrategyActionEntry{
            static_cast<std::uint16_t>((i + static_cast<std::size_t>(step)) % kActions + 1), 0,
            static_cast<std::uint8_t>(step > 0 ? 1 : 0), 0};
      }
      for (std::size_t slot = kStepsPerStrategy; slot < s.ACTIONS.size(); ++slot)
        s.ACTIONS[slot] = StrategyActionEntry{0, 255, 255, 255};
    }
    // Reused slots leave a table out of identifier order.
    std::mt19937 shuffle(7);
    std::shuffle(table.begin(), table.end(), shuffle);
    WriteTable((folder_ / GoalRecord::kFileName).string(), goals);
    WriteTable((folder_ / ActionRecord::kFileName).string(), actions);
    WriteTable((folder_ / StrategyRecord::kFileName).string(), table);
    WriteTable((folder_ / ParamRecord::kFileName).string(), std::vector<ParamRecord>{});
    WriteTable((folder_ / MindRecord::kFileName).string(), std::vector<MindRecord>{});
  }
  ~StudioTables() { fs::remove_all(folder_); }
  QString Folder() const { return QString::fromStdString(folder_.string()); }

private:
  fs::path folder_;
};

// Lets the window lay itself out and paint, as it does before a user sees it.
void Settle() {
  QApplication::processEvents();
  QApplication::processEvents();
}

void CloseChildren(kvfm::MainFrame& frame) {
  frame.Area()->closeAllSubWindows();
  Settle();
}

// Tables of a studio's size, from a small game's to the largest.
void StudioSizes(benchmark::internal::Benchmark* benchmark) {
  for (int strategies : {1000, 5000, 20000, 50000}) benchmark->Arg(strategies);
  benchmark->Unit(benchmark::kMillisecond);
}

// The editor on the tables of `state`'s size, with nothing open yet.
struct Editor {
  explicit Editor(const benchmark::State& state)
      : tables(static_cast<int>(state.range(0))), frame(tables.Folder()) {
    frame.show();
    Settle();
  }
  // Opens the strategies list, the window with the most rows.
  kvfm::RecordListWindow* OpenStrategies() {
    frame.OpenTab(kvfm::kStrategiesTab);
    Settle();
    return qobject_cast<kvfm::RecordListWindow*>(frame.Area()->currentSubWindow()->widget());
  }

  StudioTables tables;
  kvfm::MainFrame frame;
};

void OpenStrategiesList(benchmark::State& state) {
  Editor editor(state);
  for (auto _ : state) {
    editor.OpenStrategies();
    state.PauseTiming();
    CloseChildren(editor.frame);
    state.ResumeTiming();
  }
}
BENCHMARK(OpenStrategiesList)->Apply(StudioSizes);

// A keystroke in the filter box: each of "p", "pl", "pla", "plan" narrows the
// rows, then the box is cleared. The first round also makes the texts the
// filter searches.
void FilterAsTyped(benchmark::State& state) {
  Editor editor(state);
  kvfm::RecordListWindow* list = editor.OpenStrategies();
  for (auto _ : state) {
    for (const char* typed : {"p", "pl", "pla", "plan", ""}) {
      list->FilterBox()->setText(typed);
      Settle();
    }
  }
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(FilterAsTyped)->Apply(StudioSizes);

// A click on the name column's header, and another to sort the other way.
void SortByName(benchmark::State& state) {
  Editor editor(state);
  kvfm::RecordListWindow* list = editor.OpenStrategies();
  for (auto _ : state) {
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
      list->View()->sortByColumn(1, order);
      Settle();
    }
  }
}
BENCHMARK(SortByName)->Apply(StudioSizes);

void OpenOverview(benchmark::State& state) {
  Editor editor(state);
  for (auto _ : state) {
    editor.frame.OpenOverview();
    Settle();
    state.PauseTiming();
    CloseChildren(editor.frame);
    state.ResumeTiming();
  }
}
BENCHMARK(OpenOverview)->Apply(StudioSizes);

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The lists remember their columns: in a folder of the run's own, not the user's.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
  QApplication app(argc, argv);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
