/*
 * Builds the flat node list of the goals overview: each live goal by name, under it its strategies
 * by name, and under each strategy its steps up to the first empty slot. Strategies are grouped by
 * their GOALITSELF value in one pass, so goals need no rescan. StepNode names each step through
 * the action or strategy lookup, quotes content steps, appends where the step's target comes from
 * and picks a branching icon.
 */
#include "editor/tables/overview.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "dbformat/records.h"
#include "editor/tables/record_index.h"
#include "editor/tables/record_rules.h"
#include "editor/tables/strategy_steps.h"

namespace kvn::tables {

namespace {

using db::GoalRecord;
using db::StrategyActionEntry;
using db::StrategyRecord;

constexpr std::uint8_t kEndsStrategy = 255;

// The live records of `table` that pass `keep`, by `key` and, among equal
// keys, in file order.
template <class Keep>
std::vector<std::size_t> Sorted(const TableSnapshot& table, Keep keep) {
  // Keys are record names; stable_sort keeps file order among equal names.
  std::vector<std::pair<std::string, std::size_t>> keyed;
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (!table.IsDeleted(i) && keep(table.Record(i))) {
      keyed.emplace_back(NameOf(table.Kind(), table.Record(i)), i);
    }
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::size_t> positions;
  positions.reserve(keyed.size());
  for (const auto& [key, position] : keyed) positions.push_back(position);
  return positions;
}

OverviewNode StepNode(const StrategyActionEntry& slot, std::size_t position, bool squad,
                      const StepLookup& lookup, const RecordNames& goals) {
  const std::uint16_t target = slot.Id();
  OverviewNode node{slot.IsReported() ? OverviewLevel::kContentStep : OverviewLevel::kMainStep, {}};
  const std::optional<StepName> found = LookUpStep(target, squad, lookup);
  if (found) {
    node.text = squad ? found->name + " (STRATEGY)" : found->name;
  } else {
    // A main step with target 0 is a dummy step; any other failed lookup, including every squad
    // miss, reads as unknown.
    node.text = target == 0 && !squad ? kDummyStepName : kUnknownStepAction;
  }
  // The node's id stays 0 when the lookup failed.
  node.id = found ? target : 0;
  if (slot.IsReported()) node.text = "\"" + node.text + "\"";
  node.text += " - " + TargetSource(slot.TARGETASSIGNMENT, slot.TAKETACFROM, goals);
  if (slot.CONDITIONALGOTO != 0) {
    node.text += " (branching)";
    // 255 ends the strategy, a jump to an earlier position points up and any other points down: at
    // position 4, CONDITIONALGOTO 2 gives kUp and 6 gives kDown.
    node.icon = slot.CONDITIONALGOTO == kEndsStrategy ? OverviewIcon::kExit
                : slot.CONDITIONALGOTO < position     ? OverviewIcon::kUp
                                                      : OverviewIcon::kDown;
  }
  return node;
}

} // namespace

std::vector<OverviewNode> BuildOverview(const TableSnapshot& goals, const TableSnapshot& strategies,
                                        const TableSnapshot& actions) {
  const StepLookup lookup{actions, strategies};
  const RecordNames goalNames(goals);
  // Each goal's strategies by name, found in one pass over the strategies.
  static const Field goalOf = FieldOf<StrategyRecord>("GOALITSELF");
  std::unordered_map<std::uint16_t, std::vector<std::size_t>> strategiesOf;
  // Only strategies with a nonzero identifier are grouped, and since they arrive in name order,
  // each goal's list is already sorted.
  for (std::size_t position : Sorted(strategies, [](const unsigned char* r) {
         return RecordId(TableKind::kStrategies, r) != 0;
       })) {
    // The goal field is narrowed to 16 bits to match the goal ids used as keys below.
    const auto goal = static_cast<std::uint16_t>(ReadNumber(strategies.Record(position), goalOf));
    strategiesOf[goal].push_back(position);
  }
  std::vector<OverviewNode> nodes;
  for (std::size_t goal : Sorted(goals, IsGoal)) {
    const std::uint16_t goalId = goals.Id(goal);
    nodes.push_back({OverviewLevel::kGoal, NameOf(TableKind::kGoals, goals.Record(goal)),
                     OverviewIcon::kGoal, goalId});
    const auto served = strategiesOf.find(goalId);
    // A goal with no strategies still keeps its own node.
    if (served == strategiesOf.end()) continue;
    for (std::size_t position : served->second) {
      const StrategyRecord strategy = StrategyRecord::Decode(strategies.Record(position));
      nodes.push_back(
          {OverviewLevel::kStrategy, strategy.STRNAME, OverviewIcon::kNone, strategy.STRATEGYID});
      const bool squad = strategy._TYPE == StrategyRecord::kSquad;
      for (std::size_t slot = 0; slot < strategy.ACTIONS.size(); ++slot) {
        // Slots after the first empty one are never shown, the same cut StepsOf uses for its used
        // count.
        if (strategy.ACTIONS[slot].ACTIONIDS == 0) break;
        // Positions are 1-based so that they compare directly with CONDITIONALGOTO when the icon
        // is chosen.
        nodes.push_back(StepNode(strategy.ACTIONS[slot], slot + 1, squad, lookup, goalNames));
      }
    }
  }
  return nodes;
}

} // namespace kvn::tables
