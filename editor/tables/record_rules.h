// How the editor finds, numbers and deletes records. Every list and form of
// the editor uses these; none numbers records on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "editor/tables/record_fields.h"
#include "editor/tables/table_snapshot.h"

namespace kvn::tables {

// The first record, in file order, whose identifier is `id`. The deleted flag
// is not looked at: deleting clears the identifier, so a nonzero identifier
// finds only live records and identifier 0 finds the first deleted slot.
std::optional<std::size_t> FindRecordById(const TableSnapshot& table, std::uint16_t id);

// Whether a parameters record names a calling module: its group is 1.
bool IsCallingModule(const unsigned char* params);

// The calling module `id`: the first record of parameter group 1, in file
// order, with that identifier. Records of other groups are no modules, even
// when their identifier is the same.
std::optional<std::size_t> FindCallingModule(const TableSnapshot& params, std::uint16_t id);

// Which live records raise the identifier counter of an insert, and where the
// counter starts.
struct CounterRule {
  std::uint16_t start = 1;
  // Empty: every live record counts.
  std::function<bool(TableKind kind, const unsigned char* record)> counts;
};

// The goals table holds goals and target criteria; criteria are common ones
// or criteria for inventory items.
enum class CriteriaMode { kGoals = 0, kCriteria = 1 };
enum class CriteriaGroup { kCommon = 0, kInventoryRelated = 1 };

// Criteria from this identifier on are about items, below it about beings.
inline constexpr std::uint16_t kFirstInventoryCriterion = 200;

struct GoalKind {
  CriteriaMode mode = CriteriaMode::kGoals;
  CriteriaGroup group = CriteriaGroup::kCommon; // of a criterion

  friend bool operator==(const GoalKind&, const GoalKind&) = default;
};

// What a record of the goals table is: a goal when its importance is above
// 0, otherwise a target criterion, common or for inventory items by its
// identifier. Every window and check tells them apart by this rule.
GoalKind GoalKindOf(const unsigned char* goal);
inline bool IsGoal(const unsigned char* goal) {
  return GoalKindOf(goal).mode == CriteriaMode::kGoals;
}

// Goals and common criteria share the numbers below 200; inventory criteria
// are numbered from 200 over every identifier.
CounterRule GoalCounterRule(CriteriaMode mode, CriteriaGroup group);
// Calling modules are numbered within parameter group 1 alone.
CounterRule ModuleCounterRule();

struct InsertPlan {
  // The last deleted slot in file order, written over by the insert; none:
  // the new record is appended.
  std::optional<std::size_t> reusedSlot;
  // The highest counted identifier + 1, cut to the identifier's width; 1
  // when that comes out as 0, since 0 never names a live record.
  std::uint16_t identifier = 1;
};

InsertPlan PrepareInsert(const TableSnapshot& table, const CounterRule& rule = {});

// What a deleted record holds: every byte 0 but the deleted flag, which is 1.
RecordBytes SoftDelete(TableKind kind);

} // namespace kvn::tables
