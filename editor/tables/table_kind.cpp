/*
 * Maps each table kind to a fixed layout built from the record constants of the database format:
 * the file name, record length, identifier offset and identifier width.
 */
#include "editor/tables/table_kind.h"

#include "dbformat/records.h"

namespace kvn::tables {

const TableLayout& LayoutOf(TableKind kind) {
  using namespace kvn::db;
  // The parameter table's identifier is two bytes from offset 1, the goal table's is one byte at
  // offset 0, and the other three tables use two bytes at offset 0.
  static constexpr TableLayout kParams{ParamRecord::kFileName, ParamRecord::kLength, 1, 2};
  static constexpr TableLayout kGoals{GoalRecord::kFileName, GoalRecord::kLength, 0, 1};
  static constexpr TableLayout kActions{ActionRecord::kFileName, ActionRecord::kLength, 0, 2};
  static constexpr TableLayout kStrategies{StrategyRecord::kFileName, StrategyRecord::kLength, 0,
                                           2};
  static constexpr TableLayout kMinds{MindRecord::kFileName, MindRecord::kLength, 0, 2};
  switch (kind) {
    case TableKind::kParams: return kParams;
    case TableKind::kGoals: return kGoals;
    case TableKind::kActions: return kActions;
    case TableKind::kStrategies: return kStrategies;
    case TableKind::kMinds: return kMinds;
  }
  // Reached only for a value outside the enumeration, which falls back to the parameter layout.
  return kParams;
}

} // namespace kvn::tables
