#include "editor/qt/record_names.h"

#include "dbformat/records.h"
#include "editor/tables/record_fields.h"

namespace kvn::kvfm {

namespace {

template <class Record>
QString Text(const unsigned char* record, const char* field) {
  return QString::fromLatin1(tables::ReadText(record, tables::FieldOf<Record>(field)));
}

} // namespace

QString RecordNoun(tables::TableKind table, const unsigned char* record) {
  switch (table) {
    case tables::TableKind::kParams: return kModuleNoun;
    case tables::TableKind::kGoals:
      return tables::ReadNumber(record, tables::FieldOf<db::GoalRecord>("IMPORTANCE")) == 0
                 ? kCriterionNoun
                 : kGoalNoun;
    case tables::TableKind::kActions: return kActionNoun;
    case tables::TableKind::kStrategies: return kStrategyNoun;
    case tables::TableKind::kMinds: return kMindSetNoun;
  }
  return {};
}

QString RecordName(tables::TableKind table, const unsigned char* record) {
  switch (table) {
    case tables::TableKind::kParams: return Text<db::ParamRecord>(record, "DESCR");
    case tables::TableKind::kGoals: return Text<db::GoalRecord>(record, "DESCR");
    case tables::TableKind::kActions: return Text<db::ActionRecord>(record, "VERB");
    case tables::TableKind::kStrategies: return Text<db::StrategyRecord>(record, "STRNAME");
    case tables::TableKind::kMinds: return Text<db::MindRecord>(record, "DESCR");
  }
  return {};
}

} // namespace kvn::kvfm
