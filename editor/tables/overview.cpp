#include "editor/tables/overview.h"

#include <algorithm>
#include <cstddef>

#include "dbformat/records.h"
#include "editor/tables/record_rules.h"
#include "editor/tables/strategy_steps.h"

namespace kvn::tables {

namespace {

using db::GoalRecord;
using db::StrategyActionEntry;
using db::StrategyRecord;

constexpr std::size_t kTextLength = 50;
constexpr std::size_t kComponentLength = 20;
constexpr std::uint8_t kEndsStrategy = 255;

std::string Cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// Records of one table that pass `keep`, in the order of `key` and, among
// equal keys, in file order.
template <class Record, class Keep, class Key>
std::vector<Record> Sorted(const TableSnapshot& table, Keep keep, Key key) {
  std::vector<Record> records;
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (table.IsDeleted(i)) continue;
    Record record = Record::Decode(table.Record(i));
    if (keep(record)) records.push_back(std::move(record));
  }
  std::stable_sort(records.begin(), records.end(),
                   [&](const Record& a, const Record& b) { return key(a) < key(b); });
  return records;
}

OverviewNode StepNode(const StrategyActionEntry& slot, std::size_t position, bool squad,
                      const StepLookup& lookup) {
  const std::uint16_t target = slot.Id();
  OverviewNode node{slot.IsReported() ? OverviewLevel::kContentStep : OverviewLevel::kMainStep, {}};
  const std::optional<StepName> found = LookUpStep(target, squad, lookup);
  if (found) {
    node.text = squad ? Cut(found->name + " (STRATEGY)", kComponentLength) : found->name;
  } else {
    node.text = target == 0 && !squad ? kDummyStepName : kUnknownStepAction;
  }
  node.id = found ? target : 0;
  if (slot.IsReported()) node.text = "\"" + node.text + "\"";

  if (slot.TARGETASSIGNMENT != 0) {
    node.text += " - criterion " + std::to_string(slot.TARGETASSIGNMENT);
  } else if (slot.TAKETACFROM != 0) {
    node.text += " - target of action No. " + std::to_string(slot.TAKETACFROM);
  } else {
    node.text += " - default strategy target";
  }
  if (slot.CONDITIONALGOTO != 0) {
    node.text += " (branching)";
    node.icon = slot.CONDITIONALGOTO == kEndsStrategy ? OverviewIcon::kExit
                : slot.CONDITIONALGOTO < position     ? OverviewIcon::kUp
                                                      : OverviewIcon::kDown;
  }
  node.text = Cut(node.text, kTextLength);
  return node;
}

} // namespace

std::vector<OverviewNode> BuildOverview(const TableSnapshot& goals, const TableSnapshot& strategies,
                                        const TableSnapshot& actions) {
  const StepLookup lookup{actions, strategies};
  std::vector<OverviewNode> nodes;
  const auto goalList = Sorted<GoalRecord>(
      goals, [](const GoalRecord& g) { return g.IMPORTANCE > 0; },
      [](const GoalRecord& g) { return g.DESCR; });
  for (const GoalRecord& goal : goalList) {
    nodes.push_back(
        {OverviewLevel::kGoal, Cut(goal.DESCR, kTextLength), OverviewIcon::kGoal, goal.ITSELF});
    const auto strategyList = Sorted<StrategyRecord>(
        strategies,
        [&](const StrategyRecord& s) { return s.STRATEGYID != 0 && s.GOALITSELF == goal.ITSELF; },
        [](const StrategyRecord& s) { return s.STRNAME; });
    for (const StrategyRecord& strategy : strategyList) {
      nodes.push_back(
          {OverviewLevel::kStrategy, strategy.STRNAME, OverviewIcon::kNone, strategy.STRATEGYID});
      const bool squad = strategy._TYPE == StrategyRecord::kSquad;
      for (std::size_t slot = 0; slot < strategy.ACTIONS.size(); ++slot) {
        if (strategy.ACTIONS[slot].ACTIONIDS == 0) break;
        nodes.push_back(StepNode(strategy.ACTIONS[slot], slot + 1, squad, lookup));
      }
    }
  }
  return nodes;
}

} // namespace kvn::tables
