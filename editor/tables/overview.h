// The database overview: every goal, under it the strategies that serve it
// (by name), and under each strategy its steps with where their targets come
// from and where they jump when they fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/tables/table_snapshot.h"

namespace kvn::tables {

inline constexpr const char* kUnknownStepAction = "<Unknown action>";

enum class OverviewLevel { kGoal = 1, kStrategy = 2, kMainStep = 3, kContentStep = 4 };

enum class OverviewIcon {
  kNone = 0,
  kUp = 1,   // a failure jump back to an earlier step
  kDown = 2, // a failure jump forward
  kExit = 3, // the strategy ends when the step succeeds
  kGoal = 4,
};

struct OverviewNode {
  OverviewLevel level;
  std::string text;
  OverviewIcon icon = OverviewIcon::kNone;
  // The goal, strategy, action or component strategy the node stands for;
  // 0 for a step whose record was not found.
  std::uint16_t id = 0;
};

// The nodes in tree order, each after its parent. Goals (records of the
// goals table with an importance) come by description, their strategies by
// name; a strategy whose goal is missing or a criterion is not shown. Names
// are shown whole; a step names its criterion beside its number.
std::vector<OverviewNode> BuildOverview(const TableSnapshot& goals, const TableSnapshot& strategies,
                                        const TableSnapshot& actions);

} // namespace kvn::tables
