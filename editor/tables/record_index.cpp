/*
 * Identifier lookup and naming over a TableSnapshot. IdIndex maps each identifier to its first
 * counted position once, so each lookup is a single hash probe. RecordNames joins that index with
 * NameOf to turn an identifier into the record's text name.
 */
#include "editor/tables/record_index.h"

#include "dbformat/records.h"
#include "editor/tables/record_fields.h"

namespace kvn::tables {

std::string NameOf(TableKind kind, const unsigned char* record) {
  // Each Field is looked up once, on the first call.
  static const Field params = FieldOf<db::ParamRecord>("DESCR");
  static const Field goals = FieldOf<db::GoalRecord>("DESCR");
  static const Field actions = FieldOf<db::ActionRecord>("VERB");
  static const Field strategies = FieldOf<db::StrategyRecord>("STRNAME");
  static const Field minds = FieldOf<db::MindRecord>("DESCR");
  switch (kind) {
    case TableKind::kParams: return ReadText(record, params);
    case TableKind::kGoals: return ReadText(record, goals);
    case TableKind::kActions: return ReadText(record, actions);
    case TableKind::kStrategies: return ReadText(record, strategies);
    case TableKind::kMinds: return ReadText(record, minds);
  }
  return {};
}

IdIndex::IdIndex(const TableSnapshot& table,
                 const std::function<bool(const unsigned char*)>& counts) {
  first_.reserve(table.Count());
  for (std::size_t i = 0; i < table.Count(); ++i) {
    if (counts && !counts(table.Record(i))) continue;
    // emplace keeps an existing entry, so among duplicate identifiers the first in file order
    // stays, the same one FindRecordById returns.
    first_.emplace(table.Id(i), i);
  }
}

std::optional<std::size_t> IdIndex::Find(std::uint16_t id) const {
  const auto found = first_.find(id);
  if (found == first_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> RecordNames::Of(std::uint16_t id) const {
  const std::optional<std::size_t> found = Find(id);
  if (!found) return std::nullopt;
  // The name is read from the snapshot's bytes, which is why the table must outlive this object.
  return NameOf(table_.Kind(), table_.Record(*found));
}

} // namespace kvn::tables
