/*
 * Numbering and classification rules shared by the editor's lists and forms. PrepareInsert scans a
 * snapshot once to pick both the slot and the identifier. A CounterRule decides which live records
 * raise the counter, and GoalCounterRule and ModuleCounterRule supply those rules.
 */
#include "editor/tables/record_rules.h"

namespace kvn::tables {

bool IsCallingModule(const unsigned char* params) {
  static const Field group = FieldOf<db::ParamRecord>("PARAMGROUP");
  return ReadNumber(params, group) == db::ParamRecord::kCallingModuleGroup;
}

GoalKind GoalKindOf(const unsigned char* goal) {
  static const Field importance = FieldOf<db::GoalRecord>("IMPORTANCE");
  // Any nonzero importance makes a goal, whatever its identifier.
  if (ReadNumber(goal, importance) != 0) return {CriteriaMode::kGoals, CriteriaGroup::kCommon};
  // With importance 0, identifier 150 is a common criterion and 200 is an inventory one.
  return {CriteriaMode::kCriteria, RecordId(TableKind::kGoals, goal) >= kFirstInventoryCriterion
                                       ? CriteriaGroup::kInventoryRelated
                                       : CriteriaGroup::kCommon};
}

std::optional<std::size_t> FindRecordById(const TableSnapshot& table, std::uint16_t id) {
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (table.Id(i) == id) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindCallingModule(const TableSnapshot& params, std::uint16_t id) {
  for (std::size_t i = 0; i < params.Count(); ++i) {
    if (params.Id(i) == id && IsCallingModule(params.Record(i))) return i;
  }
  return std::nullopt;
}

CounterRule GoalCounterRule(CriteriaMode mode, CriteriaGroup group) {
  if (mode == CriteriaMode::kCriteria && group == CriteriaGroup::kInventoryRelated) {
    // Starting at 200, every identifier below it is skipped anyway, so only identifiers from 200
    // on, of any kind, raise the counter.
    return CounterRule{kFirstInventoryCriterion, {}};
  }
  // An inventory criterion 250 must not make the next goal 251, so only identifiers below 200
  // count.
  return CounterRule{1, [](TableKind kind, const unsigned char* record) {
                       return RecordId(kind, record) < kFirstInventoryCriterion;
                     }};
}

CounterRule ModuleCounterRule() {
  return CounterRule{
      1, [](TableKind, const unsigned char* record) { return IsCallingModule(record); }};
}

InsertPlan PrepareInsert(const TableSnapshot& table, const CounterRule& rule) {
  // The counter is 16 bits wide, as the tables' identifiers are; it wraps.
  std::uint16_t counter = rule.start;
  InsertPlan plan;
  for (std::size_t i = 0; i < table.Count(); ++i) {
    // Later deleted slots overwrite earlier ones, leaving the last.
    if (table.IsDeleted(i)) {
      plan.reusedSlot = i;
      continue;
    }
    const std::uint16_t id = table.Id(i);
    // The counter only grows, so it ends as the highest counted identifier + 1: counted
    // identifiers 3, 1, 7 give 4, then 1 is skipped, then 8.
    if (id == 0 || id < counter) continue;
    if (rule.counts && !rule.counts(table.Kind(), table.Record(i))) continue;
    counter = static_cast<std::uint16_t>(id + 1);
  }
  // Wrapping: 65535 + 1, or 255 + 1 in a one-byte identifier, comes out as 0 and becomes 1 below.
  plan.identifier = LayoutOf(table.Kind()).idWidth == 1 ? counter & 0xFF : counter;
  if (plan.identifier == 0) plan.identifier = 1;
  return plan;
}

RecordBytes SoftDelete(TableKind kind) {
  RecordBytes record = BlankRecord(kind);
  record.back() = 1;
  return record;
}

} // namespace kvn::tables
