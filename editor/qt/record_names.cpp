#include "editor/qt/record_names.h"

#include "dbformat/records.h"
#include "editor/tables/record_index.h"
#include "editor/tables/record_rules.h"

namespace kvn::kvfm {

QString RecordNoun(tables::TableKind table, const unsigned char* record) {
  switch (table) {
    case tables::TableKind::kParams: return kModuleNoun;
    case tables::TableKind::kGoals: return tables::IsGoal(record) ? kGoalNoun : kCriterionNoun;
    case tables::TableKind::kActions: return kActionNoun;
    case tables::TableKind::kStrategies: return kStrategyNoun;
    case tables::TableKind::kMinds: return kMindSetNoun;
  }
  return {};
}

QString RecordName(tables::TableKind table, const unsigned char* record) {
  return QString::fromLatin1(tables::NameOf(table, record));
}

} // namespace kvn::kvfm
