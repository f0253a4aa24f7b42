/*
 * Builds the texts that name records for the user. Edit menu entries put a noun and an identifier
 * into a fixed pattern. The noun depends on the record's table, and the name is read from the
 * record's bytes as Latin-1.
 */
#include "editor/qt/record_names.h"

#include "dbformat/records.h"
#include "editor/tables/record_index.h"
#include "editor/tables/record_rules.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kInsertText = "Insert %1 %2";
constexpr const char* kChangeText = "Change %1 %2";
constexpr const char* kDeleteText = "Delete %1 %2";

} // namespace

// For example, InsertText("action", 15) gives "Insert action 15".
QString InsertText(const QString& noun, unsigned id) {
  return QString(kInsertText).arg(noun).arg(id);
}

QString ChangeText(const QString& noun, unsigned id) {
  return QString(kChangeText).arg(noun).arg(id);
}

QString DeleteText(const QString& noun, unsigned id) {
  return QString(kDeleteText).arg(noun).arg(id);
}

QString RecordNoun(tables::TableKind table, const unsigned char* record) {
  switch (table) {
    case tables::TableKind::kParams: return kModuleNoun;
    // Goals and criteria share one table, so the record's own bytes decide which noun applies.
    case tables::TableKind::kGoals: return tables::IsGoal(record) ? kGoalNoun : kCriterionNoun;
    case tables::TableKind::kActions: return kActionNoun;
    case tables::TableKind::kStrategies: return kStrategyNoun;
    case tables::TableKind::kMinds: return kMindSetNoun;
  }
  // Reached only for a kind outside the cases above, and gives an empty noun.
  return {};
}

QString RecordName(tables::TableKind table, const unsigned char* record) {
  return QString::fromLatin1(tables::NameOf(table, record));
}

} // namespace kvn::kvfm
